// How the computer meets the player's attack.
#include <cstdlib>

#include "battle/arithmetic.h"
#include "battle/com_opponent.h"
#include "core/asset_ids.h"
#include "kit/kit.h"

namespace {

constexpr int kBigAttack = 25;  // type 1 saves its large divisor for these
constexpr int kSkipLow = 15;    // the computer may take a hit only inside 15..35
constexpr int kSkipHigh = 35;
constexpr int kHalfway = 25;

// Widening before llabs keeps the magnitude of the lowest int representable, where a plain int abs
// would overflow.
std::int64_t magnitude(int v) {
    return std::llabs(static_cast<long long>(v));
}

// Always a single step: the operator follows the sign of v, the number the type and playerHp. Type
// 1 swaps in one large divisor against an attack of size 25 or more, only once, since
// comBigDivideUsed stays set until the mind is reset.
void ordinaryDefense(ComBattle& b, int type, int v) {
    b.opponent.defenseOperators[0] = comDefenseOperator(v);
    b.opponent.defenseShown[0] = 1;
    b.opponent.defenseNumbers[0] = comDefenseNumber(type, b.rules.playerHp);
    b.opponent.defenseShown[1] = 1;
    if (type == OpponentPlain && magnitude(v) >= kBigAttack && b.mind.comBigDivideUsed == 0) {
        b.opponent.defenseOperators[0] = kOpDivide;
        b.opponent.defenseNumbers[0] = 5 + kit::random(4);
        b.mind.comBigDivideUsed = 1;
    }
    b.mind.comDefenseTwoSteps = 0;
}

void readerDefense(ComBattle& b, int v) {
    const int op = comReaderOperator(v, b.rules.playerHp);
    // Without an operator the plus of the turn start stays, unseen.
    b.opponent.defenseOperators[0] = op < 0 ? kOpPlus : op;
    b.opponent.defenseShown[0] = op < 0 ? 0 : 1;
    b.opponent.defenseNumbers[0] = comReaderNumber(v);
    b.opponent.defenseNumbers[1] = comReaderNumber(v);
    b.opponent.defenseOperators[1] = kOpTimes;
    b.opponent.defenseShown[1] = 1;
    b.opponent.defenseShown[2] = 1;
    b.opponent.defenseShown[3] = 1;
    b.mind.comDefenseTwoSteps = comReaderTwoSteps(v) ? 1 : 0;
}

}  // namespace

// incoming takes the first slot, so one step uses only defenseNumbers[0] and defenseOperators[0].
std::int32_t evaluateComDefense(const ComBattle& b, std::int32_t incoming, bool twoSteps) {
    const std::int32_t numbers[3] = {incoming, b.opponent.defenseNumbers[0],
                                     b.opponent.defenseNumbers[1]};
    const std::int32_t operators[2] = {b.opponent.defenseOperators[0],
                                       b.opponent.defenseOperators[1]};
    return evaluateTerms(numbers, operators, twoSteps ? 3 : 2);
}

// For example, v = 10 gives minus at h = 20 and no operator at h = 30.
int comReaderOperator(int v, int h) {
    if (v > 0) return h <= 25 ? kOpMinus : -1;
    if (v == 0) return h <= 25 ? kOpPlus : kOpMinus;
    return h <= 24 ? -1 : kOpPlus;
}

// For example, |v| = 12 gives two steps, 14 gives one.
bool comReaderTwoSteps(int v) {
    const std::int64_t a = magnitude(v);
    return a >= 16 || (a >= 10 && a <= 13);
}

// The bands match comReaderTwoSteps; the last one covers the sizes defended in one step (0..9, 14,
// 15).
int comReaderNumber(int v) {
    const std::int64_t a = magnitude(v);
    if (a >= 49) return 6 + kit::random(3);
    if (a >= 25) return 4 + kit::random(3);
    if (a >= 16) return 3 + kit::random(3);
    if (a >= 10 && a <= 13) return 2 + kit::random(3);
    return 7 + kit::random(3);
}

// At P = 25, type 4 is both healthy and weak, so it skips any attack from 1 to 24 and any negative
// one; other types skip nothing there. An attack of 0 is never skipped.
bool comSkipsDefense(int type, int v, int P) {
    if (P < kSkipLow || P > kSkipHigh) return false;
    // The reader also gambles at exactly 25.
    const bool healthy = type == OpponentPsychic ? P >= kHalfway : P > kHalfway;
    const bool weak = type == OpponentPsychic ? P <= kHalfway : P < kHalfway;
    return (healthy && v > 0 && v < P) || (weak && v < 0);
}

void comDefend(ComBattle& b) {
    const int type = comOpponentType();
    const int v = b.rules.playerResult;
    if (type == OpponentPsychic) {
        readerDefense(b, v);
    } else {
        ordinaryDefense(b, type, v);
    }
    // The fields are filled first, so comDefendPlayerAttack has something to hide when the defence
    // is skipped; the damage is then v unchanged.
    if (comSkipsDefense(type, v, b.rules.opponentHp)) {
        b.rules.opponentDefendedEmpty = 1;
        b.rules.damageToOpponent = v;
        return;
    }
    b.rules.opponentDefendedEmpty = 0;
    b.rules.damageToOpponent = evaluateComDefense(b, v, b.mind.comDefenseTwoSteps == 1);
}
