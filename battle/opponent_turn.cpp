// The read-outs and the opponent's turn as every battle kind runs them: each
// kind's turn machine calls these around what only it knows, the computer's
// mind or the other player's messages.
#include "battle/turn_steps.h"
#include "core/asset_ids.h"
#include "kit/kit.h"

void announceValue(BattleCore& b, std::int32_t value) {
    b.cues.voiceWait(voice::Equals);
    b.cues.value(value);
}

void playAttackCry(BattleCore& b) {
    b.cues.voiceWait(voice::FirstCry + kit::random(voice::CryChoices));
}

void announceOpponentDefense(BattleCore& b) {
    announceValue(b, b.rules.damageToOpponent);
    b.rules.battlePhase = PhaseApplyAttack;
}

bool opponentBannerPassed(BattleCore& b) {
    if (b.anims.bannerAnim.opponentBannerActive == 1) return false;
    b.rules.opponentHitFlag = 0;
    return true;
}

void opponentAttackKnown(BattleCore& b) {
    b.opponent.shownResult = b.opponent.attackResult;
    b.rules.battlePhase = PhaseAnnounceOpponentAttack;
}

void announceOpponentAttack(BattleCore& b) {
    playAttackCry(b);
    if (b.rules.opponentRecovering == 1) {
        // Healing is not defended: the value goes straight to the opponent's points.
        b.rules.damageToPlayer = b.opponent.attackResult;
        b.rules.battlePhase = PhaseApplyOpponentAttack;
    } else {
        b.rules.battlePhase = PhaseDefenseInput;
    }
}
