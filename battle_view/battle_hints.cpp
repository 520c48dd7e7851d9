#include "battle_view/battle_hints.h"

#include "kit/kit.h"

namespace {

constexpr int kHintX = 60;
// Between the opponent's line (150) and the player's (280), and 6 pixels above
// the plates of the player's mode tags (from y 244), which it touched at 222.
constexpr int kHintY = 216;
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
        if (r.handCount >= kHandLimit) return "手札が 7まい：もう ひけない（右クリックで もどる）";
        return "記号を クリック：1回ぶん つかって 1まい ひく";
    }
    if (r.battlePhase == PhaseDefenseInput) {
        // The opponent had nothing to attack with: its attack is 0, and a
        // defence works from that 0 like from any value (0 － 3 ＝ －3 heals 3).
        if (b.opponent.attackShown[0] != 1)
            return "こうげきは 0：0から けいさん（ひくと かいふく）";
        // The opponent's attack stands on the board: the answer is the child's.
        if (r.defenseOperatorCount == 0)
            return "きみの ばん！ぼうぎょ：きごうと カードで こたえよう";
        return nullptr;
    }
    // The player's attack, once the input is awake, waits for its first card.
    if (r.battlePhase == PhaseAttackInput && r.playerTurn == 1 && r.inputCooldown < 0 &&
        r.inputStep == 1 && !playerCardPicked(b)) {
        return "カードと きごうで しきを つくって「決 定」";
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
