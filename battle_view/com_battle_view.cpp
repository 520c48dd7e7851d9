// One frame of the battle against the computer, painted back to front from the
// record as the previous frame's update left it. The animations advance here,
// where the things they move are drawn.
#include "battle_view/com_battle_view.h"

#include <algorithm>

#include "battle/effect_strips.h"
#include "battle_view/battle_animations.h"
#include "battle_view/battle_hud.h"
#include "battle_view/expression_lines.h"
#include "core/globals.h"
#include "core/input.h"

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
    return pose >= 1 && pose <= kPosesPerCharacter ? b.images.heroImages[pose - 1] : -1;
}

int opponentPose(const ComBattle& b, int type, int pose) {
    if (type < 1 || type > kOpponentTypes || pose < 1 || pose > kPosesPerCharacter) return -1;
    return b.images.opponentImages[(type - 1) * kPosesPerCharacter + pose - 1];
}

void drawPlayerPortrait(ComBattle& b) {
    const bool hit = b.rules.playerHitFlag == 1;
    const int x = hit ? stepShake(b.anims.heroShakeX, b.anims.shakeStep, kHeroRestX) : kHeroRestX;
    const int y = hit ? b.anims.heroY : kHeroRestY;
    const int underPose =
        posePickedByHp(b.rules.playerHp, b.rules.recoverMode == 1, b.rules.opponentHp);
    if (underPose != 0) kit::drawImage(x, y, heroPose(b, underPose), false);
    kit::drawImage(x, y, heroPose(b, hit ? kPoseHit : 1), false);
}

void drawComPortrait(ComBattle& b) {
    const int type = selectedOpponent;
    if (type < 1 || type > kOpponentTypes) return;
    const bool hit = b.rules.opponentHitFlag == 1;
    const int x =
        hit ? stepShake(b.anims.opponentShakeX, b.anims.shakeStep, kOpponentRestX) : kOpponentRestX;
    const int underPose =
        posePickedByHp(b.rules.opponentHp, b.rules.opponentRecovering == 1, b.rules.playerHp);
    if (underPose != 0) {
        kit::drawImage(x, 0, opponentPose(b, type, underPose), false);
        kit::drawImage(x, 0, b.images.portraitFrameImage, true);
    }
    kit::drawImage(x, 0, opponentPose(b, type, hit ? kPoseHit : 1), false);
    kit::drawImage(x, 0, b.images.portraitFrameImage, true);
}

void drawEffects(ComBattle& b) {
    if (b.rules.opponentHitFlag == 1) drawAttackEffect(comEffectStrips, 750, 40);
    if (b.rules.recoverMode == 1) drawRecoverEffect(comEffectStrips, 50, 390);
    if (b.rules.playerHitFlag == 1) drawAttackEffect(comEffectStrips, 50, 380);
    if (b.rules.opponentRecovering == 1) drawRecoverEffect(comEffectStrips, 750, 50);
}

// The hand, leaving out the cards still sliding in or turning over. The card
// under the mouse pulses; every other slot waits at the pulse's rest scale.
void drawPlayerHand(ComBattle& b) {
    const int n = std::clamp<int>(b.rules.handCount, 0, kHandLimit);
    const int readable = std::min<int>(n, static_cast<int>(playerHand.size()));
    const DrawAnim& a = b.anims.drawAnim;
    const int visited = std::clamp(n - a.hiddenAtEnd, 0, n);
    const int shownEnd =
        b.rules.lastDrawCount > 0 ? n - b.rules.lastDrawCount - a.revealPending : n - a.hiddenAtEnd;
    const int shown = std::clamp(shownEnd, 0, readable);
    for (int i = 0; i < std::max(visited, shown); ++i) {
        const ScreenPoint& slot = b.layout.playerHandSlots[i];
        const bool under =
            hitBox(slot.x, slot.y, kCardHalfWidth, kCardHalfHeight, input.mouseX, input.mouseY);
        if (i < visited) {
            if (under) {
                stepCardPulse(b.anims.handCardScale[i + 1], b.anims.handCardScale[0],
                              b.anims.handCardScaleStep);
            } else {
                b.anims.handCardScale[i + 1] = kPulseRest;
            }
        }
        if (i < shown) {
            const int value = playerHand[i];
            const int image = isCardValue(value) ? b.images.cardImages[value] : -1;
            const double scale = under ? static_cast<double>(b.anims.handCardScale[i + 1]) : 1.0;
            kit::drawRotated(slot.x, slot.y, scale, 0.0, image, false);
        }
    }
}

void drawComHand(const ComBattle& b) {
    const int count = std::clamp<int>(b.opponent.handCount, 0, kHandLimit);
    for (int i = 0; i < count; ++i) {
        kit::drawRotated(b.layout.opponentHandSlots[i].x, b.layout.opponentHandSlots[i].y, 0.5, 0.0,
                         b.images.cardBackImage, false);
    }
}

}  // namespace

void drawComBattle(ComBattle& b) {
    drawHpBars(b);
    drawPlayerPortrait(b);
    drawComPortrait(b);
    drawEffects(b);
    stepCardSlide(b.anims.drawAnim, b.rules.lastDrawCount, b.anims.drawCardX, b.rules.handCount,
                  b.layout.playerHandSlots, b.images.cardBackImage);
    drawPlayerHand(b);
    if (b.anims.drawAnim.cardFlipping == 1) drawCardTurn(b);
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
