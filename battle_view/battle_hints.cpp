#include "battle_view/battle_hints.h"

#include "kit/kit.h"

namespace {

constexpr int kHintX = 60;
// Between the opponent's line (150) and the player's (280), and 4 pixels above
// the plates of the player's mode tags (from y 232, with the reading of 回復).
constexpr int kHintY = 206;
constexpr int kHintSize = 22;
constexpr kit::Colour kHintColour = kit::colour(255, 240, 150);

// A number slot of the expression holds a card from the hand.
bool playerCardPicked(const BattleCore& b) {
    return b.exprCardPos[0].x != 0 && b.exprCardPos[0].y != 0;
}

}  // namespace

const char* battleHint(const BattleCore& b) {
    const BattleRules& r = b.rules;
    if (r.battleResult != 0) return nullptr;
    if (r.battlePhase == PhaseDrawMode) {
        // A click with a full hand does nothing and the mode stays.
        if (r.handCount >= kHandLimit) return kHintFullHand;
        return kHintDrawMode;
    }
    if (r.battlePhase == PhaseDefenseInput) {
        // Nothing to answer with: a pass is what brings cards.
        if (r.handCount <= 0) return kHintEmptyHandDefense;
        // An operator waits for its number: 決 定 refuses "17 ÷ ＝".
        const int placed = r.defenseOperatorCount;
        if (placed >= 1 && placed <= kMaxDefenseNumbers && r.exprSlotCards[placed - 1].filled != 1)
            return kHintNumberAfterOperator;
        // The opponent had nothing to attack with: its attack is 0, and a
        // defence works from that 0 like from any value (0 － 3 ＝ －3 heals 3).
        if (b.opponent.attackShown[0] != 1) return kHintNoAttack;
        // The opponent's attack stands on the board: the answer is the child's.
        if (placed == 0) return kHintDefense;
        return nullptr;
    }
    // The player's attack, once the input is awake.
    if (r.battlePhase == PhaseAttackInput && r.playerTurn == 1 && r.inputCooldown < 0) {
        if (r.handCount <= 0 && r.inputStep == 1) return kHintEmptyHandAttack;
        const int k = r.inputStep;
        // An operator placed and no card after it yet: 決 定 waits for one.
        if (k >= 2 && k <= kMaxAttackNumbers && r.exprSlotCards[k - 1].filled != 1)
            return kHintNumberAfterOperator;
        if (k == 1 && !playerCardPicked(b)) return kHintAttack;
    }
    return nullptr;
}

void drawBattleHint(const BattleCore& b) {
    const char* hint = battleHint(b);
    if (hint == nullptr) return;
    // The battle draws at the size the menus left; keep it for what follows.
    const int sizeBelow = kit::fontSize();
    kit::setFontSize(kHintSize);
    kit::drawText(kHintX, kHintY, hint, kHintColour);
    kit::setFontSize(sizeBelow);
}
