// The slots of the expression the player builds, shared by the attack and the
// defence input: what the mouse is over, placing and taking back cards and operators.
#include <algorithm>

#include "battle/player_steps.h"
#include "core/asset_ids.h"
#include "core/input.h"
#include "sound/sound.h"

namespace {

// The hand as far as both the count and the container agree, so a pick can
// never reach past the cards really held.
int cardsHeld(const BattleCore& b) {
    return std::clamp(std::min(b.rules.handCount, static_cast<int>(b.playerHand.size())), 0,
                      kHandLimit);
}

bool isSlot(int slot) {
    return slot >= 0 && slot < kExprSlotCount;
}

}  // namespace

int handCardUnderMouse(const BattleCore& b, int halfW, int halfH) {
    for (int i = 0; i < cardsHeld(b); ++i) {
        const ScreenPoint& c = b.layout.playerHandSlots[i];
        if (hitBox(c.x, c.y, halfW, halfH, input.mouseX, input.mouseY)) return i;
    }
    return -1;
}

int operatorButtonUnderMouse(const BattleCore& b) {
    for (int j = 0; j < kOperatorCount; ++j) {
        const ScreenPoint& c = b.layout.operatorButtons[j];
        if (hit50x50(c.x, c.y, input.mouseX, input.mouseY)) return j;
    }
    return -1;
}

bool cardInNumberSlots(const BattleCore& b, int handIndex, int slotCount) {
    slotCount = std::clamp(slotCount, 0, kExprSlotCount);
    for (int s = 0; s < slotCount; ++s) {
        if (b.rules.exprSlotCards[s].filled == 1 &&
            b.rules.exprSlotCards[s].handIndex == handIndex) {
            return true;
        }
    }
    return false;
}

bool numberSlotsFilled(const BattleCore& b, int count) {
    count = std::clamp(count, 0, kExprSlotCount);
    for (int s = 0; s < count; ++s) {
        if (b.rules.exprSlotCards[s].filled != 1) return false;
    }
    return true;
}

void noteAct(PlayerActs* acts, const PlayerAct& act) {
    if (acts == nullptr || acts->count >= PlayerActs::kCapacity) return;
    acts->items[acts->count++] = act;
}

bool placeNumber(BattleCore& b, int slot, int handIndex) {
    if (!isSlot(slot) || handIndex < 0 || handIndex >= cardsHeld(b)) return false;
    const int value = b.playerHand[static_cast<std::size_t>(handIndex)];
    b.rules.exprNumbers[slot] = value;
    b.rules.exprSlotCards[slot] = ExprSlotCard{handIndex, 1};
    b.rules.exprCardPos[slot] = b.layout.playerHandSlots[handIndex];
    sayNumber(value);
    return true;
}

void emptyNumberSlot(BattleCore& b, int slot) {
    if (!isSlot(slot)) return;
    b.rules.exprNumbers[slot] = -1;
    b.rules.exprSlotCards[slot] = ExprSlotCard{};
    b.rules.exprCardPos[slot] = ScreenPoint{};
}

void placeOperator(BattleCore& b, int j, int order) {
    if (j < 0 || j >= kOperatorCount || order < 1 || order > kOperatorCount) return;
    OperatorSlot& op = b.rules.operators[j];
    op.available = 0;
    b.rules.operatorStockDraft[j] -= 1;
    op.order = order;
    b.rules.exprOperators[order - 1] = op.code;
    b.rules.inputStep = order + 1;
    const int index = operatorIndexForCode(op.code);
    if (isOperatorIndex(index)) playVoiceAndWait(voice::FirstOperator + index);
}

void giveBackOperator(BattleCore& b, int order) {
    if (order < 1) return;  // 0 marks the operators outside the expression
    for (int j = 0; j < kOperatorCount; ++j) {
        OperatorSlot& op = b.rules.operators[j];
        if (op.order != order) continue;
        b.rules.operatorStockDraft[j] = std::min(b.rules.operatorStockDraft[j] + 1, kStartStock);
        op.order = 0;
        op.available = 1;
        return;
    }
}

void commitOperatorDraft(BattleCore& b) {
    for (int j = 0; j < kOperatorCount; ++j) {
        b.rules.operators[j].stock = b.rules.operatorStockDraft[j];
        b.rules.operators[j].order = 0;
    }
}
