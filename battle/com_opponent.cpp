#include "battle/com_opponent.h"

#include "core/asset_ids.h"
#include "core/game_globals.h"
#include "kit/kit.h"

namespace {

bool coinFlip() {
    return kit::random(1) == 0;
}

// The player's points split the moods of types 5 and 6.
bool playerIsHealthy(int h) {
    return h > 12;
}

// After a small number, half the time another small one, else a large one.
int smallOrLarge() {
    return coinFlip() ? 1 + kit::random(4) : 4 + kit::random(5);
}

}  // namespace

int comOpponentType() {
    return (selectedOpponent >= OpponentPlain && selectedOpponent <= OpponentDeft)
               ? selectedOpponent
               : OpponentPlain;
}

void comMayGainCard(ComBattle& b) {
    if (b.opponent.handCount < 1) {
        if (kit::random(2) != 0) b.opponent.handCount += 1;
    } else if (b.opponent.handCount <= 4) {
        if (kit::random(2) == 1) b.opponent.handCount += 1;
    }
}

int comSecondRecoveryNumber(int x) {
    if (x == 7 || x == 8) {
        // One draw over the eight values that are not x.
        const int n = 1 + kit::random(7);
        return n >= x ? n + 1 : n;
    }
    if (x == 9) return 1 + kit::random(7);
    return 1 + kit::random(8);
}

int comNumberAbove(int x) {
    const int lowest = x < 0 ? 1 : x + 1;
    if (lowest > 9) return 9;
    return lowest + kit::random(9 - lowest);
}

int comReaderPick(int a) {
    return a > 25 ? 1 + kit::random(4) : 6 + kit::random(3);
}

int comFirstAttackNumber(int type, int h, int playerResult) {
    switch (type) {
        case OpponentReckless:
            return 1 + kit::random(4);
        case OpponentSturdy:
            return 1 + kit::random(3);
        case OpponentPsychic:
            return comReaderPick(playerResult);
        case OpponentClumsy:
            return playerIsHealthy(h) ? 1 + kit::random(3) : 1 + kit::random(8);
        case OpponentDeft:
            return playerIsHealthy(h) ? 1 + kit::random(8) : 1 + kit::random(3);
        default:
            return 1 + kit::random(8);
    }
}

int comNextAttackNumber(int type, int x, int h) {
    switch (type) {
        case OpponentReckless:
            if (x >= 6) return 1 + kit::random(4);
            return coinFlip() ? kit::random(5) : 4 + kit::random(5);
        case OpponentSturdy:
            return x <= 5 ? 0 : kit::random(4);
        case OpponentPsychic:
            return comReaderPick(x);
        case OpponentClumsy:
            if (playerIsHealthy(h)) return x >= 6 ? 1 + kit::random(3) : 0;
            return x >= 6 ? 1 + kit::random(4) : smallOrLarge();
        case OpponentDeft:
            if (playerIsHealthy(h)) return x >= 6 ? 1 + kit::random(4) : smallOrLarge();
            return x >= 6 ? 1 + kit::random(3) : 0;
        default:
            return comSecondRecoveryNumber(x);
    }
}

int comDefenseNumber(int type, int h) {
    switch (type) {
        case OpponentReckless:
            return kit::random(4);
        case OpponentSturdy:
            return 4 + kit::random(5);
        case OpponentClumsy:
            return playerIsHealthy(h) ? 4 + kit::random(5) : kit::random(4);
        case OpponentDeft:
            return playerIsHealthy(h) ? kit::random(4) : 4 + kit::random(5);
        default:
            return 1 + kit::random(8);
    }
}

int comDefenseOperator(int v) {
    if (v > 0) return kit::random(3) != 0 ? kOpDivide : kOpMinus;
    return kit::random(3) == 0 ? kOpDivide : kOpPlus;
}

bool comHasStock(const ComBattle& b, int op) {
    return isOperatorIndex(op) && b.mind.comOperatorStock[op] != 0;
}

namespace {

// The stock rule shared by both operators: the drawn one if it has a use, else
// plus or times, whichever has one. When neither has, the redraw between the
// two could never end, so minus and then divide stand in; with no use left
// anywhere there is no operator.
int takeOperator(ComBattle& b, int drawn) {
    int op = -1;
    if (comHasStock(b, drawn)) {
        op = drawn;
    } else if (comHasStock(b, kOpPlus) || comHasStock(b, kOpTimes)) {
        if (comHasStock(b, kOpPlus) && comHasStock(b, kOpTimes)) {
            op = coinFlip() ? kOpPlus : kOpTimes;
        } else {
            op = comHasStock(b, kOpPlus) ? kOpPlus : kOpTimes;
        }
    } else if (comHasStock(b, kOpMinus)) {
        op = kOpMinus;
    } else if (comHasStock(b, kOpDivide)) {
        op = kOpDivide;
    }
    if (op >= 0) b.mind.comOperatorStock[op] -= 1;
    return op;
}

}  // namespace

int comChooseFirstOperator(ComBattle& b) {
    return takeOperator(b, kit::random(1));  // plus or times
}

int comChooseSecondOperator(ComBattle& b, int first) {
    // Any operator but the first, each equally likely.
    int drawn = kit::random(2);
    if (isOperatorIndex(first) && drawn >= first) drawn += 1;
    return takeOperator(b, drawn);
}
