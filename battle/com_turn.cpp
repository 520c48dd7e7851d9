// The computer's side of the turn machine: its phases 4, 5, 7 and 8 (paying
// for its defence, the healing decision, reading its expressions aloud) and
// the refill of its operator stocks, around the steps every battle kind shares.
#include <algorithm>

#include "battle/com_opponent.h"
#include "battle/com_steps.h"
#include "battle/turn_machine.h"
#include "battle/turn_steps.h"
#include "core/asset_ids.h"
#include "kit/kit.h"

namespace {

constexpr int kComHealBelow = 17;  // the computer heals only when this low
constexpr int kComMaxNumbers = 3;

void voiceOperator(ComBattle& b, int index) {
    if (isOperatorIndex(index)) b.cues.voiceWait(voice::FirstOperator + index);
}

void hideComDefense(ComBattle& b) {
    std::fill(std::begin(b.opponent.defenseShown), std::end(b.opponent.defenseShown), 0);
}

void comHeal(ComBattle& b) {
    b.rules.opponentRecovering = 1;
    const int n1 = 1 + kit::random(8);
    const int n2 = comSecondRecoveryNumber(n1);
    b.opponent.attackNumbers[0] = n1;
    b.opponent.attackOperators[0] = kOpPlus;
    b.opponent.attackNumbers[1] = n2;
    b.opponent.handCount -= 2;
    b.mind.comExprNumberCount = 2;
    b.opponent.attackResult = n1 + n2;
    b.opponent.attackShown[0] = 1;
    b.opponent.attackShown[1] = 1;
    b.opponent.attackShown[2] = 1;
}

}  // namespace

void comDefendPlayerAttack(ComBattle& b) {
    b.rules.attackValue = b.rules.playerResult;
    comMayGainCard(b);
    comDefend(b);
    if (b.rules.opponentDefendedEmpty == 1) {
        b.mind.comExprNumberCount = 0;
        b.opponent.handCount += 2;
        // A defence it did not play would read as a false sum ("10 ÷ 3 = 10"),
        // so only the value that lands is shown and spoken.
        hideComDefense(b);
    } else {
        b.opponent.handCount -= 1;
        b.mind.comExprNumberCount = 1;
        const int op = b.opponent.defenseOperators[0];
        if (isOperatorIndex(op)) b.mind.comOperatorStock[op] -= 1;
    }
}

void announceComDefense(ComBattle& b) {
    if (b.rules.opponentDefendedEmpty == 1) return;
    voiceOperator(b, b.opponent.defenseOperators[0]);
    b.cues.value(b.opponent.defenseNumbers[0]);
    if (b.mind.comDefenseTwoSteps == 1) {
        voiceOperator(b, b.opponent.defenseOperators[1]);
        b.cues.value(b.opponent.defenseNumbers[1]);
    }
}

void comTakeTurn(ComBattle& b) {
    comMayGainCard(b);
    if (b.rules.opponentHp < kComHealBelow && b.rules.opponentRecoverUses != 0 &&
        b.opponent.handCount > 2) {
        comHeal(b);
    } else {
        comAttack(b);
    }
}

void announceComExpression(ComBattle& b) {
    const int count = std::clamp(b.mind.comExprNumberCount, 0, kComMaxNumbers);
    if (count > 0) {
        b.cues.value(b.opponent.attackNumbers[0]);
        for (int i = 1; i < count; ++i) {
            voiceOperator(b, b.opponent.attackOperators[i - 1]);
            b.cues.value(b.opponent.attackNumbers[i]);
        }
        b.cues.voiceWait(voice::Equals);
    }
    b.cues.value(b.opponent.attackResult);
}

void refillComOperators(ComMind& mind) {
    refillStocks(mind.comOperatorStock, mind.comRefillPending);
}

void runComPhase(ComBattle& b) {
    BattleRules& r = b.rules;
    switch (r.battlePhase) {
        case PhaseOpponentDefends:
            comDefendPlayerAttack(b);
            r.battlePhase = PhaseAnnounceOpponentDefense;
            break;
        case PhaseAnnounceOpponentDefense:
            announceComDefense(b);
            announceOpponentDefense(b);
            break;
        case PhaseOpponentAttacks:
            if (!opponentBannerPassed(b)) break;
            comTakeTurn(b);
            opponentAttackKnown(b);
            break;
        case PhaseAnnounceOpponentAttack:
            announceComExpression(b);
            announceOpponentAttack(b);
            break;
        default:
            break;
    }
}

void comBattleUpdate(ComBattle& b, const PlayerCommand& command) {
    // The battle is decided: nothing moves any more.
    if (b.rules.battleResult != OutcomeRunning) return;
    if (isOpponentPhase(b.rules.battlePhase)) {
        runComPhase(b);
        return;
    }
    // The computer's stocks refill at the same turn end as the player's.
    if (b.rules.battlePhase == PhaseEndOpponentTurn) refillComOperators(b.mind);
    runOwnPhase(b, command);
}
