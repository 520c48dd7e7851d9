// The player's own steps: the expression built from hand cards and operators,
// the attack and defence input, and the draw mode. They take the battle core
// that every battle kind shares; the turn machine (runOwnPhase) calls them and
// the tests call some of them directly.
#pragma once

#include <cstdint>

#include "battle/battle_core.h"

// What the player did in a frame, as the battle's rules take it: the
// presenter finds what the press was on (battle_view/battle_input.h) and the
// rules decide what it does in the phase. At most one a frame.
struct PlayerCommand {
    enum class What : std::uint8_t {
        None,           // no press this frame
        Elsewhere,      // a left press on nothing of the battle's
        HandCard,       // a left press on hand card `index`
        Operator,       // a left press on operator button `index` (card-code order)
        Confirm,        // a left press on 決定
        RecoverSwitch,  // a left press on the attack / recover switch
        DrawButton,     // a left press on ドロー
        TakeBack,       // a right press anywhere
    };
    What what = What::None;
    int index = -1;
    ScreenPoint at{};  // HandCard: where the card sits, for the line's marker

    bool left() const { return what != What::None && what != What::TakeBack; }
    bool right() const { return what == What::TakeBack; }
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
    // A frame holds one command: never more than two acts.
    static constexpr int kCapacity = 8;
    PlayerAct items[kCapacity] = {};
    int count = 0;
};

// ---- the expression the player builds ------------------------------------------

// Whether hand card i already sits in one of the first slotCount number slots.
bool cardInNumberSlots(const BattleCore& b, int handIndex, int slotCount);
// Whether the first count number slots all hold a card.
bool numberSlotsFilled(const BattleCore& b, int count);
// Whether hand card i is one the player holds (0..handCount-1, and in the hand).
bool heldCard(const BattleCore& b, int handIndex);
// Puts hand card i (sitting at `at` on the screen) into number slot
// (0-based) and cues its value; false when slot or card does not exist.
bool placeNumber(BattleCore& b, int slot, int handIndex, ScreenPoint at);
// Number slot (0-based) back to empty: no value, no card, no position.
void emptyNumberSlot(BattleCore& b, int slot);
// Operator j takes operator slot (0-based) as the order-th operator: one use
// leaves the draft, the input moves on to step order + 1, and the operator's
// voice is cued.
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
void readAttackInput(BattleCore& b, const PlayerCommand& command, PlayerActs* acts = nullptr);
// PhaseAttackInput, after the attack input: the attack / recover switch and the draw button.
void readAttackButtons(BattleCore& b, const PlayerCommand& command, PlayerActs* acts = nullptr);
// PhaseDefenseInput: operator and number pairs of the defence.
void readDefenseInput(BattleCore& b, const PlayerCommand& command, PlayerActs* acts = nullptr);

// ---- drawing cards -----------------------------------------------------------------

// PhaseDrawMode: one use of an operator for one card, then back to the input.
void runDrawMode(BattleCore& b, const PlayerCommand& command, PlayerActs* acts = nullptr);
// Serves pendingDraw (1 or 2 cards from the front of the pile) and clears it.
void drawStep(BattleCore& b);
