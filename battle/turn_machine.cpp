// The turn machine of a battle against the computer: one phase step per frame.
//   player attacks:   1 input, 2 evaluate, 3 announce, 4 computer defends,
//                     5 announce, 6 hit points and end of turn
//   computer attacks: 7 decide, 8 announce, 9 defence input, 10 evaluate,
//                     11 announce, 12 hit points, 13 end of turn
//   14 draw mode, entered from 1 or 9; 0 the battle start.
#include "battle/turn_machine.h"

#include "core/input.h"
#include "core/sound.h"
#include "battle/arithmetic.h"
#include "battle/turn_steps.h"
#include "kit/kit.h"

namespace {

void startBattle(ComBattle& b) {
    comBattleStart(b);
    b.battlePhase = b.playerTurn == 1 ? 1 : 7;
    b.inputStep = 1;
    traceTurnStart(b);
}

void attackInput(ComBattle& b, FrameClicks clicks) {
    b.playerHitFlag = 0;
    readAttackInput(b, clicks);
    if (b.battlePhase == 1) readAttackButtons(b, clicks);
}

void announcePlayerResult(ComBattle& b) {
    playVoiceAndWait(9);
    speakValue(b.playerResult);
    playVoiceAndWait(10 + kit::random(2));
    if (b.recoverMode == 1) {
        // Healing is not defended: the value goes straight to the player's points.
        b.attackValue = b.playerResult;
        b.damageToCom = b.playerResult;
        b.battlePhase = 6;
    } else {
        b.battlePhase = 4;
    }
}

void defenseInput(ComBattle& b, FrameClicks clicks) {
    readDefenseInput(b, clicks);
    if (b.battlePhase != 9 || !clicks.left) return;
    if (hit50x100(b.drawButton.x, b.drawButton.y, input.mouseX, input.mouseY)) {
        b.drawReturnPhase = 2;
        b.battlePhase = 14;
    }
}

void evaluatePlayerDefense(ComBattle& b) {
    b.comAttackValue = b.comResult;
    b.damageToPlayer = evaluateDefense(b);
    b.damageToPlayerShown = b.damageToPlayer;
    b.battlePhase = 11;
}

}  // namespace

void comBattleUpdate(ComBattle& b) {
    // Read once, every frame, so the next frame compares against this one.
    const FrameClicks clicks{leftClicked(), rightClicked()};
    if (b.battleResult != 0) return;  // the battle is decided: nothing moves any more
    switch (b.battlePhase) {
        case 0:
            startBattle(b);
            break;
        case 1:
            attackInput(b, clicks);
            break;
        case 2:
            b.playerResult = evaluateAttack(b);
            b.battlePhase = 3;
            break;
        case 3:
            announcePlayerResult(b);
            break;
        case 4:
            comDefendPlayerAttack(b);
            b.battlePhase = 5;
            break;
        case 5:
            announceComDefense(b);
            b.battlePhase = 6;
            break;
        case 6:
            if (stepHpChange(b, 6) && b.battleResult == 0) endPlayerTurn(b);
            break;
        case 7:
            if (b.bannerAnim.comBannerActive == 1) break;
            comTakeTurn(b);
            b.battlePhase = 8;
            break;
        case 8:
            announceComExpression(b);
            if (b.comRecovering == 1) {
                b.damageToPlayer = b.comResult;
                b.battlePhase = 12;
            } else {
                b.battlePhase = 9;
            }
            break;
        case 9:
            defenseInput(b, clicks);
            break;
        case 10:
            evaluatePlayerDefense(b);
            break;
        case 11:
            playVoiceAndWait(9);
            speakValue(b.damageToPlayer);
            b.battlePhase = 12;
            break;
        case 12:
            if (stepHpChange(b, 12) && b.battleResult == 0) {
                b.hpAnimApplied = 0;
                b.hpAnimDone = 0;
                b.battlePhase = 13;
            }
            break;
        case 13:
            endComTurn(b);
            break;
        case 14:
            runDrawMode(b, clicks);
            break;
        default:
            break;
    }
}
