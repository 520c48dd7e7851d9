// Every text of the front end's screens inside the window with a margin, and
// the lines that say what a click does.
#include <string>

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

}  // namespace
