// How the computer builds its attack from the cards it holds.
#include <algorithm>

#include "battle/arithmetic.h"
#include "battle/com_opponent.h"
#include "core/asset_ids.h"
#include "kit/kit.h"

namespace {

constexpr int kMaxComNumbers = 3;
constexpr int kStrongPlayer = 35;  // type 1 turns to negative attacks from here

// Up to three numbers and the two operators between them, as drawn.
struct ComExpression {
    int numbers[kMaxComNumbers] = {};
    int operators[kMaxComNumbers - 1] = {};
    int count = 0;
};

int numbersForHand(int k) {
    if (k >= 1 && k <= 2) return 1;
    if (k >= 3 && k <= 4) return 2;
    if (k >= 5 && k <= 7) return 3;
    return 0;
}

// Type 1 against a strong player: a small number minus a larger one (times
// 1..3 with a full hand), so the player is pushed towards 50.
bool buildNegativeTactic(ComBattle& b, int wanted, ComExpression& e) {
    if (b.rules.playerHp < kStrongPlayer || !comHasStock(b, kOpMinus)) return false;
    if (wanted == 3 && !comHasStock(b, kOpTimes)) return false;
    if (wanted < 2) return false;
    e.numbers[0] = kit::random(4);
    e.numbers[1] = comNumberAbove(e.numbers[0]);
    e.operators[0] = kOpMinus;
    b.mind.comOperatorStock[kOpMinus] -= 1;
    e.count = 2;
    if (wanted == 3) {
        e.operators[1] = kOpTimes;
        b.mind.comOperatorStock[kOpTimes] -= 1;
        e.numbers[2] = 1 + kit::random(2);
        e.count = 3;
    }
    return true;
}

void buildByType(ComBattle& b, int type, int wanted, ComExpression& e) {
    const int h = b.rules.playerHp;
    e.numbers[0] = comFirstAttackNumber(type, h, b.rules.playerResult);
    e.count = 1;
    if (wanted < 2) return;
    // An operator with no use left anywhere shortens the expression instead.
    e.operators[0] = comChooseFirstOperator(b);
    if (e.operators[0] < 0) return;
    e.numbers[1] = comNextAttackNumber(type, e.numbers[0], h);
    e.count = 2;
    if (wanted < 3) return;
    e.operators[1] = comChooseSecondOperator(b, e.operators[0]);
    if (e.operators[1] < 0) return;
    int third = comNextAttackNumber(type, e.numbers[1], h);
    if (third == e.numbers[1] || third == e.numbers[0]) {
        third = comNextAttackNumber(type, e.numbers[1], h);
    }
    e.numbers[2] = third;
    e.count = 3;
}

}  // namespace

std::int32_t evaluateComAttack(const ComBattle& b) {
    const int count = std::clamp(b.mind.comExprNumberCount, 0, kMaxComNumbers);
    return evaluateTerms(b.opponent.attackNumbers, b.opponent.attackOperators, count);
}

void comAttack(ComBattle& b) {
    const int handBefore = b.opponent.handCount;
    const int wanted = numbersForHand(handBefore);
    ComExpression e;
    if (wanted > 0) {
        const int type = comOpponentType();
        if (type != OpponentPlain || !buildNegativeTactic(b, wanted, e))
            buildByType(b, type, wanted, e);
    }

    b.mind.comExprNumberCount = e.count;
    for (int i = 0; i < e.count; ++i) {
        b.opponent.attackNumbers[i] = e.numbers[i];
        b.opponent.attackShown[2 * i] = 1;
        if (i > 0) {
            b.opponent.attackOperators[i - 1] = e.operators[i - 1];
            b.opponent.attackShown[2 * i - 1] = 1;
        }
    }
    b.opponent.attackResult = e.count == 0 ? 0 : evaluateComAttack(b);
    b.opponent.handCount = handBefore > 0 ? handBefore - e.count : 0;
}
