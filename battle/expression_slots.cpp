// The slots of the expression the player builds, shared by the attack and the
// defence input: placing and taking back cards and operators.
#include <algorithm>

#include "battle/player_steps.h"
#include "core/asset_ids.h"

namespace {

// The hand as far as both the count and the container agree, so a pick can
// never reach past the cards really held.
int cardsHeld(const BattleCore& b) {
    // The smaller of handCount and the container's size, kept to 0..kHandLimit; with handCount 6
    // but five cards in playerHand this gives 5, so index 5 is refused.
    return std::clamp(std::min(b.rules.handCount, static_cast<int>(b.playerHand.size())), 0,
                      kHandLimit);
}

bool isSlot(int slot) {
    return slot >= 0 && slot < kExprSlotCount;
}

}  // namespace

bool heldCard(const BattleCore& b, int handIndex) {
    return handIndex >= 0 && handIndex < cardsHeld(b);
}

bool cardInNumberSlots(const BattleCore& b, int handIndex, int slotCount) {
    // A count of 0 or less checks no slot and answers false.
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
    // A count of 0 or less is vacuously filled, which lets confirmDefense accept a defence with no
    // numbers.
    count = std::clamp(count, 0, kExprSlotCount);
    for (int s = 0; s < count; ++s) {
        if (b.rules.exprSlotCards[s].filled != 1) return false;
    }
    return true;
}

void noteAct(PlayerActs* acts, const PlayerAct& act) {
    // Without a list, or with a full one, the act is dropped silently.
    if (acts == nullptr || acts->count >= PlayerActs::kCapacity) return;
    acts->items[acts->count++] = act;
}

bool placeNumber(BattleCore& b, int slot, int handIndex, ScreenPoint at) {
    if (!isSlot(slot) || !heldCard(b, handIndex)) return false;
    const int value = b.playerHand[static_cast<std::size_t>(handIndex)];
    b.rules.exprNumbers[slot] = value;
    // The hand index is kept so cardInNumberSlots can refuse the same card in a second slot.
    b.rules.exprSlotCards[slot] = ExprSlotCard{handIndex, 1};
    b.rules.exprCardPos[slot] = at;
    b.cues.number(value);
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
    // Only the draft loses the use; commitOperatorDraft makes it final, and giveBackOperator
    // returns it before then.
    b.rules.operatorStockDraft[j] -= 1;
    op.order = order;
    // order counts from 1, the operator slots from 0: the second operator goes to
    // exprOperators[1].
    b.rules.exprOperators[order - 1] = op.code;
    b.rules.inputStep = order + 1;
    const int index = operatorIndexForCode(op.code);
    if (isOperatorIndex(index)) b.cues.voiceWait(voice::FirstOperator + index);
}

void giveBackOperator(BattleCore& b, int order) {
    if (order < 1) return;  // 0 marks the operators outside the expression
    for (int j = 0; j < kOperatorCount; ++j) {
        OperatorSlot& op = b.rules.operators[j];
        if (op.order != order) continue;
        // The draft never rises above kStartStock, however often a give-back repeats.
        b.rules.operatorStockDraft[j] = std::min(b.rules.operatorStockDraft[j] + 1, kStartStock);
        op.order = 0;
        op.available = 1;
        // Stops at the first operator with that order; any other with the same order keeps it.
        return;
    }
}

void commitOperatorDraft(BattleCore& b) {
    for (int j = 0; j < kOperatorCount; ++j) {
        b.rules.operators[j].stock = b.rules.operatorStockDraft[j];
        // order 0 marks an operator outside the expression, which giveBackOperator skips.
        b.rules.operators[j].order = 0;
    }
}
