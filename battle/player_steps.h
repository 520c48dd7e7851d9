// The player's own steps: the expression built from hand cards and operators,
// the attack and defence input, and the draw mode. They take the battle core
// that every battle kind shares; the turn machine (runOwnPhase) calls them and
// the tests call some of them directly.
#pragma once

#include <cstdint>

#include "battle/battle_core.h"

// The clicks of one frame, read once at the top of the frame so that every
// rule of that frame sees the same press, however long its announcements take.
struct FrameClicks {
    bool left = false;
    bool right = false;
};

// What the player did in a frame's input, in the order done, for a battle
// kind that passes it on: the network battle tells the other player every
// pick, undo, switch and paid draw as it happens. The steps below note their
// acts only when given a list; the computer battle gives none.
enum class PickKind : std::uint8_t { AttackNumber, AttackOperator, DefenseOperator, DefenseNumber };

struct PlayerAct {
    enum class What : std::uint8_t { Pick, Undo, RecoverSwitch, PaidDraw };
    What what = What::Pick;
    // Pick: what was picked; Undo: the earliest pick taken back (every later
    // pick of the expression went with it).
    PickKind pick = PickKind::AttackNumber;
    int order = 0;  // Pick, Undo: 1 for the first pick of that kind, 2 for the second, ...
    // Pick: the card value or the operator index; RecoverSwitch: the new mode
    // (1 recover); PaidDraw: the operator position given up.
    int value = 0;
};

struct PlayerActs {
    // A frame holds one left and one right click: never more than four acts.
    static constexpr int kCapacity = 8;
    PlayerAct items[kCapacity] = {};
    int count = 0;
};

// ---- the expression the player builds ------------------------------------------

// Hand slot i (0..handCount-1) whose card box holds the mouse; -1 for none.
int handCardUnderMouse(const BattleCore& b, int halfW, int halfH);
// Operator button j (card-code order) under the mouse; -1 for none.
int operatorButtonUnderMouse(const BattleCore& b);
// Whether hand card i already sits in one of the first slotCount number slots.
bool cardInNumberSlots(const BattleCore& b, int handIndex, int slotCount);
// Whether the first count number slots all hold a card.
bool numberSlotsFilled(const BattleCore& b, int count);
// Puts hand card i into number slot (0-based) and speaks its value; false
// when slot or card does not exist.
bool placeNumber(BattleCore& b, int slot, int handIndex);
// Number slot (0-based) back to empty: no value, no card, no position.
void emptyNumberSlot(BattleCore& b, int slot);
// Operator j takes operator slot (0-based) as the order-th operator: one use
// leaves the draft, the input moves on to step order + 1, and then, with the
// line as it will be drawn, the operator is voiced.
void placeOperator(BattleCore& b, int j, int order);
// The operator placed as the order-th gets its use back (never above 3) and
// may be picked again.
void giveBackOperator(BattleCore& b, int order);
// The draft becomes the committed stock, and no operator holds a position.
void commitOperatorDraft(BattleCore& b);

// ---- the player's input phases ---------------------------------------------------

// Adds an act to the list, if there is one.
void noteAct(PlayerActs* acts, const PlayerAct& act);

// PhaseAttackInput: picks of the attack (or healing) expression, asleep while
// inputCooldown has not dropped below 0.
void readAttackInput(BattleCore& b, FrameClicks clicks, PlayerActs* acts = nullptr);
// PhaseAttackInput, after the attack input: the attack / recover switch and the draw button.
void readAttackButtons(BattleCore& b, FrameClicks clicks, PlayerActs* acts = nullptr);
// PhaseDefenseInput: operator and number pairs of the defence.
void readDefenseInput(BattleCore& b, FrameClicks clicks, PlayerActs* acts = nullptr);

// ---- drawing cards -----------------------------------------------------------------

// PhaseDrawMode: one use of an operator for one card, then back to the input.
void runDrawMode(BattleCore& b, FrameClicks clicks, PlayerActs* acts = nullptr);
// Serves pendingDraw (1 or 2 cards from the front of the pile) and clears it.
void drawStep(BattleCore& b);
