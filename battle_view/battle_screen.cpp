// One frame of a battle, painted back to front from the battle core as the
// previous frame's update left it. The animations advance here, where the
// things they move are drawn.
#include "battle_view/battle_screen.h"

#include <algorithm>

#include "battle/turn_steps.h"
#include "battle_view/battle_animations.h"
#include "battle_view/battle_hints.h"
#include "battle_view/battle_hud.h"
#include "battle_view/expression_lines.h"
#include "core/input.h"

namespace {

constexpr int kHeroRestX = 0;
constexpr int kHeroRestY = 340;
constexpr int kOpponentRestX = 700;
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

// A corner's picture: the pose hit points call for under it, then the pose
// of the moment, each with the frame over it when the corner has one.
void drawPortrait(int x, int y, const Portrait& p, int underPose, int pose, int frameImage) {
    if (!p.shown) return;
    const auto draw = [&](int which) {
        kit::drawImage(x, y, p.poses[which - 1], false);
        if (p.framed) kit::drawImage(x, y, frameImage, true);
    };
    if (underPose != 0) draw(underPose);
    draw(pose);
}

void drawPlayerPortrait(BattleCore& b, const BattleImages& im, const Portrait& p) {
    const bool hit = b.playerHitFlag == 1;
    const int x = hit ? stepShake(b.anims.heroShakeX, b.anims.shakeStep, kHeroRestX) : kHeroRestX;
    const int y = hit ? b.anims.heroY : kHeroRestY;
    const bool healed = b.rules.recoverMode == 1 || playerPointsRise(b);
    const int underPose = posePickedByHp(b.rules.playerHp, healed, b.rules.opponentHp);
    drawPortrait(x, y, p, underPose, hit ? kPoseHit : 1, im.portraitFrameImage);
}

void drawOpponentPortrait(BattleCore& b, const BattleImages& im, const Portrait& p) {
    if (!p.shown) return;  // nobody there: the shake does not run either
    const bool hit = b.opponentHitFlag == 1;
    const int x =
        hit ? stepShake(b.anims.opponentShakeX, b.anims.shakeStep, kOpponentRestX) : kOpponentRestX;
    const bool healed = b.rules.opponentRecovering == 1 || opponentPointsRise(b);
    const int underPose = posePickedByHp(b.rules.opponentHp, healed, b.rules.playerHp);
    drawPortrait(x, 0, p, underPose, hit ? kPoseHit : 1, im.portraitFrameImage);
}

void drawEffects(const BattleCore& b, EffectStrips& strips) {
    if (b.opponentHitFlag == 1) drawAttackEffect(strips, 750, 40);
    // A side healed, by its own healing or by an attack that raised its
    // points, shows the healing effect, never the hit; from the first frame
    // of a rise, which may last only 7 frames a point.
    const bool rising = playerPointsRise(b) || opponentPointsRise(b);
    if (rising && b.rules.hpAnimApplied == 0 && b.rules.hpAnimFrame == 0)
        showRecoverEffectFromItsFirstCell(strips);
    if (b.rules.recoverMode == 1 || playerPointsRise(b)) drawRecoverEffect(strips, 50, 390);
    if (b.playerHitFlag == 1) drawAttackEffect(strips, 50, 380);
    if (b.rules.opponentRecovering == 1 || opponentPointsRise(b))
        drawRecoverEffect(strips, 750, 50);
}

// The hand, leaving out the cards still sliding in or turning over. The card
// under the mouse pulses; every other slot waits at the pulse's rest scale.
void drawPlayerHand(BattleCore& b, const BattleImages& im, const std::vector<std::int32_t>& hand) {
    const int n = std::clamp<int>(b.rules.handCount, 0, kHandLimit);
    const int readable = std::min<int>(n, static_cast<int>(hand.size()));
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
            const int value = hand[i];
            const int image = isCardValue(value) ? im.cardImages[value] : -1;
            const double scale = under ? static_cast<double>(b.anims.handCardScale[i + 1]) : 1.0;
            kit::drawRotated(slot.x, slot.y, scale, 0.0, image, false);
        }
    }
}

void drawOpponentHand(const BattleCore& b, const BattleImages& im) {
    const int count = std::clamp<int>(b.opponent.handCount, 0, kHandLimit);
    for (int i = 0; i < count; ++i) {
        kit::drawRotated(b.layout.opponentHandSlots[i].x, b.layout.opponentHandSlots[i].y, 0.5, 0.0,
                         im.cardBackImage, false);
    }
}

}  // namespace

void drawBattleScreen(BattleCore& b, const BattleImages& im, const OpponentView& view,
                      const std::vector<std::int32_t>& hand) {
    kit::setFontSize(kBattleTextSize);
    drawHpBars(b, im);
    drawPlayerPortrait(b, im, view.player);
    drawOpponentPortrait(b, im, view.opponent);
    if (view.strips != nullptr) drawEffects(b, *view.strips);
    stepCardSlide(b.anims.drawAnim, b.rules.lastDrawCount, b.anims.drawCardX, b.rules.handCount,
                  b.layout.playerHandSlots, im.cardBackImage);
    drawPlayerHand(b, im, hand);
    if (b.anims.drawAnim.cardFlipping == 1) drawCardTurn(b, im, hand);
    drawOpponentHand(b, im);
    drawOperatorButtons(b, im, view.opponentStocks);
    drawAttackLine(b, im);
    drawDefenseLine(b);
    drawEqualsSigns(b);
    drawOpponentLine(b, view.twoStepDefense);
    drawActionButtons(b, im, view);
    drawStatusWords(b);
    drawBattleHint(b);
    drawTurnBanners(b, im, view);
    drawTurnBadge(b, im);
}
