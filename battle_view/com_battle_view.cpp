// One frame of the battle against the computer, painted back to front from the
// record as the previous frame's update left it. The animations advance here,
// where the things they move are drawn.
#include "battle_view/com_battle_view.h"

#include <algorithm>

#include "core/globals.h"
#include "core/input.h"
#include "battle/effect_strips.h"
#include "battle_view/battle_animations.h"
#include "battle_view/battle_hud.h"
#include "battle_view/expression_lines.h"

namespace {

constexpr int kHeroRestX = 0;
constexpr int kHeroRestY = 340;
constexpr int kOpponentRestX = 700;
constexpr int kOpponentTypes = 6;
constexpr int kPosesPerCharacter = 3;
constexpr int kPoseHit = 2;
constexpr int kPoseThird = 3;

// The pose hit points call for: hurt at the edges of the window, pose 3 while
// healing or with the other side nearly beaten, 0 for none. It is painted
// under the portrait at the same place, so with pictures of equal size only
// the portrait shows.
int posePickedByHp(int ownHp, bool healing, int otherHp) {
    if (ownHp < 10 || ownHp > 40) return kPoseHit;
    if (healing || otherHp < 10) return kPoseThird;
    return 0;
}

int heroPose(const ComBattle& b, int pose) {
    return pose >= 1 && pose <= kPosesPerCharacter ? b.heroImages[pose - 1] : -1;
}

int opponentPose(const ComBattle& b, int type, int pose) {
    if (type < 1 || type > kOpponentTypes || pose < 1 || pose > kPosesPerCharacter) return -1;
    return b.opponentImages[(type - 1) * kPosesPerCharacter + pose - 1];
}

void drawPlayerPortrait(ComBattle& b) {
    const bool hit = b.playerHitFlag == 1;
    const int x = hit ? stepShake(b.heroShakeX, b.shakeStep, kHeroRestX) : kHeroRestX;
    const int y = hit ? b.heroY : kHeroRestY;
    const int underPose = posePickedByHp(b.playerHp, b.recoverMode == 1, b.comHp);
    if (underPose != 0) kit::drawImage(x, y, heroPose(b, underPose), false);
    kit::drawImage(x, y, heroPose(b, hit ? kPoseHit : 1), false);
}

void drawComPortrait(ComBattle& b) {
    const int type = selectedOpponent;
    if (type < 1 || type > kOpponentTypes) return;
    const bool hit = b.comHitFlag == 1;
    const int x = hit ? stepShake(b.opponentShakeX, b.shakeStep, kOpponentRestX) : kOpponentRestX;
    const int underPose = posePickedByHp(b.comHp, b.comRecovering == 1, b.playerHp);
    if (underPose != 0) {
        kit::drawImage(x, 0, opponentPose(b, type, underPose), false);
        kit::drawImage(x, 0, b.portraitFrameImage, true);
    }
    kit::drawImage(x, 0, opponentPose(b, type, hit ? kPoseHit : 1), false);
    kit::drawImage(x, 0, b.portraitFrameImage, true);
}

void drawEffects(ComBattle& b) {
    if (b.comHitFlag == 1) drawAttackEffect(comEffectStrips, 750, 40);
    if (b.recoverMode == 1) drawRecoverEffect(comEffectStrips, 50, 390);
    if (b.playerHitFlag == 1) drawAttackEffect(comEffectStrips, 50, 380);
    if (b.comRecovering == 1) drawRecoverEffect(comEffectStrips, 750, 50);
}

// The hand, leaving out the cards still sliding in or turning over. The card
// under the mouse pulses; every other slot waits at the pulse's rest scale.
void drawPlayerHand(ComBattle& b) {
    const int n = std::clamp<int>(b.handCount, 0, kHandLimit);
    const int readable = std::min<int>(n, static_cast<int>(playerHand.size()));
    const DrawAnim& a = b.drawAnim;
    const int visited = std::clamp(n - a.hiddenAtEnd, 0, n);
    const int shownEnd =
        b.lastDrawCount > 0 ? n - b.lastDrawCount - a.revealPending : n - a.hiddenAtEnd;
    const int shown = std::clamp(shownEnd, 0, readable);
    for (int i = 0; i < std::max(visited, shown); ++i) {
        const ScreenPoint& slot = b.playerHandSlots[i];
        const bool under =
            hitBox(slot.x, slot.y, kCardHalfWidth, kCardHalfHeight, input.mouseX, input.mouseY);
        if (i < visited) {
            if (under) {
                stepCardPulse(b.handCardScale[i + 1], b.handCardScale[0], b.handCardScaleStep);
            } else {
                b.handCardScale[i + 1] = kPulseRest;
            }
        }
        if (i < shown) {
            const int value = playerHand[i];
            const int image = isCardValue(value) ? b.cardImages[value] : -1;
            const double scale = under ? static_cast<double>(b.handCardScale[i + 1]) : 1.0;
            kit::drawRotated(slot.x, slot.y, scale, 0.0, image, false);
        }
    }
}

void drawComHand(const ComBattle& b) {
    const int count = std::clamp<int>(b.comHandCount, 0, kHandLimit);
    for (int i = 0; i < count; ++i) {
        kit::drawRotated(b.comHandSlots[i].x, b.comHandSlots[i].y, 0.5, 0.0, b.cardBackImage,
                         false);
    }
}

}  // namespace

void drawComBattle(ComBattle& b) {
    drawHpBars(b);
    drawPlayerPortrait(b);
    drawComPortrait(b);
    drawEffects(b);
    stepCardSlide(b.drawAnim, b.lastDrawCount, b.drawCardX, b.handCount, b.playerHandSlots,
                  b.cardBackImage);
    drawPlayerHand(b);
    if (b.drawAnim.cardFlipping == 1) drawCardTurn(b);
    drawComHand(b);
    drawOperatorButtons(b);
    drawAttackLine(b);
    drawDefenseLine(b);
    drawEqualsSigns(b);
    drawComLine(b);
    drawActionButtons(b);
    drawStatusWords(b);
    drawTurnBanners(b);
    drawTurnBadge(b);
}
