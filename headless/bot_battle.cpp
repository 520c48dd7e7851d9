#include "headless/bot_battle.h"

#include <algorithm>
#include <random>
#include <vector>

#include "kit/kit.h"

namespace {

struct BattleBot {
    std::mt19937 rng;
    int plannedTurn = -1;   // turnNumber * 2 + playerTurn the plan was made for
    int targetNumbers = 1;  // numbers to place this turn
    bool undoLeft = false;  // one undo allowed this turn
    bool drawLeft = false;  // one paid draw allowed this turn
    int stuckPhase = -1, stuckStep = -1, stuckFrames = 0;
};

BattleBot bb;

int roll(int lo, int hi) {
    if (hi < lo) return lo;
    return std::uniform_int_distribution<int>(lo, hi)(bb.rng);
}

BotClick left(int x, int y) {
    return {kit::kMouseLeft, x, y};
}
BotClick left(const ScreenPoint& p) {
    return left(p.x, p.y);
}

bool slotFilled(const BattleCore& b, int slot) {
    return slot >= 0 && slot < kExprSlotCount && b.rules.exprSlotCards[slot].filled != 0;
}

// A hand card not placed in number slots 0..usedSlots-1, or -1.
int freeCard(const BattleCore& b, int usedSlots) {
    std::vector<int> free;
    for (int i = 0; i < b.rules.handCount && i < kHandLimit; ++i) {
        bool used = false;
        for (int s = 0; s < usedSlots; ++s) {
            used = used || (slotFilled(b, s) && b.rules.exprSlotCards[s].handIndex == i);
        }
        if (!used) free.push_back(i);
    }
    return free.empty() ? -1 : free[roll(0, static_cast<int>(free.size()) - 1)];
}

// An operator (card-code order) that can still be placed, or -1.
int freeOperator(const BattleCore& b) {
    std::vector<int> free;
    for (int j = 0; j < kOperatorCount; ++j) {
        if (b.rules.operatorStockDraft[j] > 0 && b.rules.operators[j].available) free.push_back(j);
    }
    return free.empty() ? -1 : free[roll(0, static_cast<int>(free.size()) - 1)];
}

void planTurn(const BattleCore& b) {
    const int key = b.rules.turnNumber * 2 + b.rules.playerTurn;
    if (key == bb.plannedTurn) return;
    bb.plannedTurn = key;
    const int maxNumbers =
        b.rules.playerTurn ? std::min(5, b.rules.handCount) : std::min(4, b.rules.handCount);
    bb.targetNumbers =
        roll(0, 19) == 0 ? 0 : roll(b.rules.playerTurn ? 1 : 0, std::max(1, maxNumbers));
    bb.undoLeft = roll(0, 9) == 0;
    bb.drawLeft = roll(0, 9) == 0;
}

bool attack(const BattleCore& b, BotClick& out) {
    const int k = b.rules.inputStep;
    const bool nothingPlaced = k == 1 && !slotFilled(b, 0);
    // The switches answer at once, even while the input sleeps.
    if (nothingPlaced && b.rules.recoverMode == 0 && b.rules.playerRecoverUses > 0 &&
        b.rules.playerHp <= 12) {
        out = left(b.layout.recoverButton);
        return true;
    }
    if (nothingPlaced && b.rules.recoverMode == 1 && b.rules.playerHp > 20) {
        out = left(b.layout.recoverButton);
        return true;
    }
    if (nothingPlaced && bb.drawLeft && b.rules.handCount < kHandLimit) {
        bb.drawLeft = false;
        out = left(b.layout.drawButton);
        return true;
    }
    if (b.rules.inputCooldown > 0) return false;
    // Heal gently: a big healing can push the points past 49 and lose.
    const int target = b.rules.recoverMode ? std::min(bb.targetNumbers, 2) : bb.targetNumbers;
    if (bb.undoLeft && k >= 2 && roll(0, 3) == 0) {
        bb.undoLeft = false;
        out = {kit::kMouseRight, 400, 300};
        return true;
    }
    if (!slotFilled(b, k - 1)) {
        if (target == 0 || (k == 1 && b.rules.handCount == 0)) {
            out = left(b.layout.decideButton);
            return true;
        }
        const int card = freeCard(b, k - 1);
        if (card < 0) return false;
        out = left(b.layout.playerHandSlots[card]);
        return true;
    }
    if (k < target && k < 5 && b.rules.handCount > k) {
        const int op =
            b.rules.recoverMode
                ? (b.rules.operatorStockDraft[0] > 0 && b.rules.operators[0].available ? 0 : -1)
                : freeOperator(b);
        if (op >= 0) {
            out = left(b.layout.operatorButtons[op]);
            return true;
        }
    }
    out = left(b.layout.decideButton);
    return true;
}

bool defend(const BattleCore& b, BotClick& out) {
    const int k = b.rules.inputStep;
    const int placed = b.rules.defenseOperatorCount;
    if (k >= 2 && !slotFilled(b, k - 2)) {
        const int card = freeCard(b, k - 2);
        if (card >= 0) {
            out = left(b.layout.playerHandSlots[card]);
            return true;
        }
        out = {kit::kMouseRight, 400, 300};  // no card to finish with: take the operator back
        return true;
    }
    if (placed < bb.targetNumbers && k <= 4 && b.rules.handCount >= k) {
        const int op = freeOperator(b);
        if (op >= 0) {
            out = left(b.layout.operatorButtons[op]);
            return true;
        }
    }
    out = left(b.layout.decideButton);
    return true;
}

bool drawMode(const BattleCore& b, BotClick& out) {
    if (b.rules.handCount >= kHandLimit) {
        out = {kit::kMouseRight, 400, 300};
        return true;
    }
    int best = -1;
    for (int j = 0; j < kOperatorCount; ++j) {
        if (b.rules.operatorStockDraft[j] > 0 &&
            (best < 0 || b.rules.operatorStockDraft[j] > b.rules.operatorStockDraft[best]))
            best = j;
    }
    out = best >= 0 ? left(b.layout.operatorButtons[best]) : BotClick{kit::kMouseRight, 400, 300};
    return true;
}

// The decision on the shared core: the computer battle and the battle
// against another player ask the same questions of the player's side.
bool decideOnCore(const BattleCore& b, BotClick& out) {
    if (b.rules.battleResult != OutcomeRunning) return false;
    const BattlePhase phase = b.rules.battlePhase;
    const bool input =
        phase == PhaseAttackInput || phase == PhaseDefenseInput || phase == PhaseDrawMode;
    if (!input) return false;
    planTurn(b);
    // A person who gets nowhere presses the confirm button, then takes back.
    if (b.rules.battlePhase == bb.stuckPhase && b.rules.inputStep == bb.stuckStep) {
        if (++bb.stuckFrames > 900) {
            bb.stuckFrames = 0;
            out = roll(0, 1) ? left(b.layout.decideButton) : BotClick{kit::kMouseRight, 400, 300};
            return true;
        }
    } else {
        bb.stuckPhase = b.rules.battlePhase;
        bb.stuckStep = b.rules.inputStep;
        bb.stuckFrames = 0;
    }
    if (roll(0, 2) != 0) return false;  // not every frame: a hand takes its time
    switch (b.rules.battlePhase) {
        case PhaseAttackInput:
            return attack(b, out);
        case PhaseDefenseInput:
            return defend(b, out);
        default:
            return drawMode(b, out);
    }
}

}  // namespace

void botBattleInit(std::uint32_t seed) {
    bb = BattleBot{};
    bb.rng.seed(seed ^ 0x2545f491u);
}

void botBattleNewGame() {
    bb.plannedTurn = -1;
    bb.stuckFrames = 0;
}

bool botBattleDecide(const ComBattle& b, BotClick& out) {
    return decideOnCore(b, out);
}

bool botBattleDecide(const NetBattle& b, BotClick& out) {
    // The notice of a lost connection: back to the title.
    if (b.connectionLost) {
        out = left(400, 300);
        return true;
    }
    return decideOnCore(b, out);
}
