// The arithmetic of every expression in a battle. Operators are operator
// indices here (kOpPlus, kOpTimes, kOpMinus, kOpDivide); the player's slots
// hold card codes and are converted on the way in.
#pragma once

#include <cstdint>

#include "battle/battle_core.h"

// At most five terms: five attack numbers, or the incoming value and four
// defence numbers.
constexpr int kMaxTerms = 5;

// left op right. Division truncates toward zero; a division by 0 is skipped
// and leaves left. An unknown operator also leaves left.
std::int32_t applyOperator(std::int32_t left, int op, std::int32_t right);

// numbers[0] op[0] numbers[1] ... with times and divide before plus and minus,
// each level from left to right; divisions by 0 are skipped (5 / 0 + 2 = 7).
// count is limited to 0..kMaxTerms (0 terms give 0); the expression ends before
// the first unknown operator. Results are held inside the int32 range.
std::int32_t evaluateTerms(const std::int32_t* numbers, const std::int32_t* operators, int count);

// The player's attack from inputStep, exprNumbers and exprOperators. No card: 0.
// Two numbers: a division by 0 gives 0. Three to five: evaluateTerms.
std::int32_t evaluateAttack(BattleCore& b);

// The player's defence against the opponent's attackResult: the incoming value followed by
// exprNumberCount operator and number pairs; an empty defence leaves it unchanged.
std::int32_t evaluateDefense(BattleCore& b);
