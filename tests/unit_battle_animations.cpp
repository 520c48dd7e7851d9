// The battle screen's animations on the headless kit: the effect strips, the
// portrait shakes and the hand card pulse.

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

// Empty subclass that gives this file's tests their own suite name over the battle-screen fixture.
class BattleAnimationTest : public BattleScreenTest {};

// ---- effect strips ---------------------------------------------------------------

TEST_F(BattleAnimationTest, AttackEffectShowsThirteenCellsOfFourFramesThenPausesEight) {
    EffectStrips& strips = b.strips;
    // Two passes show that the 60-frame cycle restarts the same way once the counter is back at 0.
    for (int cycle = 0; cycle < 2; ++cycle) {
        int empty = 0;
        for (int f = 0; f < 60; ++f) {
            SCOPED_TRACE("cycle " + std::to_string(cycle) + " frame " + std::to_string(f));
            // A fresh frame before each call, so frameDraws holds only this call's draw.
            kit::clearScreen();
            drawAttackEffect(strips, 750, 40);
            const auto& draws = kit::headless::frameDraws();
            // Frames 52 to 59 are the pause: 13 cells x 4 frames = 52 drawn frames out of 60.
            if (f >= 52) {
                EXPECT_TRUE(draws.empty());
                ++empty;
                continue;
            }
            ASSERT_EQ(draws.size(), 1u);
            EXPECT_EQ(pathOf(draws[0]),
                      std::string(assets::kAttackStrip) + "#" + std::to_string(f / 4));
            EXPECT_EQ(draws[0].kind, Kind::Rotated);
            EXPECT_EQ(draws[0].x, 750);
            EXPECT_EQ(draws[0].y, 40);
            // Drawn rotated at the requested point, at three times size and with transparency.
            EXPECT_DOUBLE_EQ(draws[0].scale, 3.0);
            EXPECT_TRUE(draws[0].transparent);
        }
        EXPECT_EQ(empty, 8);
        // After 60 calls the counter has wrapped back to its start.
        EXPECT_EQ(strips.attackFrame, 0);
    }
}

TEST_F(BattleAnimationTest, RecoverEffectWaitsEightSlotsThenShowsCellsZeroToSixteen) {
    std::vector<int> expected;
    // Slots 0-7 are blank (-1) and slot 8 + k shows cell k, so the 25 slots end at cell 16.
    for (int slot = 0; slot < 25; ++slot) expected.push_back(slot < 8 ? -1 : slot - 8);
    for (int slot = 0; slot < 25; ++slot) EXPECT_EQ(recoverSlotCell(slot), expected[slot]);
    // Slots outside 0..24 also give -1.
    EXPECT_EQ(recoverSlotCell(-1), -1);
    EXPECT_EQ(recoverSlotCell(25), -1);

    EffectStrips& strips = b.strips;
    for (int f = 0; f < 100; ++f) {
        kit::clearScreen();
        drawRecoverEffect(strips, 50, 390);
        const auto& draws = kit::headless::frameDraws();
        // Four frames per slot, so 100 frames cover all 25 slots; frame 37 is slot 9, cell 1.
        const int cell = expected[f / 4];
        if (cell < 0) {
            EXPECT_TRUE(draws.empty()) << "frame " << f;
            continue;
        }
        ASSERT_EQ(draws.size(), 1u) << "frame " << f;
        EXPECT_EQ(pathOf(draws[0]),
                  std::string(assets::kRecoverStrip) + "#" + std::to_string(cell));
        EXPECT_DOUBLE_EQ(draws[0].scale, 1.3);
        EXPECT_TRUE(draws[0].transparent);
    }
    // After exactly 100 frames the counter is back at 0.
    EXPECT_EQ(strips.recoverFrame, 0);
}

TEST_F(BattleAnimationTest, EffectsShareTheirCounterAndCarryOnAcrossBattles) {
    // The hit on the computer and the player's heal play in the same frame.
    b.rules.opponentHitFlag = 1;
    b.rules.recoverMode = 1;
    // 58 lies inside the attack pause, so no attack cell is drawn this frame; 40 is slot 10, which
    // is cell 2 of the recover strip.
    b.strips.attackFrame = 58;
    b.strips.recoverFrame = 40;
    auto draws = frame();
    EXPECT_TRUE(withPath(draws, std::string(assets::kAttackStrip) + "#14").empty());
    ASSERT_EQ(withPath(draws, std::string(assets::kRecoverStrip) + "#2").size(), 1u);
    // Each strip's counter moves by one per draw.
    EXPECT_EQ(b.strips.attackFrame, 59);
    EXPECT_EQ(b.strips.recoverFrame, 41);

    // Both attack uses at once advance the one counter twice.
    b.rules.recoverMode = 0;
    // With both hit flags set, the attack strip is drawn twice in one frame. The call at 59 ends
    // the pause and wraps to 0, and the next draws cell 0 and leaves 1.
    b.rules.playerHitFlag = 1;
    draws = frame();
    EXPECT_EQ(b.strips.attackFrame, 1);
    const auto cell0 = withPath(draws, std::string(assets::kAttackStrip) + "#0");
    ASSERT_EQ(cell0.size(), 1u);
    EXPECT_EQ(cell0[0].x, 50);
    EXPECT_EQ(cell0[0].y, 380);

    // A new battle does not restart them.
    comBattleReset(b);
    // comBattleReset leaves the strip counters alone, so a new battle resumes mid-animation.
    EXPECT_EQ(b.strips.attackFrame, 1);
    EXPECT_EQ(b.strips.recoverFrame, 41);
}

// ---- portrait shakes --------------------------------------------------------------

TEST_F(BattleAnimationTest, ShakeRunsEightFrameCyclesAroundTheRestPoint) {
    std::int32_t x = 0, step = 3;
    std::vector<int> seen;
    // Each call moves x by step and returns it, and the step flips two steps from rest. This gives
    // the period-8 sequence 3, 6, 3, 0, -3, -6, -3, 0.
    for (int f = 0; f < 9; ++f) seen.push_back(stepShake(x, step, 0));
    EXPECT_EQ(seen, (std::vector<int>{3, 6, 3, 0, -3, -6, -3, 0, 3}));

    x = 700;
    step = 3;
    seen.clear();
    for (int f = 0; f < 8; ++f) seen.push_back(stepShake(x, step, 700));
    // The rest point is an offset: the same swing happens around 700.
    EXPECT_EQ(seen, (std::vector<int>{703, 706, 703, 700, 697, 694, 697, 700}));
}

TEST_F(BattleAnimationTest, PortraitShakePausesAtRestAndGoesOnFromItsStoredOffset) {
    const std::string hit = assets::kHeroPoses[1];
    const std::string rest = assets::kHeroPoses[0];
    b.rules.playerHitFlag = 1;
    std::vector<int> xs;
    for (int f = 0; f < 2; ++f) {
        const auto poses = withPath(frame(), hit);
        ASSERT_EQ(poses.size(), 1u);
        EXPECT_EQ(poses[0].y, 340);
        xs.push_back(poses[0].x);
    }
    // Two hit frames move the hero portrait right by 3, then 6.
    EXPECT_EQ(xs, (std::vector<int>{3, 6}));

    // Clearing the flag draws the rest pose at its rest x while heroShakeX keeps 6, so the shake
    // is only paused.
    b.rules.playerHitFlag = 0;
    auto draws = frame();
    EXPECT_TRUE(withPath(draws, hit).empty());
    ASSERT_EQ(withPath(draws, rest).size(), 1u);
    EXPECT_EQ(withPath(draws, rest)[0].x, 0);
    EXPECT_EQ(withPath(draws, rest)[0].y, 340);
    EXPECT_EQ(b.anims.heroShakeX, 6);

    b.rules.playerHitFlag = 1;
    // From the stored 6 the sequence goes on to 3.
    EXPECT_EQ(withPath(frame(), hit)[0].x, 3);

    // The computer's portrait shakes with its frame around (700, 0).
    b.rules.playerHitFlag = 0;
    b.rules.opponentHitFlag = 1;
    // Step 3 starts the computer's shake rising, so its pose lands at 700 + 3.
    b.anims.shakeStep = 3;
    draws = frame();
    const auto pose = withPath(draws, assets::kOpponentPoses[1]);
    const auto frameImage = withPath(draws, assets::kPortraitFrame);
    ASSERT_EQ(pose.size(), 1u);
    ASSERT_FALSE(frameImage.empty());
    EXPECT_EQ(pose[0].x, 703);
    // Only the last portrait-frame draw is checked; it follows the pose to x 703 at y 0.
    EXPECT_EQ(frameImage.back().x, 703);
    EXPECT_EQ(frameImage.back().y, 0);
}

// ---- hand card pulse -----------------------------------------------------------------

double handScale(const std::vector<Draw>& draws, int slotX) {
    for (const Draw& d : draws) {
        if (d.kind == Kind::Rotated && d.x == slotX && d.y == 515 &&
            pathOf(d).rfind("Graph/Card/No", 0) == 0) {
            return d.scale;
        }
    }
    return -1.0;
}

TEST_F(BattleAnimationTest, PulseSwingsInSinglePrecisionWithASixtyFourFramePeriod) {
    // The mouse sits on slot 0's centre for the whole run.
    input.mouseX = 60;
    input.mouseY = 515;
    std::vector<double> scales;
    for (int f = 0; f < 130; ++f) scales.push_back(handScale(frame(), 60));
    // Entering at rest (1.2f), the first step goes up: 1.2f is not above 1.2f.
    EXPECT_FLOAT_EQ(static_cast<float>(scales[0]), 1.21f);
    EXPECT_FLOAT_EQ(static_cast<float>(scales[1]), 1.2f);
    double low = 10, high = 0;
    for (int f = 0; f < 130; ++f) {
        low = std::min(low, scales[f]);
        high = std::max(high, scales[f]);
        if (f > 0) {
            // Every frame moves the scale by exactly 0.01, within float rounding.
            EXPECT_NEAR(std::abs(scales[f] - scales[f - 1]), 0.01, 1e-5) << f;
        }
        // From 0.89 to 1.21 takes 32 steps each way, so the swing repeats every 64 frames.
        if (f + 64 < 130) {
            EXPECT_EQ(scales[f], scales[f + 64]) << f;
        }
    }
    EXPECT_NEAR(low, 0.89, 1e-5);
    EXPECT_NEAR(high, 1.21, 1e-5);
    // Index 0 holds the same value as slot 0's entry at index 1.
    EXPECT_FLOAT_EQ(b.anims.handCardScale[0], b.anims.handCardScale[1]);
}

TEST_F(BattleAnimationTest, PulseKeepsItsDirectionAcrossCardsAndDropsAtOnceWhenTheMouseLeaves) {
    input.mouseX = 60;
    input.mouseY = 515;
    for (int f = 0; f < 3; ++f) frame();  // 1.21, 1.20, 1.19: now going down
    EXPECT_NEAR(b.anims.handCardScale[1], 1.19f, 1e-5);

    // x 170 is slot 1's centre (60 + 110).
    input.mouseX = 170;
    auto draws = frame();
    // The card left behind is back at 1.0 and its slot at rest.
    EXPECT_DOUBLE_EQ(handScale(draws, 60), 1.0);
    EXPECT_FLOAT_EQ(b.anims.handCardScale[1], 1.2f);
    // The new card starts down from rest, not up.
    EXPECT_NEAR(handScale(draws, 170), 1.19, 1e-5);
    // Index 0 now follows the new slot's entry at index 2.
    EXPECT_FLOAT_EQ(b.anims.handCardScale[0], b.anims.handCardScale[2]);

    // (400, 300) is over no hand card, so every slot drops to 1.0 at once and every stored value
    // returns to its rest of 1.2f.
    input.mouseX = 400;
    input.mouseY = 300;
    draws = frame();
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(handScale(draws, 60 + 110 * i), 1.0) << i;
    for (int i = 1; i <= 5; ++i) EXPECT_FLOAT_EQ(b.anims.handCardScale[i], 1.2f) << i;
}

TEST_F(BattleAnimationTest, HandHitBoxIsStrict) {
    // The right edge of slot 0 (60 + 50) is outside it.
    input.mouseX = 110;
    input.mouseY = 515;
    EXPECT_DOUBLE_EQ(handScale(frame(), 60), 1.0);
    input.mouseX = 109;
    EXPECT_NEAR(handScale(frame(), 60), 1.21, 1e-5);
    // The box also ends strictly 75 pixels above the centre, so y 440 is outside.
    input.mouseY = 515 - 75;
    EXPECT_DOUBLE_EQ(handScale(frame(), 60), 1.0);
}

}  // namespace
