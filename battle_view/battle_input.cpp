/*
 * Turns this frame's mouse press into a command for the rules by testing the battle layout's boxes
 * in a fixed order, so where boxes overlap the first match wins. frameCommand prefers a left press
 * read through leftPressAt and otherwise uses the recorded click; commandAt checks the right
 * button first, then the hand, operators, confirm, the switch and draw.
 */
#include "battle_view/battle_input.h"

#include "core/input.h"
#include "kit/kit.h"

PlayerCommand commandAt(const BattleCore& b, int button, int x, int y) {
    using What = PlayerCommand::What;
    if (button == kit::kMouseRight) return {What::TakeBack};
    // Any other button gives the default command, while a left press that misses every box gives
    // Elsewhere.
    if (button != kit::kMouseLeft) return {};
    const BattleLayout& l = b.layout;
    for (int i = 0; i < kHandLimit; ++i) {
        const ScreenPoint& c = l.playerHandSlots[i];
        // An empty slot is skipped even when pressed; the command carries the slot index and its
        // centre.
        if (heldCard(b, i) && hit100x150(c.x, c.y, x, y)) return {What::HandCard, i, c};
    }
    for (int j = 0; j < kOperatorCount; ++j) {
        const ScreenPoint& c = l.operatorButtons[j];
        if (hit50x50(c.x, c.y, x, y)) return {What::Operator, j};
    }
    if (hit150x64(l.decideButton.x, l.decideButton.y, x, y)) return {What::Confirm};
    if (hit50x100(l.recoverButton.x, l.recoverButton.y, x, y)) return {What::RecoverSwitch};
    if (hit50x100(l.drawButton.x, l.drawButton.y, x, y)) return {What::DrawButton};
    return {What::Elsewhere};
}

PlayerCommand frameCommand(const BattleCore& b) {
    // Both buttons at once: the left press is the battle's, as the input
    // steps always took the left click first.
    int x = 0, y = 0;
    if (leftPressAt(x, y)) return commandAt(b, kit::kMouseLeft, x, y);
    // Without a left press, the recorded click decides, so a right click here becomes TakeBack.
    return commandAt(b, input.clickButton, input.clickX, input.clickY);
}
