// Hit tests and the click rules every screen relies on.
#include <gtest/gtest.h>

#include "core/input.h"
#include "kit/headless/headless.h"

namespace {

struct HitCase {
    const char* name;
    bool (*test)(int, int, int, int);
    int halfW, halfH;
};

const HitCase kHitTests[] = {
    {"hit256x64", hit256x64, 128, 32}, {"hit300x64", hit300x64, 150, 32},
    {"hit150x64", hit150x64, 75, 32},  {"hit100x150", hit100x150, 50, 75},
    {"hit50x50", hit50x50, 25, 25},    {"hit50x100", hit50x100, 25, 50},
};

TEST(HitTests, EdgesAreOutsideAndOnePixelInIsInside) {
    const int cx = 400, cy = 300;
    for (const HitCase& h : kHitTests) {
        SCOPED_TRACE(h.name);
        EXPECT_TRUE(h.test(cx, cy, cx, cy));
        // On each edge: outside. One pixel inside each edge: inside.
        EXPECT_FALSE(h.test(cx, cy, cx - h.halfW, cy));
        EXPECT_FALSE(h.test(cx, cy, cx + h.halfW, cy));
        EXPECT_FALSE(h.test(cx, cy, cx, cy - h.halfH));
        EXPECT_FALSE(h.test(cx, cy, cx, cy + h.halfH));
        EXPECT_TRUE(h.test(cx, cy, cx - h.halfW + 1, cy));
        EXPECT_TRUE(h.test(cx, cy, cx + h.halfW - 1, cy));
        EXPECT_TRUE(h.test(cx, cy, cx, cy - h.halfH + 1));
        EXPECT_TRUE(h.test(cx, cy, cx, cy + h.halfH - 1));
        // Corners just inside, and inside on one axis only.
        EXPECT_TRUE(h.test(cx, cy, cx + h.halfW - 1, cy + h.halfH - 1));
        EXPECT_FALSE(h.test(cx, cy, cx + h.halfW - 1, cy + h.halfH));
        EXPECT_FALSE(h.test(cx, cy, cx + h.halfW, cy + h.halfH - 1));
    }
}

class ClickRules : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::headless::resetAll();
        input = InputSnapshot{};
    }
    // One front-end update: the prologue, then the click tests the screen makes.
    void frame(int buttons) {
        kit::headless::setButtons(buttons);
        refreshInput();
    }
};

TEST_F(ClickRules, AHeldButtonIsOneClick) {
    frame(kit::kMouseLeft);
    EXPECT_TRUE(leftClicked());
    EXPECT_TRUE(leftClicked()) << "every test of one frame sees the same edge";
    frame(kit::kMouseLeft);
    EXPECT_FALSE(leftClicked());
    frame(kit::kMouseLeft);
    EXPECT_FALSE(leftClicked());
    frame(0);
    EXPECT_FALSE(leftClicked());
    frame(kit::kMouseLeft);
    EXPECT_TRUE(leftClicked());
}

TEST_F(ClickRules, TheOtherButtonWhileOneIsHeldIsAPressOfThatOneOnly) {
    frame(kit::kMouseLeft);
    EXPECT_TRUE(leftClicked());
    frame(kit::kMouseLeft | kit::kMouseRight);
    EXPECT_TRUE(rightClicked());
    EXPECT_FALSE(leftClicked()) << "one press, one act";
    frame(kit::kMouseRight);  // the left one let go: a release is no click
    EXPECT_FALSE(rightClicked());
    EXPECT_FALSE(leftClicked());
}

TEST_F(ClickRules, AClickActsWhereTheButtonWentDown) {
    kit::headless::setMouse(100, 120);
    kit::headless::setButtons(kit::kMouseLeft);
    kit::headless::setMouse(500, 520);  // moved on within the same frame
    refreshInput();
    EXPECT_TRUE(leftClicked());
    EXPECT_EQ(input.clickX, 100);
    EXPECT_EQ(input.clickY, 120);
    EXPECT_EQ(input.mouseX, 100) << "the frame's hit tests see the press's place";
}

TEST_F(ClickRules, AQuickTapIsAPressWhereItWentDown) {
    kit::headless::setMouse(60, 515);
    kit::headless::setButtons(kit::kMouseLeft);
    kit::headless::setButtons(0);
    kit::headless::setMouse(700, 100);
    refreshInput();
    EXPECT_TRUE(leftClicked());
    EXPECT_EQ(input.clickX, 60);
    EXPECT_EQ(input.clickY, 515);
}

TEST_F(ClickRules, PressesMadeWhileTheGameStoodStillActOneAFrameInOrder) {
    // Three clicks of the left button while one frame is on the screen (a clip
    // holds the game), a right press among them.
    const int at[][3] = {{kit::kMouseLeft, 10, 20},
                         {kit::kMouseRight, 30, 40},
                         {kit::kMouseLeft, 50, 60},
                         {kit::kMouseLeft, 70, 80}};
    for (const auto& p : at) {
        kit::headless::setMouse(p[1], p[2]);
        kit::headless::setButtons(p[0]);
        kit::headless::setButtons(0);
    }
    refreshInput();
    EXPECT_TRUE(leftClicked());
    EXPECT_TRUE(rightClicked()) << "the other button's press acts with it";
    int x = 0, y = 0;
    ASSERT_TRUE(leftPressAt(x, y));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(input.clickX, 10);
    for (int k : {2, 3}) {
        refreshInput();
        EXPECT_TRUE(leftClicked());
        EXPECT_FALSE(rightClicked());
        EXPECT_EQ(input.clickX, at[k][1]) << "the next left press, in order";
        EXPECT_EQ(input.clickY, at[k][2]);
    }
    refreshInput();
    EXPECT_FALSE(leftClicked()) << "every press acts once";
    EXPECT_FALSE(rightClicked());
}

TEST_F(ClickRules, APressMadeBeforeAScreenShowedNeverReachesIt) {
    screenChanged();  // this frame still shows the old screen, the next present the new
    kit::headless::setButtons(kit::kMouseLeft);
    kit::headless::setButtons(0);
    kit::present();  // the old screen's last frame
    kit::headless::setButtons(kit::kMouseLeft);
    kit::headless::setButtons(0);
    refreshInput();
    EXPECT_FALSE(leftClicked()) << "made while the old screen was showing";
    kit::present();  // the new screen's first frame
    kit::headless::setButtons(kit::kMouseRight);
    kit::headless::setButtons(0);
    refreshInput();
    EXPECT_TRUE(rightClicked());
}

TEST_F(ClickRules, AReleaseAndPressBetweenClickTestsIsUnseen) {
    frame(kit::kMouseLeft);
    EXPECT_TRUE(leftClicked());
    // Two frames in which the screen makes no click test (an iris opening).
    frame(0);
    frame(kit::kMouseLeft);
    // The next test compares the live word with the last one read: equal.
    frame(kit::kMouseLeft);
    EXPECT_FALSE(leftClicked());
}

TEST_F(ClickRules, AHeldButtonAcrossAScreenChangeIsNoClick) {
    frame(kit::kMouseLeft);
    ASSERT_TRUE(leftClicked());
    frame(kit::kMouseLeft);  // the new screen's first update
    EXPECT_FALSE(leftClicked());
    EXPECT_FALSE(rightClicked());
}

TEST_F(ClickRules, MousePositionIsReadOncePerUpdate) {
    kit::headless::setMouse(123, 456);
    refreshInput();
    kit::headless::setMouse(10, 20);
    EXPECT_EQ(input.mouseX, 123);
    EXPECT_EQ(input.mouseY, 456);
    refreshInput();
    EXPECT_EQ(input.mouseX, 10);
    EXPECT_EQ(input.mouseY, 20);
}

}  // namespace
