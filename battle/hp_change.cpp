// The hit-point change of the two apply phases: one point every 7 frames while the
// bar end slides 2 pixels a frame, then the finishing sounds and the result.
#include <algorithm>
#include <cstdint>

#include "battle/turn_steps.h"
#include "core/asset_ids.h"
#include "kit/kit.h"

namespace {

constexpr int kFramesPerPoint = 7;
constexpr int kBarPixelsPerFrame = 2;
constexpr int kHpLow = 1;  // a side must stay within 1..49
constexpr int kHpHigh = 49;
constexpr int kHpCeiling = 50;
constexpr int kPinchBelow = 10;  // the player hears the warning below this

enum class Change { PlayerHeals, PlayerAttacks, OpponentHeals, OpponentAttacks };

Change changeFor(const BattleCore& b, BattlePhase phase) {
    if (phase == PhaseApplyAttack)
        return b.rules.recoverMode == 1 ? Change::PlayerHeals : Change::PlayerAttacks;
    return b.rules.opponentRecovering == 1 ? Change::OpponentHeals : Change::OpponentAttacks;
}

// What one point of a positive value does; a negative value runs it backwards.
struct Motion {
    std::int32_t* hp;
    int hpPerPoint;
    std::int32_t* barEnd;
    int barPerFrame;
    std::uint8_t* hitFlag;  // the side under attack shakes; healing shakes nobody
};

Motion motionFor(BattleCore& b, Change c) {
    HpBar& bar = b.anims.hpBar;
    switch (c) {
        case Change::PlayerHeals:
            return {&b.rules.playerHp, +1, &bar.playerBarEnd, +kBarPixelsPerFrame, nullptr};
        case Change::PlayerAttacks:
            return {&b.rules.opponentHp, -1, &bar.opponentBarEnd, +kBarPixelsPerFrame,
                    &b.opponentHitFlag};
        case Change::OpponentHeals:
            return {&b.rules.opponentHp, +1, &bar.opponentBarEnd, -kBarPixelsPerFrame, nullptr};
        case Change::OpponentAttacks:
        default:
            return {&b.rules.playerHp, -1, &bar.playerBarEnd, -kBarPixelsPerFrame,
                    &b.playerHitFlag};
    }
}

bool againstPlayer(const BattleCore& b) {
    return b.rules.hpChangeRules == HpChangeRules::Player;
}

bool isHealing(Change c) {
    return c == Change::PlayerHeals || c == Change::OpponentHeals;
}

// The side has left the window: the change stops where it is. Only the
// computer under the player's attack goes on to -1 before it stops.
bool leftWindow(const BattleCore& b, Change c, int hp, int hpStep) {
    if (hpStep > 0) return hp >= kHpCeiling;
    if (c == Change::PlayerAttacks && !againstPlayer(b)) return hp < 0;
    return hp <= 0;
}

void traceHp(BattleCore& b) {
    b.cues.note(Cue::What::HitPoints, {b.rules.playerHp, b.rules.opponentHp});
}

void playFinish(BattleCore& b, Change c, int v) {
    switch (c) {
        case Change::PlayerHeals:
            b.cues.effect(effect::Heal);
            b.cues.voiceWait(voice::Healed);
            b.rules.playerRecoverUses -= 1;
            b.opponent.handCount += 2;
            // The other player draws two itself, into a hand of at most 7.
            if (againstPlayer(b)) b.opponent.handCount = std::min(b.opponent.handCount, kHandLimit);
            break;
        case Change::PlayerAttacks:
            if (v > 0) {
                b.cues.effect(effect::AttackLands);
            } else if (v == 0) {
                b.cues.voiceWait(voice::AttackZero);
            } else {
                // The opponent's points went up: it was healed, and the player
                // hears the words of its healing. Which of the two follows the
                // value: no random draw, so the battle's numbers after it stay
                // those the player's attack would have met anyway.
                b.cues.effect(effect::Heal);
                b.cues.voiceWait(voice::FirstOpponentHealed +
                                 (-v) % (voice::OpponentHealedChoices + 1));
            }
            break;
        case Change::OpponentHeals:
            b.cues.effect(effect::Heal);
            b.cues.voiceWait(voice::FirstOpponentHealed +
                             kit::random(voice::OpponentHealedChoices));
            b.rules.opponentRecoverUses -= 1;
            b.rules.pendingDraw = 2;  // served at the end of this turn
            break;
        case Change::OpponentAttacks:
            if (v > 0) {
                b.cues.effect(effect::AttackLands);
                b.cues.voice(voice::FirstOuch + kit::random(voice::OuchChoices));
            } else if (v < 0) {
                // The player's points went up: healed, as the heart switch heals.
                b.cues.effect(effect::Heal);
                b.cues.voiceWait(voice::Healed);
            }
            break;
    }
}

bool outsideWindow(int hp) {
    return hp < kHpLow || hp > kHpHigh;
}

// The frame after the deciding change: the sound of the end and the result.
void announceResult(BattleCore& b) {
    BattleRules& r = b.rules;
    b.cues.effect(effect::BattleDecided);
    b.cues.voiceWait(r.resultToAnnounce == OutcomePlayerLost ? voice::BattleLost
                                                             : voice::BattleWon);
    r.battleResult = r.resultToAnnounce;
}

// The steps every finished change ends with, stopped early or not. Returns
// whether the change is over now (false while a result waits for its frame).
bool wrapUp(BattleCore& b, BattlePhase phase) {
    if (phase == PhaseApplyOpponentAttack) {
        if (b.rules.playerHp < kPinchBelow) b.cues.voiceWait(voice::Pinch);
        if (b.rules.playerDefendedEmpty == 1) b.rules.pendingDraw = 2;
    }
    // The player's points are judged first: both out at once is a loss. The
    // result is said in the next frame, so the child sees the points it
    // was decided on before hearing it.
    if (outsideWindow(b.rules.playerHp)) {
        b.rules.resultToAnnounce = OutcomePlayerLost;
    } else if (outsideWindow(b.rules.opponentHp)) {
        b.rules.resultToAnnounce = OutcomePlayerWon;
    } else {
        b.cues.voice(voice::TurnOver);
        b.cues.voice(phase == PhaseApplyAttack ? voice::OpponentsTurn : voice::YourTurn);
    }
    return b.rules.resultToAnnounce == OutcomeRunning;
}

}  // namespace

bool playerPointsRise(const BattleCore& b) {
    return b.rules.battlePhase == PhaseApplyOpponentAttack && b.rules.opponentRecovering != 1 &&
           b.rules.damageToPlayer < 0 && b.rules.resultToAnnounce == OutcomeRunning;
}

bool opponentPointsRise(const BattleCore& b) {
    return b.rules.battlePhase == PhaseApplyAttack && b.rules.recoverMode != 1 &&
           b.rules.damageToOpponent < 0 && b.rules.resultToAnnounce == OutcomeRunning;
}

bool stepHpChange(BattleCore& b, BattlePhase phase) {
    if (b.rules.resultToAnnounce != OutcomeRunning) {
        announceResult(b);
        return true;
    }
    const Change c = changeFor(b, phase);
    const int v = phase == PhaseApplyAttack ? b.rules.damageToOpponent : b.rules.damageToPlayer;
    const Motion m = motionFor(b, c);
    // A side whose points an attack raises is not hit: no shake, no hurt face.
    if (m.hitFlag != nullptr) *m.hitFlag = v >= 0 ? 1 : 0;
    // Against another player a healing only counts upwards: one of 0 or less
    // is over at once, still using up the recovery.
    if (v == 0 || (v < 0 && isHealing(c) && againstPlayer(b))) {
        playFinish(b, c, v);
        return wrapUp(b, phase);
    }
    const int direction = v > 0 ? 1 : -1;
    *m.barEnd += direction * m.barPerFrame;
    b.rules.hpAnimFrame += 1;
    if (b.rules.hpAnimFrame >= kFramesPerPoint) {
        b.rules.hpAnimFrame = 0;
        *m.hp += direction * m.hpPerPoint;
        b.rules.hpAnimApplied += direction;
        traceHp(b);
    }
    if (b.rules.hpAnimApplied == v) {
        playFinish(b, c, v);
        return wrapUp(b, phase);
    }
    if (leftWindow(b, c, *m.hp, direction * m.hpPerPoint)) {
        return wrapUp(b, phase);  // stopped early: no finishing sounds
    }
    return false;
}
