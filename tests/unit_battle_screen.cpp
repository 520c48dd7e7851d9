// The shared battle screen drawn with another battle kind's description: who
// is pictured in which corner, the banner texts, the recoveries-left count and
// the input's sleep through the opponent's turn all come from the view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle_view/battle_screen.h"
#include "core/asset_manifest.h"
#include "tests/battle_screen_fixture.h"

namespace {

class BattleScreenViewTest : public BattleScreenTest {
  protected:
    // The pictures swapped: the player framed as rival type 3, the opponent as the hero.
    OpponentView swappedView() {
        OpponentView v;
        for (int k = 0; k < kPosesPerCharacter; ++k) {
            v.player.poses[k] = b.images.opponentImages[2 * kPosesPerCharacter + k];
            v.opponent.poses[k] = b.images.heroImages[k];
        }
        v.player.framed = true;
        v.showRecoverCount = false;
        v.holdInputCooldown = false;
        v.playerBanner = "P";
        v.opponentBanner = "O";
        v.strips = &strips;
        return v;
    }
    std::vector<Draw> frameWith(const OpponentView& v) {
        kit::clearScreen();
        drawBattleScreen(b, b.images, v, b.rules.playerHand);
        return kit::headless::frameDraws();
    }
    EffectStrips strips;
};

TEST_F(BattleScreenViewTest, CornersTakeTheirPicturesAndFrameFromTheView) {
    for (const bool hit : {false, true}) {
        SCOPED_TRACE(hit ? "player hit" : "at rest");
        fresh();
        b.playerHitFlag = hit ? 1 : 0;
        const auto draws = frameWith(swappedView());
        // The player's corner: the rival's pose with the frame over it.
        const auto rival = withPath(draws, assets::kOpponentPoses[2 * 3 + (hit ? 1 : 0)]);
        ASSERT_EQ(rival.size(), 1u);
        EXPECT_EQ(rival[0].y, 340);
        const auto frames = withPath(draws, assets::kPortraitFrame);
        ASSERT_EQ(frames.size(), 1u) << "only the player's corner is framed";
        EXPECT_EQ(frames[0].x, rival[0].x) << "the frame shakes with its picture";
        EXPECT_EQ(frames[0].y, 340);
        // The opponent's corner: the hero, unframed, top right.
        const auto hero = withPath(draws, assets::kHeroPoses[0]);
        ASSERT_EQ(hero.size(), 1u);
        EXPECT_EQ(hero[0].x, 700);
        EXPECT_EQ(hero[0].y, 0);
    }
}

TEST_F(BattleScreenViewTest, CountBannersAndInputHoldFollowTheView) {
    struct Case {
        bool computerView;
        bool countShown;
        bool inputHeld;
        const char* opponentBanner;
    };
    const Case cases[] = {{true, true, true, "あいてのターンです"}, {false, false, false, "O"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.computerView ? "computer battle" : "swapped view");
        fresh();
        b.rules.playerTurn = 0;
        b.anims.bannerAnim.opponentBannerActive = 1;
        b.rules.inputCooldown = -1;
        OpponentView v = swappedView();
        if (c.computerView) {
            v = OpponentView{};
            v.strips = &strips;
        }
        const auto draws = frameWith(v);
        EXPECT_EQ(textAt(draws, 657, 255) != nullptr, c.countShown);
        EXPECT_EQ(b.rules.inputCooldown, c.inputHeld ? b.rules.inputCooldownReload : -1);
        bool banner = false;
        for (const Draw& d : draws)
            banner = banner || (d.kind == Kind::Text && d.text == c.opponentBanner);
        EXPECT_TRUE(banner);
    }
}

}  // namespace
