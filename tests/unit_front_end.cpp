// The front-end screens on a headless kit: the iris, the floating character,
// the title's animation, the click latches of every screen, the fades, the
// outcome test, the result screen's voice lines and the ending roll.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/asset_manifest.h"
#include "app/game_context.h"
#include "app/input.h"
#include "app/sound.h"
#include "app/trace.h"
#include "kit/kit_headless.h"
#include "scenes/deck_editor.h"
#include "scenes/front_end.h"
#include "tests/test_support.h"

namespace {

// Returns only the opening of a PNG file: the fixed signature, the header chunk's length and name,
// then width and height. No pixel data follows.
std::string pngHeader(int width, int height) {
    std::string h = "\x89PNG\r\n\x1a\n";
    // The explicit length 4 keeps the leading zero bytes, which construction from a plain C string
    // would stop at.
    h += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (int v : {width, height}) {
        // Shifts of 24, 16, 8 and 0 write each value most significant byte first, so 800 becomes
        // the bytes 0, 0, 3, 32.
        for (int shift = 24; shift >= 0; shift -= 8) h += static_cast<char>((v >> shift) & 255);
    }
    return h;
}

// Runs the front-end scenes against the headless kit. It keeps a suite-wide directory of stub
// pictures, gives each test a fresh GameContext and reset globals, and collects event lines
// through a trace sink. Its helpers run frames the way the dispatcher does and query the current
// frame's draws.
class FrontEndTest : public ::testing::Test {
protected:
    // Runs once per suite, writing a stub 800×600 picture into a temporary directory for every
    // asset path the front end loads.
    static void SetUpTestSuite() {
        dataDir() = makeTempDir("front-end");
        auto put = [](const char* path) { writeFile(dataDir() + "/" + path, pngHeader(800, 600)); };
        for (const char* p : assets::kFrontPictures) put(p);
        for (const char* p : assets::kMenuButtons) put(p);
        for (const char* p : {assets::kEndRoll, assets::kTitleShot, assets::kIris}) put(p);
        for (const char* p : assets::kCardFaces) put(p);
        for (const char* p : assets::kEnterButton) put(p);
        for (const char* p : assets::kResetButton) put(p);
    }

    void SetUp() override {
        previousDir_ = std::filesystem::current_path();
        // Relative asset paths now resolve against the stub directory; TearDown restores the old
        // working directory.
        std::filesystem::current_path(dataDir());
        kit::headless::resetAll();
        input = InputSnapshot{};
        currentMusic = -1;
        // Gives every music track a distinct value, 1000 plus its index, before the scenes load.
        for (int i = 0; i < assets::kMusicCount; ++i) musicTracks[i] = 1000 + i;
        useEditedDeck = 0;
        selectedOpponent = 0;
        deckEditor = DeckEditor{};
        // Loads the editor and the front end, then resets the front end, so each test starts from
        // the state resetFrontEnd leaves.
        loadDeckEditor();
        loadFrontEnd(g);
        resetFrontEnd(g);
        // Each traced line is appended to trace for traced() and tracedFrames() to parse.
        setTraceSink([this](const std::string& line) { trace.push_back(line); });
    }

    void TearDown() override {
        // The sink captures this, so it is removed before the fixture and its trace vector are
        // destroyed.
        setTraceSink(nullptr);
        // Tracks go back to -1 and the headless kit is cleared so no handle, key or draw carries
        // into the next test.
        for (int& t : musicTracks) t = -1;
        currentMusic = -1;
        kit::headless::resetAll();
        std::filesystem::current_path(previousDir_);
    }

    // One frame of a front-end scene as the dispatcher runs it.
    SceneId frame(SceneId scene) {
        kit::clearScreen();
        drawFrontEnd(g, scene);
        const SceneId next = updateFrontEnd(g, scene);
        kit::present();
        return next;
    }

    // Runs frames with the mouse at (x, y) and these buttons held.
    SceneId frameWith(SceneId scene, int x, int y, int buttons) {
        kit::headless::setMouse(x, y);
        kit::headless::setButtons(buttons);
        return frame(scene);
    }

    // A press in one frame; the release comes with the next frameWith.
    SceneId click(SceneId scene, int x, int y, int buttons = kit::kMouseLeft) {
        const SceneId next = frameWith(scene, x, y, buttons);
        // Only the buttons are released here. The press frame's scene is returned, and the release
        // takes effect in whatever frame runs next.
        kit::headless::setButtons(0);
        return next;
    }

    // The values of one numeric field over the trace lines of an event.
    std::vector<long long> traced(const std::string& event, const std::string& key) const {
        std::vector<long long> out;
        for (const std::string& line : trace) {
            // A line belongs to the event when its "e" field matches; the named field is then read
            // as an integer, in trace order.
            if (jsonText(line, "e") == event) out.push_back(jsonInt(line, key));
        }
        return out;
    }

    // The frames of an event's trace lines.
    std::vector<long long> tracedFrames(const std::string& event) const {
        std::vector<long long> out;
        for (const std::string& line : trace) {
            // The "f" field is compared in tests with counts from kit::presentedFrames().
            if (jsonText(line, "e") == event) out.push_back(jsonInt(line, "f"));
        }
        return out;
    }

    // This frame's draws of the picture loaded from path.
    std::vector<kit::headless::DrawCall> drawsOf(const char* path) const {
        std::vector<kit::headless::DrawCall> out;
        for (const auto& d : kit::headless::frameDraws()) {
            if (d.kind != kit::headless::DrawCall::Kind::Text &&
                kit::headless::handlePath(d.handle) == path) {
                out.push_back(d);
            }
        }
        return out;
    }

    // This frame's texts, in drawing order.
    std::vector<kit::headless::DrawCall> texts() const {
        std::vector<kit::headless::DrawCall> out;
        for (const auto& d : kit::headless::frameDraws()) {
            if (d.kind == kit::headless::DrawCall::Kind::Text) out.push_back(d);
        }
        return out;
    }

    // Returns the first text draw of this frame with exactly this text, or nullptr when there is
    // none.
    const kit::headless::DrawCall* textDrawn(const std::string& text) const {
        for (const auto& d : kit::headless::frameDraws()) {
            if (d.kind == kit::headless::DrawCall::Kind::Text && d.text == text) return &d;
        }
        return nullptr;
    }

    // The iris as the title leaves it when it has closed.
    void closeIrisFromOpen() {
        irisReset(g);
        // 245 close steps shut a reset iris, as the first iris test shows. titleIrisActive is then
        // set as the title leaves it.
        for (int i = 0; i < 245; ++i) irisCloseStep(g);
        g.titleIrisActive = 1;
    }

    // A function-local static, so the static suite setup and every test's SetUp share one
    // directory path.
    static std::string& dataDir() {
        static std::string dir;
        return dir;
    }

    // owner_ is declared before g, so it is constructed first and g binds to a live GameContext.
    // Swapping the two declarations would bind g through a null pointer.
    std::unique_ptr<GameContext> owner_ = std::make_unique<GameContext>();
    GameContext& g = *owner_;
    std::vector<std::string> trace;

private:
    // The working directory before SetUp changed it, restored in TearDown.
    std::filesystem::path previousDir_;
};

using Kind = kit::headless::DrawCall::Kind;

// ---- iris -------------------------------------------------------------------

TEST_F(FrontEndTest, IrisClosesIn245StepsAndReopensIn245) {
    irisReset(g);
    int steps = 0;
    while (!irisClosed(g) && steps < 1000) {
        irisCloseStep(g);
        ++steps;
        // The window edge waits 93 steps, then moves 2 per step. After 101 steps it is 2 × 8 = 16
        // in, the value the drawing test expects.
        if (steps == 93) {
            EXPECT_EQ(g.irisWindowX, 0) << "the window waits for 93 steps";
        }
        if (steps == 94) {
            EXPECT_EQ(g.irisWindowX, 2) << "and shrinks from the 94th";
        }
    }
    // Horizontal edges move 4.5 per step, so 245 closing steps move each one by 1102.5: left from
    // -800 to 302.5, right from 1600 to 497.5.
    EXPECT_EQ(steps, 245);
    EXPECT_EQ(g.irisFrames, 245);

    steps = 0;
    while (!irisOpen(g) && steps < 1000) {
        irisOpenStep(g);
        ++steps;
    }
    EXPECT_EQ(steps, 245);
    EXPECT_EQ(g.irisLeft, -800.0f) << "single-precision steps of 4.5 come back exactly";
    EXPECT_EQ(g.irisRight, 1600.0f);
    EXPECT_EQ(g.irisFrames, 245) << "opening does not count frames";
}

TEST_F(FrontEndTest, TheIrisClosesAgainInAsManyStepsAsTheMenuOpenedIt) {
    // The ending roll's pause: as long as the main menu was on screen.
    for (int menuFrames : {245, 246, 300, 1000, 5000}) {
        closeIrisFromOpen();
        // Opening does not stop at the open position: the edges keep moving outward. Closing must
        // therefore retrace every opening step, 5000 of them in the last case.
        for (int i = 0; i < menuFrames; ++i) irisOpenStep(g);
        ASSERT_TRUE(irisOpen(g));
        int steps = 0;
        while (!irisClosed(g) && steps < 100000) {
            irisCloseStep(g);
            ++steps;
        }
        EXPECT_EQ(steps, menuFrames);
    }
}

TEST_F(FrontEndTest, DrawThroughIrisShowsThePictureInsideTheWindowUnderTheCircle) {
    struct Case {
        const char* name;
        int closeSteps;
        int openSteps;
        bool pictureShown;
        int wx1, wy1, wx2, wy2;  // the visible part of the picture
        int l, t, r, b;          // the circle picture, stretched
    };
    // Closed: left -800 + 245 × 4.5 = 302.5 truncates to 302, and right 1600 - 1102.5 = 497.5
    // truncates to 497. Another 345 opening steps give 302.5 - 1552.5 = -1250 and 497.5 + 1552.5 =
    // 2050.
    const Case cases[] = {
        {"open", 0, 0, true, 0, 0, 800, 600, -800, -600, 1600, 1200},
        // Truncation toward zero: -345.5 gives -345, not -346.
        {"closing, 101 steps", 101, 0, true, 16, 16, 784, 584, -345, -226, 1145, 826},
        {"closed", 245, 0, false, 0, 0, 0, 0, 302, 306, 497, 293},
        {"opened past open", 245, 345, true, 0, 0, 800, 600, -1250, -970, 2050, 1569},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        irisReset(g);
        for (int i = 0; i < c.closeSteps; ++i) irisCloseStep(g);
        for (int i = 0; i < c.openSteps; ++i) irisOpenStep(g);
        kit::clearScreen();
        // The title shot is clipped to the iris window, and the transparent circle picture is
        // stretched over the iris edges.
        drawThroughIris(g, g.titleShotImage);

        const auto shot = drawsOf(assets::kTitleShot);
        if (c.pictureShown) {
            ASSERT_EQ(shot.size(), 1u);
            EXPECT_EQ(shot[0].kind, Kind::Clipped);
            EXPECT_FALSE(shot[0].transparent);
            EXPECT_EQ(shot[0].x, c.wx1);
            EXPECT_EQ(shot[0].y, c.wy1);
            EXPECT_EQ(shot[0].x2, c.wx2);
            EXPECT_EQ(shot[0].y2, c.wy2);
        } else {
            EXPECT_TRUE(shot.empty()) << "the window has no height left";
        }
        const auto circle = drawsOf(assets::kIris);
        ASSERT_EQ(circle.size(), 1u);
        EXPECT_EQ(circle[0].kind, Kind::Stretched);
        EXPECT_TRUE(circle[0].transparent);
        EXPECT_EQ(circle[0].x, c.l);
        EXPECT_EQ(circle[0].y, c.t);
        EXPECT_EQ(circle[0].x2, c.r);
        EXPECT_EQ(circle[0].y2, c.b);
    }
}

// ---- floating character and title animation --------------------------------------

TEST_F(FrontEndTest, TheCharacterBobsBetween350And454AndIsDrawnWhereItFloats) {
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 20000; ++i) {
        floatCharacter(g);
        lowest = std::min(lowest, g.characterY);
        highest = std::max(highest, g.characterY);
        // Across 20000 updates the speed never exceeds about 2 in either direction, and the height
        // stays between 350 and about 454.
        ASSERT_LE(std::abs(g.characterSpeed), 2.05f) << "frame " << i;
    }
    EXPECT_NEAR(lowest, 350.0f, 0.05f);
    EXPECT_NEAR(highest, 454.04f, 0.05f);

    // 401.9 checks that the drawn y is truncated, not rounded.
    g.characterY = 401.9f;
    kit::clearScreen();
    drawMenuFrame(g);
    const auto character = drawsOf(assets::kFrontPictures[11]);
    ASSERT_EQ(character.size(), 1u);
    EXPECT_EQ(character[0].x, 600);
    EXPECT_EQ(character[0].y, 401) << "y truncated";
    EXPECT_DOUBLE_EQ(character[0].scale, 0.3);
    EXPECT_TRUE(character[0].transparent);
    const auto bubble = drawsOf(assets::kFrontPictures[10]);
    ASSERT_EQ(bubble.size(), 1u);
    EXPECT_EQ(bubble[0].x, 480);
    EXPECT_EQ(bubble[0].y, 55);
    const auto background = drawsOf(assets::kFrontPictures[1]);
    ASSERT_EQ(background.size(), 1u);
    EXPECT_FALSE(background[0].transparent);
}

TEST_F(FrontEndTest, TheTitleScrollsPulsesAndBlinks) {
    double smallest = 10, largest = 0;
    int promptFrames = 0;
    for (int i = 1; i <= 1010; ++i) {
        ASSERT_EQ(frame(SceneTitle), SceneTitle);
        const auto background = drawsOf(assets::kFrontPictures[0]);
        ASSERT_EQ(background.size(), 1u);
        // The background moves 1 pixel left per frame and wraps after 800: frame 800 draws at
        // -800, frame 801 at 0 and frame 802 at -1.
        const int expectedX = i <= 800 ? -i : (i == 801 ? 0 : -(i - 801));
        ASSERT_EQ(background[0].x, expectedX) << "frame " << i;

        const auto logo = drawsOf(assets::kFrontPictures[12]);
        ASSERT_EQ(logo.size(), 1u);
        EXPECT_EQ(logo[0].x, 400);
        EXPECT_EQ(logo[0].y, 200);
        EXPECT_TRUE(logo[0].transparent);
        smallest = std::min(smallest, logo[0].scale);
        largest = std::max(largest, logo[0].scale);

        // The prompt is shown 50 frames out of every 101, from the first.
        const bool shown = (i - 1) % 101 < 50;
        const auto* prompt = textDrawn("マウスクリックでスタート");
        ASSERT_EQ(prompt != nullptr, shown) << "frame " << i;
        if (prompt) {
            ++promptFrames;
            EXPECT_EQ(prompt->x, 50);
            EXPECT_EQ(prompt->y, 400);
            EXPECT_EQ(prompt->colour, kit::colour(125, 100, 0));
            EXPECT_EQ(prompt->fontSize, 60);
        }
    }
    // 1010 frames are ten full cycles of 101, each showing the prompt for 50 frames, 500 in all.
    EXPECT_EQ(promptFrames, 500);
    // Over those frames the logo scale pulses around 1.0, between about 0.895 and 1.205.
    EXPECT_NEAR(smallest, 0.895, 1e-4);
    EXPECT_NEAR(largest, 1.205, 1e-4);
}

TEST_F(FrontEndTest, HoldingSpaceOnTheTitleMovesTheRollsStart) {
    kit::headless::setKey(kit::Key::Space, true);
    // Space is held for 7 frames, then 5 more with the iris marked active. Each held frame counts
    // once, so endRollY reaches 12.
    for (int i = 0; i < 7; ++i) frame(SceneTitle);
    g.titleIrisActive = 1;  // also while the iris runs
    for (int i = 0; i < 5; ++i) frame(SceneTitle);
    kit::headless::setKey(kit::Key::Space, false);
    frame(SceneTitle);
    EXPECT_EQ(g.endRollY, 12);
}

// ---- title and main menu -------------------------------------------------------------

TEST_F(FrontEndTest, ATitleClickClosesTheIrisIntoTheMenuIn245Frames) {
    SceneId scene = click(SceneTitle, 400, 300);
    int frames = 1;
    while (scene == SceneTitle && frames < 1000) {
        // A second click while the iris closes: silent, and the iris goes on.
        scene = frames == 100 ? click(SceneTitle, 100, 100) : frameWith(SceneTitle, 400, 300, 0);
        ++frames;
    }
    EXPECT_EQ(scene, SceneMenu);
    EXPECT_EQ(frames, 245) << "counting the frame of the click";
    // One effect 0 is traced at frame 0, the click. Menu track 1 is traced at frame 244, the 245th
    // frame and the one that returns SceneMenu.
    EXPECT_EQ(traced("effect", "id"), std::vector<long long>{0});
    EXPECT_EQ(tracedFrames("effect"), std::vector<long long>{0});
    EXPECT_EQ(traced("music", "track"), std::vector<long long>{1});
    EXPECT_EQ(tracedFrames("music"), std::vector<long long>{244});
    EXPECT_EQ(g.titleIrisActive, 1);
}

TEST_F(FrontEndTest, TheMainMenuIgnoresEveryClickUntilItsIrisIsOpen) {
    closeIrisFromOpen();
    for (int k = 0; k < 244; ++k) {
        SceneId next;
        // Frames cycle through a left press on the lower button, a hover, a right click that would
        // go back, and another hover, all while the iris takes its 245 opening steps.
        switch (k % 4) {
            case 0: next = click(SceneMenu, 210, 340); break;                      // lower button
            case 2: next = click(SceneMenu, 190, 70, kit::kMouseRight); break;   // back
            default: next = frameWith(SceneMenu, 190, 70, 0); break;
        }
        ASSERT_EQ(next, SceneMenu) << "menu frame " << k + 1;
        // Nothing of the menu but its background shows while the iris opens.
        ASSERT_EQ(textDrawn("ゲームスタート"), nullptr);
    }
    EXPECT_TRUE(traced("effect", "id").empty());
    EXPECT_EQ(click(SceneMenu, 210, 340), SceneMode) << "the 245th frame takes the click";
    EXPECT_EQ(traced("effect", "id"), std::vector<long long>{0});
}

TEST_F(FrontEndTest, MainMenuButtonsAndTheWayBack) {
    struct Case {
        const char* name;
        int x, y, buttons;
        SceneId next;
        std::vector<long long> effects, music;
    };
    // The upper box misses at x 318, 128 right of its centre 190, while the lower box still hits
    // at 359, 149 right of its centre 210. A right click anywhere goes back to the title with
    // effect 1 and track 0.
    const Case cases[] = {
        {"deck set", 190, 70, kit::kMouseLeft, SceneDeck, {0}, {2}},
        {"game start", 210, 340, kit::kMouseLeft, SceneMode, {0}, {}},
        {"right click", 600, 500, kit::kMouseRight, SceneTitle, {1}, {0}},
        {"left click beside the buttons", 600, 500, kit::kMouseLeft, SceneMenu, {}, {}},
        {"on the edge of the upper box", 318, 70, kit::kMouseLeft, SceneMenu, {}, {}},
        {"inside the wider lower box", 359, 340, kit::kMouseLeft, SceneMode, {0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        irisReset(g);  // open
        // Each case starts as the menu is after the title's iris: latches cleared, the menu track
        // playing and the trace empty.
        g.titleSoundArmed = 0;
        g.titleIrisActive = 1;
        currentMusic = musicTracks[1];
        input = InputSnapshot{};
        trace.clear();
        EXPECT_EQ(click(SceneMenu, c.x, c.y, c.buttons), c.next);
        EXPECT_EQ(traced("effect", "id"), c.effects);
        EXPECT_EQ(traced("music", "track"), c.music);
        // Going back re-arms the title's first-click sound and resets the iris.
        if (c.next == SceneTitle) {
            EXPECT_EQ(g.titleSoundArmed, 1);
            EXPECT_EQ(g.titleIrisActive, 0) << "the iris was reset";
        }
    }
}

TEST_F(FrontEndTest, BackFromTheMenuTheTitlesFirstClickSoundsAgain) {
    click(SceneTitle, 400, 300);
    SceneId scene = SceneTitle;
    while (scene == SceneTitle) scene = frameWith(SceneTitle, 400, 300, 0);
    while (!irisOpen(g)) ASSERT_EQ(frameWith(SceneMenu, 400, 300, 0), SceneMenu);
    ASSERT_EQ(click(SceneMenu, 400, 300, kit::kMouseRight), SceneTitle);
    frameWith(SceneTitle, 400, 300, 0);
    trace.clear();
    // The title's first click after coming back sounds effect 0 again and starts the iris closing.
    click(SceneTitle, 400, 300);
    EXPECT_EQ(traced("effect", "id"), std::vector<long long>{0});
    EXPECT_EQ(g.titleClosing, 1);
}

TEST_F(FrontEndTest, TheReopeningTitleTakesNoClickUntilItsIrisIsOpen) {
    // As the ending roll leaves it: iris closed, title still, sound armed.
    closeIrisFromOpen();
    g.titleReopening = 1;
    g.titleSoundArmed = 1;
    // For the 245 frames the iris takes to reopen, the left clicks on alternate frames are
    // ignored, and the still picture shows instead of the scrolling background.
    for (int k = 0; k < 245; ++k) {
        const SceneId next = k % 2 == 0 ? click(SceneTitle, 400, 300) : frameWith(SceneTitle, 400, 300, 0);
        ASSERT_EQ(next, SceneTitle);
        ASSERT_EQ(g.titleClosing, 0) << "frame " << k + 1;
        ASSERT_EQ(drawsOf(assets::kFrontPictures[0]).size(), 0u) << "the still shows, not the live title";
    }
    EXPECT_TRUE(traced("effect", "id").empty());
    // The reopening ends with the iris open and reset, and the live title takes clicks again.
    EXPECT_EQ(g.titleReopening, 0);
    EXPECT_EQ(g.titleIrisActive, 0) << "open, and reset";
    frameWith(SceneTitle, 400, 300, 0);
    EXPECT_EQ(drawsOf(assets::kFrontPictures[0]).size(), 1u) << "the live title is back";
    click(SceneTitle, 400, 300);
    EXPECT_EQ(traced("effect", "id"), std::vector<long long>{0});
}

TEST_F(FrontEndTest, MenuBubbleFollowsTheHoveredButton) {
    struct Case {
        SceneId scene;
        int x, y;
        const char* bubble;
        int litButton;  // buttonImages index drawn, -1 for none
    };
    // Each hovered button has its own bubble line and lit picture. Beside the buttons the screen's
    // general line shows and no button is lit.
    const Case cases[] = {
        {SceneMenu, 190, 70, "デッキを編集します", 2},
        {SceneMenu, 210, 340, "あんしんしてあそんでね！", 3},
        {SceneMenu, 700, 550, "ゲームモードを選んでね！", -1},
        {SceneMode, 190, 70, "コンピュータと対戦します", 2},
        {SceneMode, 210, 340, "他プレイヤーと対戦します", 3},
        {SceneMode, 700, 550, "対戦相手を選んでね！", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bubble);
        irisReset(g);
        frameWith(c.scene, c.x, c.y, 0);  // the drawing sees the position of the last update
        frameWith(c.scene, c.x, c.y, 0);
        const auto* bubble = textDrawn(c.bubble);
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->x, 500);
        EXPECT_EQ(bubble->y, 100);
        EXPECT_EQ(bubble->fontSize, 24);
        EXPECT_EQ(bubble->colour, kit::colour(200, 0, 0));
        const auto all = texts();
        // The bubble text is drawn first, then the two button labels at (70, 50) and (70, 320).
        ASSERT_EQ(all.size(), 3u) << "one bubble text and two labels";
        EXPECT_EQ(all[1].x, 70);
        EXPECT_EQ(all[1].y, 50);
        EXPECT_EQ(all[2].x, 70);
        EXPECT_EQ(all[2].y, 320);
        EXPECT_EQ(all[2].fontSize, 40);
        EXPECT_EQ(kit::fontSize(), 40) << "the screen ends at size 40";
        for (int lit : {2, 3}) {
            EXPECT_EQ(drawsOf(assets::kMenuButtons[lit]).size(), lit == c.litButton ? 1u : 0u);
        }
    }
}

// ---- game mode and opponent ----------------------------------------------------------

TEST_F(FrontEndTest, GameModeChoosesTheWayAndABattleBackground) {
    struct Case {
        const char* name;
        int x, y, buttons;
        SceneId next;
    };
    const Case cases[] = {
        {"vsCOM", 190, 70, kit::kMouseLeft, SceneOpponent},
        {"vsPLAYER", 210, 340, kit::kMouseLeft, SceneRole},
        {"right click", 400, 500, kit::kMouseRight, SceneMenu},
        {"both buttons on vsCOM: the right click wins", 190, 70, kit::kMouseLeft | kit::kMouseRight,
         SceneMenu},
        {"beside the buttons", 600, 550, kit::kMouseLeft, SceneMode},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Twelve seeds per case, since the battle background index is chosen at random from 3 to
        // 7.
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            NUMCARD_SEED(seed);
            g.battleBackgroundIndex = 0;
            input = InputSnapshot{};
            EXPECT_EQ(click(SceneMode, c.x, c.y, c.buttons), c.next);
            if (c.next == SceneOpponent || c.next == SceneRole) {
                EXPECT_GE(g.battleBackgroundIndex, 3);
                EXPECT_LE(g.battleBackgroundIndex, 7);
            }
            EXPECT_EQ(g.modeComClicked, 0) << "latches are cleared";
            EXPECT_EQ(g.modePlayerClicked, 0);
        }
    }
}

// One button of the opponent screen: the type it selects, its centre, its label, the first line of
// its description, that line's x, and how many lines the description has.
struct OpponentButton {
    int type;
    int x, y;
    const char* label;
    const char* firstLine;
    int lineX;
    int lines;
};

// Two columns at x 100 and 400 and rows at y 100, 300 and 500, for types 1 to 6.
const OpponentButton kOpponentButtons[] = {
    {1, 100, 100, "一　般", "この相手は何も考えずに", 500, 2},
    {2, 100, 300, "特　攻", "この相手は最初から", 525, 3},
    {3, 100, 500, "強　固", "この相手は攻撃には", 500, 4},
    {4, 400, 100, "超能力", "この相手はこちらの手を", 500, 2},
    {5, 400, 300, "不器用", "この相手は最初の方に", 490, 4},
    {6, 400, 500, "器　用", "この相手は最初の方に", 490, 4},
};

TEST_F(FrontEndTest, EachOpponentButtonChoosesItsTypeAndFadesIntoTheBattle) {
    for (const OpponentButton& b : kOpponentButtons) {
        // Clicks at the centre and 74 to either side, all 31 below the centre, every one inside
        // the box. 75 across or 32 down miss, as the next test checks.
        for (int dx : {0, 74, -74}) {
            SCOPED_TRACE(std::string(b.label) + " dx " + std::to_string(dx));
            selectedOpponent = 0;
            g.battleBackgroundIndex = 4;
            currentMusic = musicTracks[1];
            input = InputSnapshot{};
            trace.clear();
            const long long before = kit::presentedFrames();
            EXPECT_EQ(click(SceneOpponent, b.x + dx, b.y + 31), SceneComBattle);
            EXPECT_EQ(selectedOpponent, b.type);
            EXPECT_EQ(kit::presentedFrames() - before, 103) << "102 fade frames and the frame itself";
            EXPECT_EQ(traced("effect", "id"), std::vector<long long>{0});
            const auto music = traced("music", "track");
            ASSERT_EQ(music.size(), 1u);
            EXPECT_GE(music[0], 3);
            EXPECT_LE(music[0], 13);
            // The battle track starts once the 102 fade frames have been presented.
            EXPECT_EQ(tracedFrames("music")[0], before + 102) << "after the fade";
            // The choice latch is cleared, and the fade is marked as one into a battle.
            EXPECT_EQ(g.opponentChosen, 0);
            EXPECT_EQ(g.fadeToBattle, 1);
        }
    }
}

TEST_F(FrontEndTest, OpponentScreenMissesAndTheWayBack) {
    struct Case {
        const char* name;
        int x, y, buttons;
        SceneId next;
        std::vector<long long> effects;
    };
    // 175 is 75 right of type 1's centre at 100, and 532 is 32 below type 6's centre at 500, each
    // just past its box. Both buttons pressed beside the buttons do nothing, while a right click
    // alone goes back even over a button.
    const Case cases[] = {
        {"on the right edge of 一般", 175, 100, kit::kMouseLeft, SceneOpponent, {}},
        {"on the bottom edge of 器用", 400, 532, kit::kMouseLeft, SceneOpponent, {}},
        {"between the columns", 250, 300, kit::kMouseLeft, SceneOpponent, {}},
        {"left outside and right together", 700, 550, kit::kMouseLeft | kit::kMouseRight,
         SceneOpponent, {}},
        {"right click", 700, 550, kit::kMouseRight, SceneMode, {1}},
        {"right click on a button", 100, 100, kit::kMouseRight, SceneMode, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectedOpponent = 0;
        input = InputSnapshot{};
        trace.clear();
        const long long before = kit::presentedFrames();
        EXPECT_EQ(click(SceneOpponent, c.x, c.y, c.buttons), c.next);
        EXPECT_EQ(selectedOpponent, 0);
        EXPECT_EQ(traced("effect", "id"), c.effects);
        EXPECT_EQ(kit::presentedFrames() - before, 1) << "no fade";
    }
}

TEST_F(FrontEndTest, TheBattleTrackIsOneOf3To13) {
    std::vector<long long> tracks;
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        NUMCARD_SEED(seed);
        currentMusic = musicTracks[1];
        input = InputSnapshot{};
        trace.clear();
        ASSERT_EQ(click(SceneOpponent, 400, 300), SceneComBattle);
        const auto music = traced("music", "track");
        ASSERT_EQ(music.size(), 1u);
        EXPECT_GE(music[0], 3);
        EXPECT_LE(music[0], 13);
        tracks.push_back(music[0]);
    }
    std::sort(tracks.begin(), tracks.end());
    // Forty seeds must give more than five distinct tracks, all within 3 to 13.
    EXPECT_GT(std::unique(tracks.begin(), tracks.end()) - tracks.begin(), 5) << "a random pick";
}

TEST_F(FrontEndTest, TheHoveredOpponentDescribesItself) {
    for (const OpponentButton& b : kOpponentButtons) {
        SCOPED_TRACE(b.label);
        frameWith(SceneOpponent, b.x, b.y, 0);
        frameWith(SceneOpponent, b.x, b.y, 0);
        const auto* first = textDrawn(b.firstLine);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->x, b.lineX);
        EXPECT_EQ(first->y, 100);
        EXPECT_EQ(first->fontSize, 24);
        // The description lines plus the six button labels.
        EXPECT_EQ(texts().size(), static_cast<size_t>(b.lines + 6)) << "its lines and six labels";
        // Only the hovered button gets the lit picture, drawn at its centre; all six unlit
        // pictures are still drawn.
        const auto lit = drawsOf(assets::kMenuButtons[5]);
        ASSERT_EQ(lit.size(), 1u);
        EXPECT_EQ(lit[0].x, b.x);
        EXPECT_EQ(lit[0].y, b.y);
        EXPECT_EQ(drawsOf(assets::kMenuButtons[4]).size(), 6u);
    }
    // Away from the buttons the screen's two-line prompt replaces any description, and no button
    // is lit.
    frameWith(SceneOpponent, 700, 550, 0);
    frameWith(SceneOpponent, 700, 550, 0);
    ASSERT_NE(textDrawn("対戦相手の"), nullptr);
    ASSERT_NE(textDrawn("タイプを選んでね！"), nullptr);
    EXPECT_EQ(textDrawn("タイプを選んでね！")->y, 125);
    EXPECT_TRUE(drawsOf(assets::kMenuButtons[5]).empty());
    for (const OpponentButton& b : kOpponentButtons) {
        const auto* label = textDrawn(b.label);
        ASSERT_NE(label, nullptr) << b.label;
        // Labels sit 60 left of and 22 above each button centre.
        EXPECT_EQ(label->x, b.x - 60);
        EXPECT_EQ(label->y, b.y - 22);
        EXPECT_EQ(label->fontSize, 40);
        EXPECT_EQ(label->colour, kit::colour(200, 0, 0));
    }
}

// ---- fades and the battle's outcome ---------------------------------------------------

struct FadeStep {
    std::string picture;
    int brightness;
};

// Records every frame runFade presents, through the headless kit's present hook. The hook is
// removed before returning so later frames are not recorded.
std::vector<FadeStep> recordFade(GameContext& g) {
    std::vector<FadeStep> steps;
    kit::headless::setPresentHook([&steps]() {
        const auto& draws = kit::headless::frameDraws();
        if (draws.size() != 1) {
            steps.push_back({"draws: " + std::to_string(draws.size()), -1});
        } else {
            steps.push_back({kit::headless::handlePath(draws[0].handle), draws[0].brightness});
        }
    });
    runFade(g);
    kit::headless::setPresentHook(nullptr);
    return steps;
}

// Draws one picture after a fade and requires brightness 255, so a fade never leaves later drawing
// dimmed.
void expectBrightnessRestored(GameContext& g) {
    kit::clearScreen();
    kit::drawImage(0, 0, g.pictures[1], false);
    EXPECT_EQ(kit::headless::frameDraws().back().brightness, 255);
}

TEST_F(FrontEndTest, TheFadeIntoABattleTakes102Frames) {
    g.battleBackgroundIndex = 5;
    g.fadeToBattle = 1;
    const auto steps = recordFade(g);
    ASSERT_EQ(steps.size(), 102u);
    // 51 frames dim the menu picture from 255 to 5 in steps of 5. Then 51 frames brighten battle
    // background 5 from 0 to 250.
    for (int i = 0; i < 51; ++i) {
        EXPECT_EQ(steps[i].picture, assets::kFrontPictures[1]) << i;
        EXPECT_EQ(steps[i].brightness, 255 - 5 * i) << i;
        EXPECT_EQ(steps[51 + i].picture, assets::kFrontPictures[5]) << i;
        EXPECT_EQ(steps[51 + i].brightness, 5 * i) << i;
    }
    expectBrightnessRestored(g);
}

TEST_F(FrontEndTest, TheFadeIntoTheResultTakes306Frames) {
    for (int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        g.battleBackgroundIndex = 7;
        g.fadeToBattle = 0;
        g.resultKind = kind;
        const auto steps = recordFade(g);
        ASSERT_EQ(steps.size(), 306u);
        // The battle picture dims over 51 frames as before. Then the result picture, 8 for kind 1
        // and 9 for kind 2, brightens by 1 per frame from 0 to 254.
        for (int i = 0; i < 51; ++i) {
            EXPECT_EQ(steps[i].picture, assets::kFrontPictures[7]) << i;
            EXPECT_EQ(steps[i].brightness, 255 - 5 * i) << i;
        }
        for (int i = 0; i < 255; ++i) {
            EXPECT_EQ(steps[51 + i].picture, assets::kFrontPictures[kind == 1 ? 8 : 9]) << i;
            EXPECT_EQ(steps[51 + i].brightness, i) << i;
        }
        expectBrightnessRestored(g);
    }
}

TEST_F(FrontEndTest, ClosingTheWindowStopsAFadeAtOnce) {
    const long long start = kit::presentedFrames();
    kit::headless::setPresentHook([start]() {
        // The hook requests a close on the tenth presented frame, and the fade must present
        // nothing after it.
        if (kit::presentedFrames() - start == 10) kit::headless::requestClose();
    });
    g.battleBackgroundIndex = 3;
    g.fadeToBattle = 0;
    g.resultKind = 1;
    runFade(g);
    kit::headless::setPresentHook(nullptr);
    EXPECT_EQ(kit::presentedFrames() - start, 10);
    expectBrightnessRestored(g);
}

TEST_F(FrontEndTest, ADecidedBattleFadesIntoTheResult) {
    struct Case {
        SceneId scene;
        int outcome;
        SceneId next;
        int resultKind;
    };
    // Outcome 1 leads to result kind 2 and outcome 2 to kind 1, in both the computer and the
    // network battle. Outcomes 0, 3 and -1 leave the battle running.
    const Case cases[] = {
        {SceneComBattle, 0, SceneComBattle, 0}, {SceneComBattle, 3, SceneComBattle, 0},
        {SceneComBattle, -1, SceneComBattle, 0}, {SceneComBattle, 1, SceneResult, 2},
        {SceneComBattle, 2, SceneResult, 1},     {SceneNetBattle, 1, SceneResult, 2},
        {SceneNetBattle, 2, SceneResult, 1},     {SceneNetBattle, 0, SceneNetBattle, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene) + " outcome " + std::to_string(c.outcome));
        g.resultKind = 0;
        g.battleBackgroundIndex = 6;
        g.fadeToBattle = 1;
        g.battleOutcome = c.outcome;
        currentMusic = musicTracks[8];
        trace.clear();
        const long long before = kit::presentedFrames();
        EXPECT_EQ(frame(c.scene), c.next);
        EXPECT_EQ(g.resultKind, c.resultKind);
        const bool decided = c.next == SceneResult;
        // A decided battle presents its own frame plus the 306-frame fade into the result, then
        // starts track 14.
        EXPECT_EQ(kit::presentedFrames() - before, decided ? 307 : 1);
        EXPECT_EQ(traced("music", "track"), decided ? std::vector<long long>{14} : std::vector<long long>{});
        if (decided) {
            EXPECT_EQ(g.fadeToBattle, 0);
        }
    }
}

TEST_F(FrontEndTest, TheBattleBackgroundIsPaintedUnderTheBattle) {
    for (int index = 3; index <= 7; ++index) {
        g.battleBackgroundIndex = index;
        g.battleOutcome = 0;
        frame(SceneComBattle);
        const auto& draws = kit::headless::frameDraws();
        // In a battle frame without an outcome, the chosen background at (0, 0) is the only draw.
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(kit::headless::handlePath(draws[0].handle), assets::kFrontPictures[index]);
        EXPECT_EQ(draws[0].x, 0);
        EXPECT_EQ(draws[0].y, 0);
        EXPECT_FALSE(draws[0].transparent);
    }
}

// ---- result screen and ending roll ---------------------------------------------------

TEST_F(FrontEndTest, TheResultScreenSpeaksEvery101Frames) {
    struct Case {
        int kind;
        long long lowest, highest;
        const char* headline;
        kit::Colour colour;
        const char* picture;
    };
    // Kind 1 shows picture 8 with voice clips 13 to 20; kind 2 shows picture 9 with clips 20 to
    // 30.
    const Case cases[] = {
        {1, 13, 20, "あなたの勝ち！", kit::colour(200, 100, 0), assets::kFrontPictures[8]},
        {2, 20, 30, "あなたの負け", kit::colour(0, 100, 200), assets::kFrontPictures[9]},
    };
    for (const Case& c : cases) {
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            NUMCARD_SEED(seed);
            SCOPED_TRACE(c.headline);
            irisReset(g);
            g.resultKind = c.kind;
            // The voice timer starts at 0 in each run, so the first line comes on the 101st frame.
            g.resultVoiceTimer = 0;
            useEditedDeck = 1;
            trace.clear();
            const long long start = kit::presentedFrames();
            for (int i = 0; i < 303; ++i) ASSERT_EQ(frameWith(SceneResult, 400, 300, 0), SceneResult);
            EXPECT_EQ(useEditedDeck, 0) << "an edited deck serves one battle";
            EXPECT_EQ(tracedFrames("voice"),
                      (std::vector<long long>{start + 100, start + 201, start + 302}))
                << "the 101st, 202nd and 303rd frames";
            for (long long clip : traced("voice", "clip")) {
                EXPECT_GE(clip, c.lowest);
                EXPECT_LE(clip, c.highest);
            }
            for (const std::string& line : trace) {
                if (jsonText(line, "e") == "voice") {
                    EXPECT_NE(line.find("\"wait\":true"), std::string::npos);
                }
            }
        }
        // The text checks read the final frame of the last seed's run.
        const auto* headline = textDrawn(c.headline);
        ASSERT_NE(headline, nullptr);
        EXPECT_EQ(headline->x, 15);
        EXPECT_EQ(headline->y, 50);
        EXPECT_EQ(headline->colour, c.colour);
        EXPECT_EQ(headline->fontSize, 40);
        const auto* back1 = textDrawn("マウスクリックで");
        const auto* back2 = textDrawn("タイトルに戻るよ～");
        ASSERT_NE(back1, nullptr);
        ASSERT_NE(back2, nullptr);
        EXPECT_EQ(back1->x, 5);
        EXPECT_EQ(back1->y, 325);
        EXPECT_EQ(back2->x, 0);
        EXPECT_EQ(back2->y, 365);
        EXPECT_EQ(back2->colour, kit::colour(125, 100, 0));
        const auto picture = drawsOf(c.picture);
        ASSERT_EQ(picture.size(), 1u);
        EXPECT_EQ(picture[0].x2 - picture[0].x, 800) << "the open iris shows the whole picture";
        // A click leaves the result screen for the ending roll.
        EXPECT_EQ(click(SceneResult, 400, 300), SceneEndRoll);
    }
}

// Starts each roll as a game leaves it: the title closed the iris and 245 menu frames opened it
// again. Those 245 steps set the length of the pause after the roll.
class EndRollTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        // As a game leaves it: the title closed the iris, the menu opened it.
        closeIrisFromOpen();
        for (int i = 0; i < 245; ++i) irisOpenStep(g);
    }

    // The position after every update until the roll leaves (or limit frames).
    std::vector<int> roll(const std::vector<int>& clickFrames, SceneId& last, int limit = 20000) {
        std::vector<int> ys;
        last = SceneEndRoll;
        for (int f = 1; f <= limit && last == SceneEndRoll; ++f) {
            const bool clicks = std::find(clickFrames.begin(), clickFrames.end(), f) != clickFrames.end();
            last = clicks ? click(SceneEndRoll, 400, 300) : frameWith(SceneEndRoll, 400, 300, 0);
            ys.push_back(g.endRollY);
        }
        return ys;
    }
};

TEST_F(EndRollTest, TheRollStopsExactlyAtItsEndAndPausesBeforeTheTitle) {
    SceneId last;
    const std::vector<int> ys = roll({}, last);
    EXPECT_EQ(last, SceneReset);
    ASSERT_GT(ys.size(), 3000u);
    EXPECT_EQ(ys[0], -1) << "the first frame moves by the speed the reset left";
    EXPECT_EQ(ys[1], -3);
    // After frame 1 at -1, each frame adds -2, so frame f is at 1 - 2f. Frame 2921 reaches -5841,
    // and frame 2922 would overshoot to -5843, so it stops at -5842.
    const auto end = std::find(ys.begin(), ys.end(), -5842);
    ASSERT_NE(end, ys.end());
    EXPECT_EQ(end - ys.begin() + 1, 2922) << "2 pixels a frame";
    EXPECT_EQ(*std::min_element(ys.begin(), ys.end() - 1), -5842) << "never past the end";
    // The pause: the iris closes again over the 245 frames the menu opened it.
    EXPECT_EQ(static_cast<int>(ys.size()), 2922 + 245 - 1);
    // When the roll hands over to SceneReset, its position and speed are back at 0 and -1. The
    // title is set to reopen, with its first-click sound armed.
    EXPECT_EQ(g.endRollY, 0);
    EXPECT_EQ(g.endRollSpeed, -1);
    EXPECT_EQ(g.titleSoundArmed, 1);
    EXPECT_EQ(g.titleReopening, 1);
    EXPECT_TRUE(irisClosed(g));
}

TEST_F(EndRollTest, ClicksToggleFastModeUntilTheEnd) {
    SceneId last;
    // Fast from frame 11, slow again from 301, fast from 701 to the end;
    // clicks during the pause change nothing.
    const std::vector<int> ys = roll({10, 300, 700, 1500, 1510}, last);
    EXPECT_EQ(last, SceneReset);
    int previous = 0;
    for (int f = 1; f <= 1400; ++f) {
        const int step = ys[f - 1] - previous;
        previous = ys[f - 1];
        const int expected = f == 1 ? -1 : (f >= 11 && f <= 300) || f >= 701 ? -5 : -2;
        ASSERT_EQ(step, expected) << "frame " << f;
    }
    // -1 - 2*9 - 5*290 - 2*400 - 5*k never lands on -5842: the last step overshoots.
    const auto end = std::find(ys.begin(), ys.end(), -5842);
    ASSERT_NE(end, ys.end());
    // After frame 700 the roll is at -1 - 18 - 1450 - 800 = -2269. The remaining 3573 need 715
    // fast steps of 5, so it stops at frame 700 + 715 = 1415.
    EXPECT_EQ(end - ys.begin() + 1, 1415);
    // From there it holds at -5842 through the pause, clicks at 1500 and 1510 included.
    for (auto it = end; it != ys.end() - 1; ++it) ASSERT_EQ(*it, -5842);
    EXPECT_EQ(g.endRollFast, 0) << "the end switches fast mode off";
}

TEST_F(EndRollTest, SpaceHeldOnTheTitleStartsTheRollLower) {
    kit::headless::setKey(kit::Key::Space, true);
    for (int i = 0; i < 37; ++i) frame(SceneTitle);
    kit::headless::setKey(kit::Key::Space, false);
    frame(SceneEndRoll);
    const auto roll = drawsOf(assets::kEndRoll);
    ASSERT_EQ(roll.size(), 1u);
    // 37 held frames put the roll's start 37 lower. The first end-roll frame draws it there, then
    // its update moves it by the speed -1, to 36.
    EXPECT_EQ(roll[0].y, 37);
    EXPECT_EQ(roll[0].x, 0);
    EXPECT_FALSE(roll[0].transparent);
    EXPECT_EQ(g.endRollY, 36);
}

// ---- reset and lobby --------------------------------------------------------------------

TEST_F(FrontEndTest, TheResetRestoresTheGameAndLeavesTheIrisToTheTitle) {
    // Every latch, counter and position is first set away from its reset value.
    g.endRollFast = 1;
    g.titleClosing = g.menuDeckClicked = g.menuStartClicked = g.modeComClicked = 1;
    g.modePlayerClicked = g.opponentChosen = g.connectDone = g.acceptDone = 1;
    g.resultKind = 2;
    g.resultVoiceTimer = 55;
    g.battleBackgroundIndex = 6;
    useEditedDeck = 1;
    selectedOpponent = 4;
    g.characterY = 420.5f;
    g.characterSpeed = -1.5f;
    g.characterAccel = -0.04f;
    g.characterX = 10;
    g.endRollX = 5;
    g.endRollY = -5842;
    g.endRollSpeed = -2;
    for (auto& o : g.addressOctets) o = 7;
    g.titleScrollX = -300;
    g.blinkCounter = 70;
    g.logoScale = 1.1f;
    g.logoScaleStep = -0.005f;
    closeIrisFromOpen();
    g.titleReopening = 1;
    g.titleSoundArmed = 1;
    // With the result track playing, the reset switches to track 0, traced once.
    currentMusic = musicTracks[14];

    resetFrontEnd(g);

    EXPECT_EQ(g.endRollFast, 0);
    for (auto latch : {g.titleClosing, g.menuDeckClicked, g.menuStartClicked, g.modeComClicked,
                       g.modePlayerClicked, g.opponentChosen, g.connectDone, g.acceptDone}) {
        EXPECT_EQ(latch, 0);
    }
    EXPECT_EQ(g.resultKind, 0);
    EXPECT_EQ(g.resultVoiceTimer, 0);
    EXPECT_EQ(g.battleBackgroundIndex, 0);
    EXPECT_EQ(useEditedDeck, 0);
    EXPECT_EQ(selectedOpponent, 0);
    EXPECT_EQ(g.characterY, 350.0f);
    EXPECT_EQ(g.characterSpeed, 0.0f);
    EXPECT_EQ(g.characterAccel, 0.04f);
    EXPECT_EQ(g.characterX, 600);
    EXPECT_EQ(g.endRollX, 0);
    EXPECT_EQ(g.endRollY, 0);
    EXPECT_EQ(g.endRollSpeed, -1);
    for (auto o : g.addressOctets) EXPECT_EQ(o, 0);
    EXPECT_EQ(g.titleScrollX, 0);
    EXPECT_EQ(g.blinkCounter, 0);
    EXPECT_EQ(g.logoScale, 1.0f);
    EXPECT_EQ(g.logoScaleStep, 0.005f);
    EXPECT_EQ(traced("music", "track"), std::vector<long long>{0});
    // Left alone: the title reopens the iris from where the roll left it.
    EXPECT_TRUE(irisClosed(g));
    EXPECT_EQ(g.titleReopening, 1);
    EXPECT_EQ(g.titleIrisActive, 1);

    resetFrontEnd(g);
    EXPECT_EQ(traced("music", "track"), std::vector<long long>{0}) << "the title track keeps playing";
}

TEST_F(FrontEndTest, LobbyScreensGoBackWithARightClick) {
    struct Case {
        SceneId scene;
        SceneId back;
    };
    // Role goes back to the mode screen, and connect and wait go back to role. A left click at
    // (190, 70) stays, and each right click sounds effect 1.
    for (const Case& c : {Case{SceneRole, SceneMode}, Case{SceneConnect, SceneRole}, Case{SceneWait, SceneRole}}) {
        SCOPED_TRACE(c.scene);
        input = InputSnapshot{};
        trace.clear();
        EXPECT_EQ(click(c.scene, 190, 70), c.scene) << "a left click stays";
        EXPECT_EQ(drawsOf(assets::kFrontPictures[1]).size(), 1u) << "the menu frame";
        EXPECT_EQ(click(c.scene, 190, 70, kit::kMouseRight), c.back);
        EXPECT_EQ(traced("effect", "id"), std::vector<long long>{1});
    }
}

}  // namespace
