// Every text of the front end's screens inside the window with a margin, and
// the lines that say what a click does.
#include <string>

#include "scenes/front_end_layout.h"
#include "scenes/front_end_steps.h"
#include "tests/front_end_fixture.h"

namespace {

// Each text of this frame: inside the window, kScreenTextMargin from every edge.
void expectTextsInside(const std::vector<kit::headless::DrawCall>& texts) {
    for (const auto& t : texts) {
        SCOPED_TRACE(t.text);
        EXPECT_GE(t.x, kScreenTextMargin);
        EXPECT_GE(t.y, kScreenTextMargin);
        EXPECT_LE(t.x + textWidth(t.text, t.fontSize), kit::kScreenWidth - kScreenTextMargin);
        EXPECT_LE(t.y + t.fontSize, kit::kScreenHeight - kScreenTextMargin);
    }
}

TEST_F(FrontEndTest, EveryTextOfTheFrontEndsScreensKeepsAMarginFromTheEdges) {
    struct Case {
        const char* what;
        SceneId scene;
        void (*prepare)(FrontEnd&);
    };
    const Case cases[] = {
        {"title", SceneTitle, [](FrontEnd&) {}},
        {"main menu", SceneMenu, [](FrontEnd&) {}},
        {"mode", SceneMode, [](FrontEnd&) {}},
        {"opponents", SceneOpponent, [](FrontEnd&) {}},
        {"deck editor", SceneDeck, [](FrontEnd&) {}},
        {"deck editor refusing", SceneDeck, [](FrontEnd& f) { f.deck.refused = true; }},
        {"a win", SceneResult, [](FrontEnd& f) { f.result.kind = ResultWin; }},
        {"a loss", SceneResult, [](FrontEnd& f) { f.result.kind = ResultLose; }},
        {"the ending roll", SceneEndRoll, [](FrontEnd&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetFrontEnd(fe);
        c.prepare(fe);
        frameWith(c.scene, 400, 300, 0);
        expectTextsInside(texts());
    }
}

TEST_F(FrontEndTest, TheEndingRollSaysAClickSpeedsItUpWhileItRolls) {
    frameWith(SceneEndRoll, 400, 300, 0);
    const auto* hint = textDrawn(kEndRollHint);
    ASSERT_NE(hint, nullptr);
    EXPECT_GT(hint->y, 500) << "at the bottom, clear of the credits' middle";
    // Once the roll has stopped a click no longer speeds anything up.
    fe.handover.endRollDone = 1;
    frameWith(SceneEndRoll, 400, 300, 0);
    EXPECT_EQ(textDrawn(kEndRollHint), nullptr);
}

// The role screen's labels keep clear of their buttons' frames (about 6 pixels
// thick on the 256-pixel pictures): 後攻(GUEST) began 8 pixels in, its first
// character on the frame.
TEST_F(FrontEndTest, TheRoleScreensLabelsKeepClearOfTheirButtonsFrames) {
    constexpr int kHalfButton = 128;
    constexpr int kFrameAndMargin = 10;
    frameWith(SceneRole, 400, 300, 0);
    const struct {
        const char* label;
        IntPoint button;
    } labels[] = {{"先攻(HOST)", kHostButton}, {"後攻(GUEST)", kGuestButton}};
    for (const auto& l : labels) {
        SCOPED_TRACE(l.label);
        const auto* text = textDrawn(l.label);
        ASSERT_NE(text, nullptr);
        EXPECT_GE(text->x, l.button.x - kHalfButton + kFrameAndMargin);
        EXPECT_LE(text->x + textWidth(text->text, text->fontSize),
                  l.button.x + kHalfButton - kFrameAndMargin);
        EXPECT_GE(text->y, l.button.y - 32);
        EXPECT_LE(text->y + text->fontSize, l.button.y + 32);
    }
}

// The sound and captions badge takes the bottom right corner (x 680..796,
// y 545..596 with its reading) on every screen; the roll's hint stood there
// and half of it went under the badge when M or C was pressed.
TEST_F(FrontEndTest, TheEndingRollsHintLeavesTheBadgesCornerFree) {
    constexpr int kBadgeLeft = 680, kBadgeTop = 545;
    frameWith(SceneEndRoll, 400, 300, 0);
    const auto* hint = textDrawn(kEndRollHint);
    ASSERT_NE(hint, nullptr);
    const bool clearLeft = hint->x + textWidth(hint->text, hint->fontSize) < kBadgeLeft;
    const bool clearAbove = hint->y + hint->fontSize < kBadgeTop;
    EXPECT_TRUE(clearLeft || clearAbove);
    for (const auto& d : kit::headless::frameDraws()) {
        if (d.kind != kit::headless::DrawCall::Kind::Fill || d.y2 < kBadgeTop) continue;
        SCOPED_TRACE("the hint's plate");
        EXPECT_LT(d.x2, kBadgeLeft);
        EXPECT_GE(d.x, kScreenTextMargin);
    }
}

}  // namespace
