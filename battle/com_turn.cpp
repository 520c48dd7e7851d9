// The computer's side of the turn machine: paying for its defence, the
// healing decision, and reading its expressions aloud.
#include <algorithm>

#include "core/sound.h"
#include "battle/com_opponent.h"
#include "battle/turn_steps.h"
#include "kit/kit.h"

namespace {

constexpr int kComHealBelow = 17;  // the computer heals only when this low
constexpr int kComMaxNumbers = 3;

void voiceOperator(int index) {
    if (isOperatorIndex(index)) playVoiceAndWait(index);
}

void hideComDefense(ComBattle& b) {
    std::fill(std::begin(b.comDefenseShown), std::end(b.comDefenseShown), 0);
}

void comHeal(ComBattle& b) {
    b.comRecovering = 1;
    const int n1 = 1 + kit::random(8);
    const int n2 = comSecondRecoveryNumber(n1);
    b.comNumbers[0] = n1;
    b.comOperators[0] = kOpPlus;
    b.comNumbers[1] = n2;
    b.comHandCount -= 2;
    b.comExprNumberCount = 2;
    b.comResult = n1 + n2;
    b.comAttackShown[0] = 1;
    b.comAttackShown[1] = 1;
    b.comAttackShown[2] = 1;
}

}  // namespace

void comDefendPlayerAttack(ComBattle& b) {
    b.attackValue = b.playerResult;
    comMayGainCard(b);
    comDefend(b);
    if (b.comDefendedEmpty == 1) {
        b.comExprNumberCount = 0;
        b.comHandCount += 2;
        // A defence it did not play would read as a false sum ("10 ÷ 3 = 10"),
        // so only the value that lands is shown and spoken.
        hideComDefense(b);
    } else {
        b.comHandCount -= 1;
        b.comExprNumberCount = 1;
        const int op = b.comDefenseOperators[0];
        if (isOperatorIndex(op)) b.comOperatorStock[op] -= 1;
    }
}

void announceComDefense(ComBattle& b) {
    if (b.comDefendedEmpty != 1) {
        voiceOperator(b.comDefenseOperators[0]);
        speakValue(b.comDefenseNumbers[0]);
        if (comDefenseTwoSteps == 1) {
            voiceOperator(b.comDefenseOperators[1]);
            speakValue(b.comDefenseNumbers[1]);
        }
    }
    playVoiceAndWait(9);
    speakValue(b.damageToCom);
}

void comTakeTurn(ComBattle& b) {
    b.comHitFlag = 0;
    comMayGainCard(b);
    if (b.comHp < kComHealBelow && b.comRecoverUses != 0 && b.comHandCount > 2) {
        comHeal(b);
    } else {
        comAttack(b);
    }
    b.comShownResult = b.comResult;
}

void announceComExpression(const ComBattle& b) {
    const int count = std::clamp(b.comExprNumberCount, 0, kComMaxNumbers);
    if (count > 0) {
        speakValue(b.comNumbers[0]);
        for (int i = 1; i < count; ++i) {
            voiceOperator(b.comOperators[i - 1]);
            speakValue(b.comNumbers[i]);
        }
        playVoiceAndWait(9);
    }
    speakValue(b.comResult);
    playVoiceAndWait(10 + kit::random(2));
}
