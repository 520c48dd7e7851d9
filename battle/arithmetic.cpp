#include "battle/arithmetic.h"

#include <algorithm>
#include <limits>

namespace {

// Card values keep every real result far inside int32; holding the bounds anyway
// means no record, however odd, can make the arithmetic overflow.
std::int32_t holdInRange(std::int64_t v) {
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(std::clamp(v, lo, hi));
}

bool isMultiplicative(int op) {
    return op == kOpTimes || op == kOpDivide;
}

}  // namespace

std::int32_t applyOperator(std::int32_t left, int op, std::int32_t right) {
    const std::int64_t l = left;
    const std::int64_t r = right;
    switch (op) {
        case kOpPlus:
            return holdInRange(l + r);
        case kOpMinus:
            return holdInRange(l - r);
        case kOpTimes:
            return holdInRange(l * r);
        case kOpDivide:
            return r == 0 ? left : holdInRange(l / r);
        default:
            return left;
    }
}

std::int32_t evaluateTerms(const std::int32_t* numbers, const std::int32_t* operators, int count) {
    count = std::clamp(count, 0, kMaxTerms);
    if (count == 0) return 0;
    // Times and divide fold into the term on their left; plus and minus wait.
    std::int32_t sums[kMaxTerms] = {numbers[0]};
    int sumOps[kMaxTerms] = {};
    int sumCount = 1;
    for (int i = 1; i < count; ++i) {
        const int op = operators[i - 1];
        if (!isOperatorIndex(op)) break;
        if (isMultiplicative(op)) {
            sums[sumCount - 1] = applyOperator(sums[sumCount - 1], op, numbers[i]);
        } else {
            sumOps[sumCount - 1] = op;
            sums[sumCount++] = numbers[i];
        }
    }
    std::int32_t total = sums[0];
    for (int i = 1; i < sumCount; ++i) total = applyOperator(total, sumOps[i - 1], sums[i]);
    return total;
}

std::int32_t evaluateAttack(BattleCore& b) {
    // Terms run up to the first empty number slot or unknown operator, so a
    // stale inputStep can never reach past the slots.
    const int wanted = std::clamp(b.rules.inputStep, 0, kMaxAttackNumbers);
    int count = 0;
    while (count < wanted && b.rules.exprNumbers[count] >= 0) {
        if (count > 0) {
            const int op = operatorIndexForCode(b.rules.exprOperators[count - 1]);
            if (op < 0) break;
            b.rules.evalOperators[count - 1] = op;
        }
        b.rules.evalNumbers[count] = b.rules.exprNumbers[count];
        ++count;
    }
    if (count == 0) return 0;
    if (count == 2 && b.rules.evalOperators[0] == kOpDivide && b.rules.evalNumbers[1] == 0) {
        return 0;  // a lone division by 0 scores nothing
    }
    return evaluateTerms(b.rules.evalNumbers, b.rules.evalOperators, count);
}

std::int32_t evaluateDefense(BattleCore& b) {
    const std::int32_t incoming = b.opponent.attackResult;
    if (b.rules.playerDefendedEmpty == 1) return incoming;
    const int pairs = std::clamp(b.rules.exprNumberCount, 0, kMaxDefenseNumbers);
    b.rules.evalNumbers[0] = incoming;
    int count = 1;
    for (int k = 0; k < pairs; ++k) {
        const int op = operatorIndexForCode(b.rules.exprOperators[k]);
        if (op < 0 || b.rules.exprNumbers[k] < 0) break;
        b.rules.evalOperators[k] = op;
        b.rules.evalNumbers[count++] = b.rules.exprNumbers[k];
    }
    return evaluateTerms(b.rules.evalNumbers, b.rules.evalOperators, count);
}
