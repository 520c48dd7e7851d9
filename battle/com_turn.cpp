// The computer's side of the turn machine: its phases 4, 5, 7 and 8 (paying
// for its defence, the healing decision, reading its expressions aloud) and
// the refill of its operator stocks.
#include <algorithm>

#include "battle/com_opponent.h"
#include "battle/turn_steps.h"
#include "core/asset_ids.h"
#include "core/sound.h"
#include "kit/kit.h"

namespace {

constexpr int kComHealBelow = 17;  // the computer heals only when this low
constexpr int kComMaxNumbers = 3;

void voiceOperator(int index) {
    if (isOperatorIndex(index)) playVoiceAndWait(voice::FirstOperator + index);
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
    if (b.rules.opponentDefendedEmpty != 1) {
        voiceOperator(b.opponent.defenseOperators[0]);
        speakValue(b.opponent.defenseNumbers[0]);
        if (b.mind.comDefenseTwoSteps == 1) {
            voiceOperator(b.opponent.defenseOperators[1]);
            speakValue(b.opponent.defenseNumbers[1]);
        }
    }
    playVoiceAndWait(voice::Equals);
    speakValue(b.rules.damageToOpponent);
}

void comTakeTurn(ComBattle& b) {
    b.rules.opponentHitFlag = 0;
    comMayGainCard(b);
    if (b.rules.opponentHp < kComHealBelow && b.rules.opponentRecoverUses != 0 &&
        b.opponent.handCount > 2) {
        comHeal(b);
    } else {
        comAttack(b);
    }
    b.opponent.shownResult = b.opponent.attackResult;
}

void announceComExpression(const ComBattle& b) {
    const int count = std::clamp(b.mind.comExprNumberCount, 0, kComMaxNumbers);
    if (count > 0) {
        speakValue(b.opponent.attackNumbers[0]);
        for (int i = 1; i < count; ++i) {
            voiceOperator(b.opponent.attackOperators[i - 1]);
            speakValue(b.opponent.attackNumbers[i]);
        }
        playVoiceAndWait(voice::Equals);
    }
    speakValue(b.opponent.attackResult);
    playVoiceAndWait(voice::FirstDamage + kit::random(voice::DamageChoices));
}

void refillStocks(std::int32_t (&stock)[kOperatorCount],
                  std::int32_t (&refillPending)[kOperatorCount]) {
    // The same rule as the player's: flagged at one turn end, full at the next.
    for (int j = 0; j < kOperatorCount; ++j) {
        if (refillPending[j] == 1) {
            refillPending[j] = 0;
            stock[j] = kStartStock;
        }
        if (stock[j] == 0) refillPending[j] = 1;
    }
}

void refillComOperators(ComMind& mind) {
    refillStocks(mind.comOperatorStock, mind.comRefillPending);
}

void refillOperators(ComBattle& b) {
    refillPlayerOperators(b.rules);
    refillComOperators(b.mind);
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
            r.battlePhase = PhaseApplyAttack;
            break;
        case PhaseOpponentAttacks:
            if (b.anims.bannerAnim.opponentBannerActive == 1) break;
            comTakeTurn(b);
            r.battlePhase = PhaseAnnounceOpponentAttack;
            break;
        case PhaseAnnounceOpponentAttack:
            announceComExpression(b);
            if (r.opponentRecovering == 1) {
                r.damageToPlayer = b.opponent.attackResult;
                r.battlePhase = PhaseApplyOpponentAttack;
            } else {
                r.battlePhase = PhaseDefenseInput;
            }
            break;
        default:
            break;
    }
}
