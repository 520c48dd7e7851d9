// How the computer meets the player's attack.
#include <cstdlib>

#include "battle/arithmetic.h"
#include "battle/com_opponent.h"
#include "kit/kit.h"

namespace {

constexpr int kBigAttack = 25;  // type 1 saves its large divisor for these
constexpr int kSkipLow = 15;    // the computer may take a hit only inside 15..35
constexpr int kSkipHigh = 35;
constexpr int kHalfway = 25;

std::int64_t magnitude(int v) {
    return std::llabs(static_cast<long long>(v));
}

void ordinaryDefense(ComBattle& b, int type, int v) {
    b.comDefenseOperators[0] = comDefenseOperator(v);
    b.comDefenseShown[0] = 1;
    b.comDefenseNumbers[0] = comDefenseNumber(type, b.playerHp);
    b.comDefenseShown[1] = 1;
    if (type == 1 && magnitude(v) >= kBigAttack && b.comBigDivideUsed == 0) {
        b.comDefenseOperators[0] = kOpDivide;
        b.comDefenseNumbers[0] = 5 + kit::random(4);
        b.comBigDivideUsed = 1;
    }
    comDefenseTwoSteps = 0;
}

void readerDefense(ComBattle& b, int v) {
    const int op = comReaderOperator(v, b.playerHp);
    // Without an operator the plus of the turn start stays, unseen.
    b.comDefenseOperators[0] = op < 0 ? kOpPlus : op;
    b.comDefenseShown[0] = op < 0 ? 0 : 1;
    b.comDefenseNumbers[0] = comReaderNumber(v);
    b.comDefenseNumbers[1] = comReaderNumber(v);
    b.comDefenseOperators[1] = kOpTimes;
    b.comDefenseShown[1] = 1;
    b.comDefenseShown[2] = 1;
    b.comDefenseShown[3] = 1;
    comDefenseTwoSteps = comReaderTwoSteps(v) ? 1 : 0;
}

}  // namespace

int comReaderOperator(int v, int h) {
    if (v > 0) return h <= 25 ? kOpMinus : -1;
    if (v == 0) return h <= 25 ? kOpPlus : kOpMinus;
    return h <= 24 ? -1 : kOpPlus;
}

bool comReaderTwoSteps(int v) {
    const std::int64_t a = magnitude(v);
    return a >= 16 || (a >= 10 && a <= 13);
}

int comReaderNumber(int v) {
    const std::int64_t a = magnitude(v);
    if (a >= 49) return 6 + kit::random(3);
    if (a >= 25) return 4 + kit::random(3);
    if (a >= 16) return 3 + kit::random(3);
    if (a >= 10 && a <= 13) return 2 + kit::random(3);
    return 7 + kit::random(3);
}

bool comSkipsDefense(int type, int v, int P) {
    if (P < kSkipLow || P > kSkipHigh) return false;
    // The reader also gambles at exactly 25.
    const bool healthy = type == 4 ? P >= kHalfway : P > kHalfway;
    const bool weak = type == 4 ? P <= kHalfway : P < kHalfway;
    return (healthy && v > 0 && v < P) || (weak && v < 0);
}

void comDefend(ComBattle& b) {
    const int type = comOpponentType();
    const int v = b.playerResult;
    if (type == 4) {
        readerDefense(b, v);
    } else {
        ordinaryDefense(b, type, v);
    }
    if (comSkipsDefense(type, v, b.comHp)) {
        b.comDefendedEmpty = 1;
        b.damageToCom = v;
        return;
    }
    b.comDefendedEmpty = 0;
    b.damageToCom = evaluateComDefense(b, v, comDefenseTwoSteps == 1);
}
