// The slots of the expression the player builds, shared by the attack and the
// defence input: what the mouse is over, placing and taking back cards and operators.
#include <algorithm>

#include "core/input.h"
#include "core/sound.h"
#include "battle/turn_steps.h"

namespace {

// The hand as far as both the count and the container agree, so a pick can
// never reach past the cards really held.
int cardsHeld(const ComBattle& b) {
    return std::clamp(std::min(b.handCount, static_cast<int>(playerHand.size())), 0, kHandLimit);
}

bool isSlot(int slot) {
    return slot >= 0 && slot < kExprSlotCount;
}

}  // namespace

int handCardUnderMouse(const ComBattle& b, int halfW, int halfH) {
    for (int i = 0; i < cardsHeld(b); ++i) {
        const ScreenPoint& c = b.playerHandSlots[i];
        if (hitBox(c.x, c.y, halfW, halfH, input.mouseX, input.mouseY)) return i;
    }
    return -1;
}

int operatorButtonUnderMouse(const ComBattle& b) {
    for (int j = 0; j < kOperatorCount; ++j) {
        const ScreenPoint& c = b.operatorButtons[j];
        if (hit50x50(c.x, c.y, input.mouseX, input.mouseY)) return j;
    }
    return -1;
}

bool cardInNumberSlots(const ComBattle& b, int handIndex, int slotCount) {
    slotCount = std::clamp(slotCount, 0, kExprSlotCount);
    for (int s = 0; s < slotCount; ++s) {
        if (b.exprSlotCards[s].filled == 1 && b.exprSlotCards[s].handIndex == handIndex) {
            return true;
        }
    }
    return false;
}

bool numberSlotsFilled(const ComBattle& b, int count) {
    count = std::clamp(count, 0, kExprSlotCount);
    for (int s = 0; s < count; ++s) {
        if (b.exprSlotCards[s].filled != 1) return false;
    }
    return true;
}

void placeNumber(ComBattle& b, int slot, int handIndex) {
    if (!isSlot(slot) || handIndex < 0 || handIndex >= cardsHeld(b)) return;
    const int value = playerHand[static_cast<std::size_t>(handIndex)];
    b.exprNumbers[slot] = value;
    b.exprSlotCards[slot] = ExprSlotCard{handIndex, 1};
    b.exprCardPos[slot] = b.playerHandSlots[handIndex];
    sayNumber(value);
}

void emptyNumberSlot(ComBattle& b, int slot) {
    if (!isSlot(slot)) return;
    b.exprNumbers[slot] = -1;
    b.exprSlotCards[slot] = ExprSlotCard{};
    b.exprCardPos[slot] = ScreenPoint{};
}

void placeOperator(ComBattle& b, int j, int order) {
    if (j < 0 || j >= kOperatorCount || order < 1 || order > kOperatorCount) return;
    OperatorSlot& op = b.operators[j];
    op.available = 0;
    b.operatorStockDraft[j] -= 1;
    op.order = order;
    b.exprOperators[order - 1] = op.code;
    const int index = operatorIndexForCode(op.code);
    if (isOperatorIndex(index)) playVoiceAndWait(index);
}

void giveBackOperator(ComBattle& b, int order) {
    if (order < 1) return;  // 0 marks the operators outside the expression
    for (int j = 0; j < kOperatorCount; ++j) {
        OperatorSlot& op = b.operators[j];
        if (op.order != order) continue;
        b.operatorStockDraft[j] = std::min(b.operatorStockDraft[j] + 1, kStartStock);
        op.order = 0;
        op.available = 1;
        return;
    }
}

void commitOperatorDraft(ComBattle& b) {
    for (int j = 0; j < kOperatorCount; ++j) {
        b.operators[j].stock = b.operatorStockDraft[j];
        b.operators[j].order = 0;
    }
}
