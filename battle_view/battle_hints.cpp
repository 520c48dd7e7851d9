#include "battle_view/battle_hints.h"

#include "kit/kit.h"

namespace {

constexpr int kHintX = 60;
constexpr int kHintY = 222;  // between the opponent's line (150) and the player's (280)
constexpr int kHintSize = 22;
constexpr kit::Colour kHintColour = kit::colour(255, 240, 150);

}  // namespace

const char* battleHint(const BattleCore& b) {
    const BattleRules& r = b.rules;
    if (r.battleResult != 0) return nullptr;
    if (r.battlePhase == PhaseDrawMode) {
        // A click with a full hand does nothing and the mode stays.
        if (r.handCount >= kHandLimit) return "手札が 7まい：もう ひけない（右クリックで もどる）";
        return "記号を クリック：1回ぶん つかって 1まい ひく";
    }
    // The opponent had nothing to attack with: the line stays empty and the
    // defence waits for a confirmation all the same.
    if (r.battlePhase == PhaseDefenseInput && b.opponent.attackShown[0] != 1) {
        return "あいての こうげきは なし：「決 定」で つぎへ";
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
