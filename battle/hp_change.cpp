// The hit-point change of phases 6 and 12: one point every 7 frames while the
// bar end slides 2 pixels a frame, then the finishing sounds and the result.
#include <cstdint>

#include "core/sound.h"
#include "core/trace.h"
#include "battle/turn_steps.h"
#include "kit/kit.h"

namespace {

constexpr int kFramesPerPoint = 7;
constexpr int kBarPixelsPerFrame = 2;
constexpr int kHpLow = 1;  // a side must stay within 1..49
constexpr int kHpHigh = 49;
constexpr int kHpCeiling = 50;

enum class Change { PlayerHeals, PlayerAttacks, ComHeals, ComAttacks };

Change changeFor(const ComBattle& b, int phase) {
    if (phase == 6) return b.recoverMode == 1 ? Change::PlayerHeals : Change::PlayerAttacks;
    return b.comRecovering == 1 ? Change::ComHeals : Change::ComAttacks;
}

// What one point of a positive value does; a negative value runs it backwards.
struct Motion {
    std::int32_t* hp;
    int hpPerPoint;
    std::int32_t* barEnd;
    int barPerFrame;
    std::uint8_t* hitFlag;  // the side under attack shakes; healing shakes nobody
};

Motion motionFor(ComBattle& b, Change c) {
    HpBar& bar = b.hpBar;
    switch (c) {
        case Change::PlayerHeals:
            return {&b.playerHp, +1, &bar.playerBarEnd, +kBarPixelsPerFrame, nullptr};
        case Change::PlayerAttacks:
            return {&b.comHp, -1, &bar.comBarEnd, +kBarPixelsPerFrame, &b.comHitFlag};
        case Change::ComHeals:
            return {&b.comHp, +1, &bar.comBarEnd, -kBarPixelsPerFrame, nullptr};
        case Change::ComAttacks:
        default:
            return {&b.playerHp, -1, &bar.playerBarEnd, -kBarPixelsPerFrame, &b.playerHitFlag};
    }
}

// The side has left the window: the change stops where it is. Only the
// computer under the player's attack goes on to -1 before it stops.
bool leftWindow(Change c, int hp, int hpStep) {
    if (hpStep > 0) return hp >= kHpCeiling;
    if (c == Change::PlayerAttacks) return hp < 0;
    return hp <= 0;
}

void traceHp(const ComBattle& b) {
    traceEvent("hp", {{"player", b.playerHp}, {"opponent", b.comHp}});
}

void playFinish(ComBattle& b, Change c, int v) {
    switch (c) {
        case Change::PlayerHeals:
            playEffect(3);
            playVoiceAndWait(36);
            b.playerRecoverUses -= 1;
            b.comHandCount += 2;
            break;
        case Change::PlayerAttacks:
            if (v > 0) {
                playEffect(2);
            } else if (v == 0) {
                playVoiceAndWait(38);
            } else if (v >= -9) {
                playVoiceAndWait(37);
            }
            break;
        case Change::ComHeals:
            playEffect(3);
            playVoiceAndWait(39 + kit::random(1));
            b.comRecoverUses -= 1;
            b.pendingDraw = 2;  // served at the end of this turn
            break;
        case Change::ComAttacks:
            if (v != 0) {
                playEffect(2);
                playVoice(4 + kit::random(4));
            }
            break;
    }
}

bool outsideWindow(int hp) {
    return hp < kHpLow || hp > kHpHigh;
}

// The steps every finished change ends with, stopped early or not.
void wrapUp(ComBattle& b, int phase) {
    b.hpAnimDone = 1;
    if (phase == 12) {
        if (b.playerHp < 10) playVoiceAndWait(33);
        if (b.playerDefendedEmpty == 1) b.pendingDraw = 2;
    }
    // The player's points are judged first: both out at once is a loss.
    if (outsideWindow(b.playerHp)) {
        playEffect(4);
        playVoiceAndWait(23);
        b.battleResult = 1;
    } else if (outsideWindow(b.comHp)) {
        playEffect(4);
        playVoiceAndWait(19);
        b.battleResult = 2;
    } else {
        playVoice(32);
        playVoice(phase == 6 ? 35 : 31);
    }
}

}  // namespace

bool stepHpChange(ComBattle& b, int phase) {
    const Change c = changeFor(b, phase);
    const int v = phase == 6 ? b.damageToCom : b.damageToPlayer;
    const Motion m = motionFor(b, c);
    if (m.hitFlag != nullptr) *m.hitFlag = 1;
    if (v == 0) {
        playFinish(b, c, v);
        wrapUp(b, phase);
        return true;
    }
    const int direction = v > 0 ? 1 : -1;
    *m.barEnd += direction * m.barPerFrame;
    b.hpAnimFrame += 1;
    if (b.hpAnimFrame >= kFramesPerPoint) {
        b.hpAnimFrame = 0;
        *m.hp += direction * m.hpPerPoint;
        b.hpAnimApplied += direction;
        traceHp(b);
    }
    if (b.hpAnimApplied == v) {
        playFinish(b, c, v);
        wrapUp(b, phase);
        return true;
    }
    if (leftWindow(c, *m.hp, direction * m.hpPerPoint)) {
        wrapUp(b, phase);  // stopped early: no finishing sounds
        return true;
    }
    return false;
}
