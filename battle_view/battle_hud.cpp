#include "battle_view/battle_hud.h"

#include <algorithm>

#include "battle_view/battle_animations.h"
#include "core/input.h"
#include "core/ruby.h"

namespace {

const kit::Colour kBlack = kit::colour(0, 0, 0);
const kit::Colour kWhite = kit::colour(255, 255, 255);
const kit::Colour kDrawWordColour = kit::colour(180, 200, 0);
const kit::Colour kRecoverWordColour = kit::colour(0, 255, 50);

// The opponent's operator row, no hover images: right of the turn badge
// (x 15..115) and left of the opponent's cards (from x 465), under its bar.
constexpr int kOpponentOperatorX = 160;
constexpr int kOpponentOperatorGap = 80;
constexpr int kOpponentOperatorY = 70;

constexpr int kSpentBrightness = 90;

// The hit-point numbers sit inside their bar's window (y 4..27 of the 32-pixel
// bar, between the frame's edges) with a few pixels to spare, above and below.
constexpr int kHpNumberSize = 24;
constexpr int kHpNumberDrop = 3;  // from the bar's top to the text's top
constexpr int kPlayerHpNumberX = 433;
constexpr int kOpponentHpNumberX = 333;

// A count beside its operator picture keeps this gap from the picture's edge.
constexpr int kOperatorCountGap = 4;

constexpr int kLifeLow = 11;   // below: the warning bar
constexpr int kLifeHigh = 39;  // above: the warning bar, 50 loses too

bool underMouse(const ScreenPoint& c, int halfW, int halfH) {
    return hitBox(c.x, c.y, halfW, halfH, input.mouseX, input.mouseY);
}

// A button: its picture, and over it the animated one while hovered.
void drawHoverButton(const ScreenPoint& c, int image, int hoverImage, int halfW, int halfH,
                     double scale) {
    kit::drawRotated(c.x, c.y, scale, 0.0, image, false);
    if (underMouse(c, halfW, halfH)) {
        // Started every frame the mouse stays; the kit does not restart it.
        kit::playAnimation(hoverImage);
        kit::drawRotated(c.x, c.y, scale, 0.0, hoverImage, false);
    }
}

// An operator with no use left looks unavailable: its picture dimmed to grey.
void drawOperatorPicture(int x, int y, double scale, int image, bool spent) {
    if (spent) kit::setBrightness(kSpentBrightness, kSpentBrightness, kSpentBrightness);
    kit::drawRotated(x, y, scale, 0.0, image, false);
    if (spent) kit::setBrightness(255, 255, 255);
}

}  // namespace

int lifeImageFor(int hp, const std::int32_t (&lifeImages)[2]) {
    return hp >= kLifeLow && hp <= kLifeHigh ? lifeImages[0] : lifeImages[1];
}

void drawHpBars(const BattleCore& b, const BattleImages& im) {
    const HpBar& bar = b.anims.hpBar;
    kit::drawImage(bar.playerBarLeft, bar.playerBarTop, im.hpBackImage, false);
    kit::drawImage(0, bar.opponentBarTop, im.hpBackImage, false);
    kit::drawStretched(bar.playerBarLeft, bar.playerBarTop, bar.playerBarEnd, bar.playerBarBottom,
                       lifeImageFor(b.rules.playerHp, im.lifeImages), false);
    kit::drawStretched(bar.opponentBarEnd, bar.opponentBarTop, bar.opponentBarRight,
                       bar.opponentBarBottom, lifeImageFor(b.rules.opponentHp, im.lifeImages),
                       false);
    kit::drawImage(bar.playerBarLeft, bar.playerBarTop, im.hpFrameImage, true);
    kit::drawImage(0, bar.opponentBarTop, im.hpFrameImage, true);
    const int sizeBelow = kit::fontSize();
    kit::setFontSize(kHpNumberSize);
    kit::drawNumber(kPlayerHpNumberX, bar.playerBarTop + kHpNumberDrop, b.rules.playerHp, kBlack);
    kit::drawNumber(kOpponentHpNumberX, bar.opponentBarTop + kHpNumberDrop, b.rules.opponentHp,
                    kBlack);
    kit::setFontSize(sizeBelow);
}

void drawOperatorButtons(const BattleCore& b, const BattleImages& im,
                         const std::int32_t* opponentStocks) {
    for (int k = 0; k < kOperatorCount; ++k) {
        const ScreenPoint& c = b.layout.operatorButtons[k];
        const int picture = b.rules.operators[k].code - kCodePlus;
        const int image =
            picture >= 0 && picture < kOperatorCount ? im.operatorImages[picture] : -1;
        const bool spent = b.rules.operatorStockDraft[k] <= 0;
        drawOperatorPicture(c.x, c.y, 0.5, image, spent);
        kit::drawNumber(c.x + 25 + kOperatorCountGap, c.y - 10, b.rules.operatorStockDraft[k],
                        kWhite);
        if (underMouse(c, 25, 25)) {
            kit::playAnimation(im.operatorAnimImages[k]);
            drawOperatorPicture(c.x, c.y, 0.5, im.operatorAnimImages[k], spent);
        }
        if (opponentStocks != nullptr) {
            const int x = kOpponentOperatorX + kOpponentOperatorGap * k;
            drawOperatorPicture(x, kOpponentOperatorY, 0.4, im.operatorImages[k],
                                opponentStocks[k] <= 0);
            kit::drawNumber(x + 25, kOpponentOperatorY - 10, opponentStocks[k], kWhite);
        }
    }
}

void drawActionButtons(const BattleCore& b, const BattleImages& im, const OpponentView& view) {
    drawHoverButton(b.layout.decideButton, im.decideImages[0], im.decideImages[1], 75, 32, 1.0);
    kit::drawText(b.layout.decideButton.x - 52, b.layout.decideButton.y - 23, "決 定",
                  kit::colour(255, 0, 0));

    const std::int32_t(&sw)[2] =
        b.rules.recoverMode == 1 ? im.recoverButtonImages : im.attackButtonImages;
    drawHoverButton(b.layout.recoverButton, sw[0], sw[1], 25, 50, 1.0);
    // Red with none left, yellow with one, blue with both.
    if (view.showRecoverCount) {
        const int tint = std::clamp<int>(b.rules.playerRecoverUses, 0, 2);
        kit::drawNumber(b.layout.recoverButton.x - 13, b.layout.recoverButton.y + 5,
                        b.rules.playerRecoverUses, im.colours[tint]);
    }

    drawHoverButton(b.layout.drawButton, im.drawButtonImages[0], im.drawButtonImages[1], 25, 50,
                    1.0);
}

namespace {

// The player's modes are tags on the top edge of the player's line, left to
// right, each on a dark plate: inside the line they would cover its numbers.
constexpr int kTagLeft = 24;
constexpr int kTagTop = 246;
constexpr int kTagSize = 22;
constexpr int kTagPad = 5;
constexpr int kTagGap = 10;
constexpr kit::Colour kTagPlate = kit::colour(20, 16, 40);

constexpr int kTagRubySize = 10;

// Draws one tag at x, its reading (if it has one) on the plate over it;
// returns where the next one starts.
int drawModeTag(int x, const char* word, int chars, kit::Colour c) {
    const int width = chars * kTagSize;
    kit::fillRect(x - kTagPad, kTagTop - 2 - kTagRubySize - 2, x + width + kTagPad,
                  kTagTop + kTagSize + 3, kTagPlate, 230);
    drawRubyText(x, kTagTop, word, c, kTagRubySize);
    return x + width + kTagPad * 2 + kTagGap;
}

}  // namespace

void drawStatusWords(const BattleCore& b) {
    const int sizeBelow = kit::fontSize();
    kit::setFontSize(kTagSize);
    int x = kTagLeft;
    if (b.rules.recoverMode == 1) x = drawModeTag(x, "{回復|かいふく}", 2, kRecoverWordColour);
    if (b.rules.drawReturnPhase != DrawReturnNone) drawModeTag(x, "ドロー", 3, kDrawWordColour);
    kit::setFontSize(sizeBelow);
    if (b.rules.opponentRecovering == 1)
        drawRubyText(710, 100, "{回復|かいふく}", kRecoverWordColour);
}

void drawTurnBanners(BattleCore& b, const BattleImages& im, const OpponentView& view) {
    BannerAnim& a = b.anims.bannerAnim;
    if (b.rules.playerTurn == 1) {
        if (a.opponentBannerActive != 0) return;
        const int x = stepBanner(a.playerBannerX, a.playerBannerSpeed, a.playerBannerHold);
        drawBanner(x, im.turnFrameImages[0], view.playerBanner, kit::colour(100, 100, 255),
                   b.rules.turnNumber);
        restartBanner(a.opponentBannerX, a.opponentBannerSpeed, a.opponentBannerHold);
        return;
    }
    // The player's attack input stays asleep until the player's banner has
    // slid in and held.
    if (view.holdInputCooldown) b.rules.inputCooldown = b.rules.inputCooldownReload;
    if (a.opponentBannerActive != 1) return;
    const int x = stepBanner(a.opponentBannerX, a.opponentBannerSpeed, a.opponentBannerHold);
    drawBanner(x, im.turnFrameImages[1], view.opponentBanner, kit::colour(200, 0, 0),
               b.rules.turnNumber);
    restartBanner(a.playerBannerX, a.playerBannerSpeed, a.playerBannerHold);
    // The turn machine lets the opponent act once its banner is off the screen.
    if (a.opponentBannerX < kBannerGoneX) a.opponentBannerActive = 0;
}

void drawTurnBadge(BattleCore& b, const BattleImages& im) {
    const bool playerTurn = b.rules.playerTurn == 1;
    const int current = im.turnBadgeImages[playerTurn ? 0 : 1];
    const int previous = im.turnBadgeImages[playerTurn ? 1 : 0];
    DrawAnim& a = b.anims.drawAnim;
    if (a.badgeFlipping == 1) {
        drawFlip(b.layout.exprPanel.badgeRect, a.badgeFlipWidth, a.badgeFlipStep, a.badgeFlipping,
                 previous, current);
        return;
    }
    const ScreenRect& r = b.layout.exprPanel.badgeRect;
    kit::drawStretched(r.left, r.top, r.right, r.bottom, current, false);
}
