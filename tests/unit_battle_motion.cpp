// The battle screen's moving pieces on the headless kit: drawn cards sliding in
// and turning over, the turn banners with the input cooldown, and the badge flip.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "battle/com_battle.h"
#include "battle/effect_strips.h"
#include "battle_view/battle_animations.h"
#include "battle_view/com_battle_view.h"
#include "core/asset_manifest.h"
#include "core/game_globals.h"
#include "core/input.h"
#include "kit/headless/headless.h"
#include "tests/battle_screen_fixture.h"
#include "tests/test_support.h"
namespace {

// Returns the first text draw whose text matches exactly, or nullptr when there is none; the
// pointer stays valid only while the vector lives.
const Draw* textDraw(const std::vector<Draw>& draws, const std::string& text) {
    for (const Draw& d : draws) {
        if (d.kind == Kind::Text && d.text == text) return &d;
    }
    return nullptr;
}

// Adds nothing to BattleScreenTest and only groups these tests under their own name.
class BattleMotionTest : public BattleScreenTest {};

// ---- drawn cards --------------------------------------------------------------------

struct HandFrame {
    std::vector<int> slideX;  // the sliding back at y 515, scale 1.0
    std::vector<Draw> turns;  // stretched card pictures
    // Counts rotated card faces at the hand row, those with a path starting "Graph/Card/No".
    int handCards = 0;
};

// Sorts one frame's draws into three groups: a rotated card back at y 515 is the sliding card, a
// stretched picture under "Graph/Card/" is a card turning over (back or face), and rotated
// numbered faces at y 515 are the hand.
HandFrame readHand(const std::vector<Draw>& draws) {
    HandFrame h;
    for (const Draw& d : draws) {
        const std::string p = pathOf(d);
        if (d.kind == Kind::Rotated && p == assets::kCardBack && d.y == 515)
            h.slideX.push_back(d.x);
        if (d.kind == Kind::Stretched && p.rfind("Graph/Card/", 0) == 0) h.turns.push_back(d);
        if (d.kind == Kind::Rotated && p.rfind("Graph/Card/No", 0) == 0 && d.y == 515)
            ++h.handCards;
    }
    return h;
}

TEST_F(BattleMotionTest, TwoCardsDrawnIntoAHandOfFiveSlideAndTurnOverOneAfterTheOther) {
    // The turn machine has added 8 and 9 to a hand of five.
    b.playerHand = {1, 2, 3, 4, 5, 8, 9};
    // The hand already holds both new cards, while the draw animation gets the two values it will
    // reveal and a count of 2 still to show.
    b.rules.handCount = 7;
    b.anims.drawAnim.drawnValues[0] = 8;
    b.anims.drawAnim.drawnValues[1] = 9;
    b.rules.lastDrawCount = 2;

    // The first slides 785 .. 620 in 12 frames over a hand of the five old cards.
    for (int f = 1; f <= 12; ++f) {
        // The hand shows only the five old cards while the first one slides.
        const HandFrame h = readHand(frame());
        // Starts at 800 and moves 15 each frame: frame 1 is at 785 and frame 12 at 620.
        ASSERT_EQ(h.slideX, (std::vector<int>{800 - 15 * f})) << f;
        EXPECT_TRUE(h.turns.empty());
        EXPECT_EQ(h.handCards, 5);
    }
    // On the 13th (x would be 605, past slot 5 at 610) it turns over there.
    HandFrame h = readHand(frame());
    // Counts the turn-over frames; the bound of 60 stops the loop if the turn never ends.
    int flipFrames = 0;
    while (!h.turns.empty()) {
        ++flipFrames;
        ASSERT_LT(flipFrames, 60);
        EXPECT_TRUE(h.slideX.empty()) << "the second card waits off-screen";
        EXPECT_EQ(h.handCards, 5);
        ASSERT_EQ(h.turns.size(), 1u);
        const Draw& t = h.turns[0];
        // x + x2 = 1220 keeps the stretched picture centred on slot 5 at 610.
        EXPECT_EQ(t.x + t.x2, 2 * 610);  // centred on slot 5
        EXPECT_EQ(t.y, 440);
        EXPECT_EQ(t.y2, 590);
        // The back is shown for 26 frames, then the face of the drawn 8.
        const std::string face = flipFrames <= 26 ? assets::kCardBack : assets::kCardFaces[8];
        EXPECT_EQ(pathOf(t), face) << flipFrames;
        if (flipFrames == 1) {
            // The first frame is inset 2 pixels from the slot's left edge at 560.
            EXPECT_EQ(t.x, 562);
        }
        h = readHand(frame());
    }
    // After 52 frames the flags are cleared and one card is still to come.
    EXPECT_EQ(flipFrames, 52);
    EXPECT_EQ(b.anims.drawAnim.hiddenAtEnd, 0);
    EXPECT_EQ(b.anims.drawAnim.revealPending, 0);
    EXPECT_EQ(b.rules.lastDrawCount, 1);

    // Then the second slides from the right edge to slot 6 at 720, over a hand
    // that now shows the first.
    std::vector<int> xs;
    // The second card passes 725 and stops, since one more step of 15 would take it to 710, past
    // slot 6 at 720.
    while (!h.slideX.empty()) {
        EXPECT_EQ(h.handCards, 6);
        EXPECT_TRUE(h.turns.empty());
        xs.push_back(h.slideX[0]);
        ASSERT_LT(xs.size(), 10u);
        h = readHand(frame());
    }
    EXPECT_EQ(xs, (std::vector<int>{785, 770, 755, 740, 725}));
    flipFrames = 0;
    while (!h.turns.empty()) {
        ++flipFrames;
        EXPECT_EQ(h.turns[0].x + h.turns[0].x2, 2 * 720);
        EXPECT_EQ(h.handCards, 6);
        const std::string face = flipFrames <= 26 ? assets::kCardBack : assets::kCardFaces[9];
        EXPECT_EQ(pathOf(h.turns[0]), face) << flipFrames;
        h = readHand(frame());
        ASSERT_LT(flipFrames, 60);
    }
    EXPECT_EQ(flipFrames, 52);
    // Once the second turn is done, all seven cards show, nothing is left to draw, and the slide
    // start is back at 800.
    EXPECT_EQ(h.handCards, 7);
    EXPECT_EQ(b.rules.lastDrawCount, 0);
    EXPECT_EQ(b.anims.drawAnim.cardFlipping, 0);
    EXPECT_EQ(b.anims.drawCardX, 800);
}

TEST_F(BattleMotionTest, OneDrawnCardSlidesToTheLastSlot) {
    b.playerHand = {1, 2, 3, 4, 5, 6};
    b.rules.handCount = 6;
    b.rules.lastDrawCount = 1;
    std::vector<int> xs;
    HandFrame h;
    for (;;) {
        h = readHand(frame());
        if (h.slideX.empty()) break;
        EXPECT_EQ(h.handCards, 5);
        xs.push_back(h.slideX[0]);
        ASSERT_LT(xs.size(), 20u);
    }
    // Slot 5 is at 610: 800 - 15 * 12 = 620 is the last drawn position.
    ASSERT_EQ(xs.size(), 12u);
    EXPECT_EQ(xs.back(), 620);
    ASSERT_EQ(h.turns.size(), 1u);
    EXPECT_EQ(h.turns[0].x, 560 + 2);
    EXPECT_EQ(h.turns[0].x2, 660 - 2);
    EXPECT_EQ(h.handCards, 5);
}

// Calls drawCardTurn directly on a 100-wide rectangle; both sides move in by 2 pixels a frame for
// 26 frames, then back out over 26.
TEST_F(BattleMotionTest, CardTurnOverTakesFiftyTwoFramesNarrowingThenWidening) {
    DrawAnim anim;
    anim.flipRect = {560, 440, 660, 590};
    anim.cardFlipping = 1;
    anim.hiddenAtEnd = 1;
    std::vector<int> insets;
    int frames = 0;
    while (anim.cardFlipping == 1 && frames < 100) {
        kit::clearScreen();
        // A face value of 7 selects kCardFaces[7] for the second half.
        drawCardTurn(anim, 0, 7, b.images.cardBackImage, b.images.cardImages);
        const auto& draws = kit::headless::frameDraws();
        ASSERT_EQ(draws.size(), 1u);
        ++frames;
        insets.push_back(draws[0].x - 560);
        EXPECT_EQ(660 - draws[0].x2, insets.back());
        EXPECT_FALSE(draws[0].transparent);
        EXPECT_EQ(pathOf(draws[0]), frames <= 26 ? assets::kCardBack : assets::kCardFaces[7]);
    }
    EXPECT_EQ(frames, 52);
    EXPECT_EQ(insets.front(), 2);
    // At 52 each side has passed the centre at 50, so x exceeds x2 by 4; the next frame goes back
    // to 50 with the face showing.
    EXPECT_EQ(insets[25], 52);  // 4 pixels inverted at the turn
    EXPECT_EQ(insets[26], 50);
    EXPECT_EQ(insets.back(), 0);
    // The end leaves the width at 0, the step back at 2 and hiddenAtEnd cleared.
    EXPECT_EQ(anim.cardFlipWidth, 0);
    EXPECT_EQ(anim.cardFlipStep, 2);
    EXPECT_EQ(anim.hiddenAtEnd, 0);

    // A face value outside 0..9 turns over an empty face instead of reading past the table.
    anim.cardFlipping = 1;
    anim.cardFlipWidth = 48;
    anim.cardFlipStep = -2;
    kit::clearScreen();
    drawCardTurn(anim, 0, 10, b.images.cardBackImage, b.images.cardImages);
    EXPECT_TRUE(kit::headless::frameDraws().empty());
    EXPECT_EQ(anim.cardFlipWidth, 46);
}

// ---- banners and the input cooldown --------------------------------------------------------

TEST_F(BattleMotionTest, ComputerBannerEndsOnItsHundredAndThirtyEighthFrame) {
    b.rules.playerTurn = 0;
    b.anims.bannerAnim.opponentBannerActive = 1;
    // Set far off so that the reset to 640 at the banner's end can be seen.
    b.anims.bannerAnim.playerBannerX = -3000;
    std::vector<int> xs;
    int frames = 0;
    while (b.anims.bannerAnim.opponentBannerActive == 1 && frames < 300) {
        // Whatever the cooldown is, each frame of the computer's banner leaves it at 140.
        b.rules.inputCooldown = -7;  // as the player's input leaves it
        const auto draws = frame();
        ++frames;
        EXPECT_EQ(b.rules.inputCooldown, 140) << frames;
        const Draw* text = textDraw(draws, "あいてのターンです");
        ASSERT_NE(text, nullptr) << frames;
        // The banner's position is the text x minus 70. "1Turn" sits 80 to the left of it, and the
        // turn image 200 to the right at y 200, quarter scale.
        xs.push_back(text->x - 70);
        EXPECT_EQ(text->y, 180);
        EXPECT_EQ(text->colour, kit::colour(200, 0, 0));
        const Draw* turn = textDraw(draws, "1Turn");
        ASSERT_NE(turn, nullptr);
        EXPECT_EQ(turn->x, xs.back() - 80);
        EXPECT_EQ(turn->colour, kit::colour(0, 0, 0));
        const auto image = withPath(draws, assets::kTurnFrames[1]);
        ASSERT_EQ(image.size(), 1u);
        EXPECT_EQ(image[0].x, xs.back() + 200);
        EXPECT_EQ(image[0].y, 200);
        EXPECT_DOUBLE_EQ(image[0].scale, 0.25);
        EXPECT_TRUE(image[0].transparent);
    }
    EXPECT_EQ(frames, 138);
    // 600 falls by 40 a frame to 240 at index 9, then by 1 a frame to 141 at index 108, then by 40
    // again: 141 - 40 * 28 = -979 at index 136 and -1019 at 137, the last frame.
    EXPECT_EQ(xs[0], 600);
    EXPECT_EQ(xs[9], 240);
    EXPECT_EQ(xs[10], 239);
    EXPECT_EQ(xs[108], 141);
    EXPECT_EQ(xs[109], 101);
    EXPECT_EQ(xs[136], -979);
    EXPECT_EQ(xs[137], -1019);
    // It reset the player's banner for the next turn.
    EXPECT_EQ(b.anims.bannerAnim.playerBannerX, 640);
    EXPECT_EQ(b.anims.bannerAnim.playerBannerSpeed, 40);
    EXPECT_EQ(b.anims.bannerAnim.playerBannerHold, 500);

    // Once it is gone the computer acts; input stays asleep for the whole turn.
    b.rules.inputCooldown = 12;
    const auto draws = frame();
    EXPECT_EQ(textDraw(draws, "あいてのターンです"), nullptr);
    EXPECT_EQ(b.rules.inputCooldown, 140);
}

TEST_F(BattleMotionTest, PlayerBannerRunsTheWholeTurnAndWaitsForTheComputersBanner) {
    b.rules.playerTurn = 1;
    // Turn 4 makes the banner read "4Turn".
    b.rules.turnNumber = 4;
    b.anims.bannerAnim.opponentBannerX = -1500;
    b.anims.bannerAnim.opponentBannerHold = 0;
    b.rules.inputCooldown = 90;

    // A computer's banner still running keeps the player's away.
    b.anims.bannerAnim.opponentBannerActive = 1;
    // The player's banner waits while the computer's banner is active and stays at 640.
    auto draws = frame();
    EXPECT_EQ(textDraw(draws, "あなたのターンだよ"), nullptr);
    EXPECT_EQ(b.anims.bannerAnim.playerBannerX, 640);
    b.anims.bannerAnim.opponentBannerActive = 0;

    std::vector<int> xs;
    for (int f = 0; f < 200; ++f) {
        draws = frame();
        const Draw* text = textDraw(draws, "あなたのターンだよ");
        ASSERT_NE(text, nullptr) << f;
        EXPECT_EQ(text->colour, kit::colour(100, 100, 255));
        xs.push_back(text->x - 70);
        ASSERT_NE(textDraw(draws, "4Turn"), nullptr);
        EXPECT_EQ(withPath(draws, assets::kTurnFrames[0]).size(), 1u);
    }
    // The same path as the computer's banner, but it never ends: index 199 is 141 - 40 * 91.
    EXPECT_EQ(xs[0], 600);
    EXPECT_EQ(xs[9], 240);
    EXPECT_EQ(xs[108], 141);
    EXPECT_EQ(xs[199], 141 - 40 * 91);     // no end: it keeps leaving
    EXPECT_EQ(b.rules.inputCooldown, 90);  // the player's turn does not touch it
    // The player's banner resets the computer's banner to 640, hold 500 and speed 40.
    EXPECT_EQ(b.anims.bannerAnim.opponentBannerX, 640);
    EXPECT_EQ(b.anims.bannerAnim.opponentBannerHold, 500);
    EXPECT_EQ(b.anims.bannerAnim.opponentBannerSpeed, 40);
}

// ---- turn badge -------------------------------------------------------------------------

TEST_F(BattleMotionTest, BadgeFlipTakesFiftyTwoFramesFromTheOutgoingToTheIncomingFace) {
    struct Case {
        std::uint8_t playerTurn;
        const char* outgoing;
        const char* incoming;
    };
    // In the player's turn the badge flips from kTurnBadges[1] to [0], and in the computer's turn
    // the other way.
    const Case cases[] = {
        {1, assets::kTurnBadges[1], assets::kTurnBadges[0]},
        {0, assets::kTurnBadges[0], assets::kTurnBadges[1]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("playerTurn " + std::to_string(c.playerTurn));
        b.rules.playerTurn = c.playerTurn;
        b.anims.drawAnim.badgeFlipping = 1;
        int frames = 0;
        while (b.anims.drawAnim.badgeFlipping == 1 && frames < 100) {
            const auto draws = frame();
            ++frames;
            const std::string face = frames <= 26 ? c.outgoing : c.incoming;
            const auto badge = withPath(draws, face);
            ASSERT_EQ(badge.size(), 1u) << frames;
            EXPECT_EQ(badge[0].kind, Kind::Stretched);
            // The inset is 2n for frame n up to 26, then 2(52 - n): 52 at frame 26, 50 at frame 27
            // and 0 at frame 52. The badge spans 15 to 115 and 50 to 100.
            const int w = frames <= 26 ? 2 * frames : 2 * (52 - frames);
            EXPECT_EQ(badge[0].x, 15 + w) << frames;
            EXPECT_EQ(badge[0].x2, 115 - w) << frames;
            EXPECT_EQ(badge[0].y, 50);
            EXPECT_EQ(badge[0].y2, 100);
            // The badge is the last thing of the frame.
            EXPECT_EQ(pathOf(draws.back()), face);
        }
        EXPECT_EQ(frames, 52);
        // After the flip the incoming badge is drawn at its full width of 15 to 115.
        const auto rest = withPath(frame(), c.incoming);
        ASSERT_EQ(rest.size(), 1u);
        EXPECT_EQ(rest[0].x, 15);
        EXPECT_EQ(rest[0].x2, 115);
    }
}

}  // namespace
