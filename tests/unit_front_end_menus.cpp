// The title, the main menu, the game mode and the opponent screens: clicks,
// latches, hovers, sounds and music.

#include "core/game_globals.h"
#include "tests/front_end_fixture.h"

namespace {

// ---- title and main menu -------------------------------------------------------------

TEST_F(FrontEndTest, ATitleClickClosesTheIrisIntoTheMenuIn245Frames) {
    // The click on the title counts as frame 1, and each further frame is counted until the scene
    // leaves the title. The cap of 1000 frames makes an iris that never closes fail the
    // expectations instead of looping forever.
    SceneId scene = click(SceneTitle, 400, 300);
    int frames = 1;
    while (scene == SceneTitle && frames < 1000) {
        // A second click while the iris closes: silent, and the iris goes on.
        scene = frames == 100 ? click(SceneTitle, 100, 100) : frameWith(SceneTitle, 400, 300, 0);
        ++frames;
    }
    EXPECT_EQ(scene, SceneMenu);
    // The call that returns the menu is the 245th, so the iris closes over 244 frames after the
    // click.
    EXPECT_EQ(frames, 245) << "counting the frame of the click";
    EXPECT_EQ(traced("effect", "id"), std::vector<long long>{effect::Confirm});
    EXPECT_EQ(tracedFrames("effect"), std::vector<long long>{0});
    EXPECT_EQ(traced("music", "track"), std::vector<long long>{track::Menu});
    // Traced frames count from 0 at the click, so frame 244 is the call that hands over to the
    // menu, and the menu track starts on that same call.
    EXPECT_EQ(tracedFrames("music"), std::vector<long long>{244});
    // The flag stays set after the handover, and the menu's own iris opening then runs from it.
    EXPECT_EQ(fe.handover.titleIrisActive, 1);
}

TEST_F(FrontEndTest, TheMainMenuIgnoresEveryClickUntilItsIrisIsOpen) {
    // With the iris fully closed, as the title leaves it, the menu needs 245 frames to open it
    // again.
    closeIrisFromOpen();
    for (int k = 0; k < 244; ++k) {
        SceneId next;
        // The pattern repeats every four frames: a left click on the lower button, a plain frame,
        // a right click that would otherwise lead back to the title, then another plain frame.
        // Each of them must leave the menu where it is.
        switch (k % 4) {
            case 0:
                next = click(SceneMenu, 210, 340);
                break;  // lower button
            case 2:
                next = click(SceneMenu, 190, 70, kit::kMouseRight);
                break;  // back
            default:
                next = frameWith(SceneMenu, 190, 70, 0);
                break;
        }
        ASSERT_EQ(next, SceneMenu) << "menu frame " << k + 1;
        // Nothing of the menu but its background shows while the iris opens.
        ASSERT_EQ(textDrawn("ゲームスタート"), nullptr);
    }
    EXPECT_TRUE(traced("effect", "id").empty());
    // After 244 ignored frames, the 245th both finishes opening the iris and takes the lower
    // button's click, which leads to the mode screen.
    EXPECT_EQ(click(SceneMenu, 210, 340), SceneMode) << "the 245th frame takes the click";
    EXPECT_EQ(traced("effect", "id"), std::vector<long long>{effect::Confirm});
}

TEST_F(FrontEndTest, MainMenuButtonsAndTheWayBack) {
    // Each case is a click at x,y with the given mouse buttons, the scene it must lead to, and the
    // effect and music ids it must trace, in order.
    struct Case {
        const char* name;
        int x, y, buttons;
        SceneId next;
        std::vector<long long> effects, music;
    };
    // The two edge cases show the boxes differ in width. On the upper row x 318 already misses,
    // while on the lower row x 359 still hits.
    const Case cases[] = {
        {"deck set", 190, 70, kit::kMouseLeft, SceneDeck, {effect::Confirm}, {track::DeckEditor}},
        {"game start", 210, 340, kit::kMouseLeft, SceneMode, {effect::Confirm}, {}},
        {"right click", 600, 500, kit::kMouseRight, SceneTitle, {effect::Back}, {track::Title}},
        {"left click beside the buttons", 600, 500, kit::kMouseLeft, SceneMenu, {}, {}},
        {"on the edge of the upper box", 318, 70, kit::kMouseLeft, SceneMenu, {}, {}},
        {"inside the wider lower box", 359, 340, kit::kMouseLeft, SceneMode, {effect::Confirm}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        resetHandover(fe);  // open
        // The state is set as the title leaves it: click sound disarmed, iris flag set, menu track
        // current, input and trace empty. Only the click under test can then add traces.
        fe.handover.titleSoundArmed = 0;
        fe.handover.titleIrisActive = 1;
        currentMusic = musicTracks[track::Menu];
        input = InputSnapshot{};
        trace.clear();
        EXPECT_EQ(click(SceneMenu, c.x, c.y, c.buttons), c.next);
        EXPECT_EQ(traced("effect", "id"), c.effects);
        EXPECT_EQ(traced("music", "track"), c.music);
        // Going back to the title arms its click sound again and clears the iris flag.
        if (c.next == SceneTitle) {
            EXPECT_EQ(fe.handover.titleSoundArmed, 1);
            EXPECT_EQ(fe.handover.titleIrisActive, 0) << "the iris was reset";
        }
    }
}

TEST_F(FrontEndTest, BackFromTheMenuTheTitlesFirstClickSoundsAgain) {
    // The test plays the way from the title into the menu: the click, frames until the scene
    // changes, then frames until the menu's iris is open, so the right click is taken.
    click(SceneTitle, 400, 300);
    SceneId scene = SceneTitle;
    while (scene == SceneTitle) scene = frameWith(SceneTitle, 400, 300, 0);
    while (!irisOpen(fe)) ASSERT_EQ(frameWith(SceneMenu, 400, 300, 0), SceneMenu);
    ASSERT_EQ(click(SceneMenu, 400, 300, kit::kMouseRight), SceneTitle);
    // This frame holds no button, so the next click is a new press.
    frameWith(SceneTitle, 400, 300, 0);
    trace.clear();
    click(SceneTitle, 400, 300);
    EXPECT_EQ(traced("effect", "id"), std::vector<long long>{effect::Confirm});
    // The latch shows the title has started closing its iris again.
    EXPECT_EQ(fe.title.closing, 1);
}

TEST_F(FrontEndTest, TheReopeningTitleTakesNoClickUntilItsIrisIsOpen) {
    // As the ending roll leaves it: iris closed, title still, sound armed.
    closeIrisFromOpen();
    fe.handover.titleReopening = 1;
    fe.handover.titleSoundArmed = 1;
    // Over 245 frames, clicks alternate with plain frames. None may start the closing or draw the
    // live title background while the still shows.
    for (int k = 0; k < 245; ++k) {
        const SceneId next =
            k % 2 == 0 ? click(SceneTitle, 400, 300) : frameWith(SceneTitle, 400, 300, 0);
        ASSERT_EQ(next, SceneTitle);
        ASSERT_EQ(fe.title.closing, 0) << "frame " << k + 1;
        ASSERT_EQ(drawsOf(assets::kFrontPictures[picture::TitleBackground]).size(), 0u)
            << "the still shows, not the live title";
    }
    EXPECT_TRUE(traced("effect", "id").empty());
    // Once the iris is open, both the reopening flag and the iris flag are cleared.
    EXPECT_EQ(fe.handover.titleReopening, 0);
    EXPECT_EQ(fe.handover.titleIrisActive, 0) << "open, and reset";
    // The next frame draws the live title background exactly once.
    frameWith(SceneTitle, 400, 300, 0);
    EXPECT_EQ(drawsOf(assets::kFrontPictures[picture::TitleBackground]).size(), 1u)
        << "the live title is back";
    // The sound armed before the reopening is still armed, so the first click now plays Confirm.
    click(SceneTitle, 400, 300);
    EXPECT_EQ(traced("effect", "id"), std::vector<long long>{effect::Confirm});
}

TEST_F(FrontEndTest, MenuBubbleFollowsTheHoveredButton) {
    struct Case {
        SceneId scene;
        int x, y;
        const char* bubble;
        int litButton;  // buttonImages index drawn, -1 for none
    };
    // Each screen is hovered in three places: on the upper button, on the lower button, and off
    // both at 700,550. Off both, the screen's own prompt shows in the bubble and no lit button is
    // drawn.
    const Case cases[] = {
        {SceneMenu, 190, 70, "デッキを編集します", button::UpperLit},
        {SceneMenu, 210, 340, "あんしんしてあそんでね！", button::LowerLit},
        {SceneMenu, 700, 550, "ゲームモードを選んでね！", -1},
        {SceneMode, 190, 70, "コンピュータと対戦します", button::UpperLit},
        {SceneMode, 210, 340, "他プレイヤーと対戦します", button::LowerLit},
        {SceneMode, 700, 550, "対戦相手を選んでね！", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bubble);
        resetHandover(fe);
        frameWith(c.scene, c.x, c.y, 0);  // the drawing sees the position of the last update
        frameWith(c.scene, c.x, c.y, 0);
        const auto* bubble = textDrawn(c.bubble);
        ASSERT_NE(bubble, nullptr);
        EXPECT_EQ(bubble->x, 500);
        EXPECT_EQ(bubble->y, 100);
        EXPECT_EQ(bubble->fontSize, 24);
        EXPECT_EQ(bubble->colour, kit::colour(200, 0, 0));
        // The readings over hard kanji are smaller; the screen's own texts are these.
        std::vector<kit::headless::DrawCall> all;
        for (const auto& t : texts()) {
            if (t.fontSize >= 24) all.push_back(t);
        }
        // Index 0 is the bubble text, which is drawn first. Indices 1 and 2 are the upper label at
        // 70,50 and the lower label at 70,320.
        ASSERT_EQ(all.size(), 3u) << "one bubble text and two labels";
        EXPECT_EQ(all[1].x, 70);
        EXPECT_EQ(all[1].y, 50);
        EXPECT_EQ(all[2].x, 70);
        EXPECT_EQ(all[2].y, 320);
        EXPECT_EQ(all[2].fontSize, 40);
        // The font size left set after drawing is the last label's 40.
        EXPECT_EQ(kit::fontSize(), 40) << "the screen ends at size 40";
        // Only the hovered button's lit picture is drawn. The other lit picture must not be drawn
        // at all.
        for (int lit : {button::UpperLit, button::LowerLit}) {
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
    // When both buttons press on vsCOM, the screen goes back to the menu: the right click takes
    // precedence over the button under the mouse.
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
        // Each case runs under twelve seeds, and the index is reset before each one. Either way
        // into a battle picks a background from 3 to 7 inclusive, and the range is checked over
        // several random picks.
        for (std::uint32_t seed = 1; seed <= 12; ++seed) {
            NUMCARD_SEED(seed);
            fe.backdrop.backgroundIndex = 0;
            input = InputSnapshot{};
            EXPECT_EQ(click(SceneMode, c.x, c.y, c.buttons), c.next);
            if (c.next == SceneOpponent || c.next == SceneRole) {
                EXPECT_GE(fe.backdrop.backgroundIndex, 3);
                EXPECT_LE(fe.backdrop.backgroundIndex, 7);
            }
            // Whatever the click, the screen leaves both of its click latches cleared.
            EXPECT_EQ(fe.mode.comClicked, 0) << "latches are cleared";
            EXPECT_EQ(fe.mode.playerClicked, 0);
        }
    }
}

// Describes one button: the type that choosing it stores, the point it is laid out around, its
// label and reading, and the first line of its description with that line's x. The last field
// counts the size-20 description lines.
struct OpponentButton {
    int type;
    int x, y;
    const char* label;
    const char* reading;
    const char* firstLine;
    int lineX;
    int lines;
};

// Characters in a UTF-8 text (every reading is full-width kana).
int utf8Chars(const char* text) {
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so each lead byte is one
    // character. For example, いっぱん is 12 bytes and gives 4.
    int count = 0;
    for (const char* p = text; *p != '\0'; ++p)
        count += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
    return count;
}

// The six buttons stand in two columns at x 100 and 400, with rows at y 100, 300 and 500. Every
// description starts at x 512.
const OpponentButton kOpponentButtons[] = {
    {OpponentPlain, 100, 100, "一　般", "いっぱん", "この相手は何も考えずに", 512, 2},
    {OpponentReckless, 100, 300, "特　攻", "とっこう", "この相手は最初から", 512, 3},
    {OpponentSturdy, 100, 500, "強　固", "きょうこ", "この相手は攻撃には", 512, 4},
    {OpponentPsychic, 400, 100, "超能力", "ちょうのうりょく", "この相手はこちらの手を", 512, 2},
    {OpponentClumsy, 400, 300, "不器用", "ぶきよう", "この相手は最初の方に", 512, 4},
    {OpponentDeft, 400, 500, "器　用", "きよう", "この相手は最初の方に", 512, 4},
};

TEST_F(FrontEndTest, EachOpponentButtonChoosesItsTypeAndFadesIntoTheBattle) {
    for (const OpponentButton& b : kOpponentButtons) {
        // Clicks land at the button's x and at 74 pixels to either side, the farthest columns that
        // still hit. One pixel further, at x+75, misses, as the next test shows.
        for (int dx : {0, 74, -74}) {
            SCOPED_TRACE(std::string(b.label) + " dx " + std::to_string(dx));
            selectedOpponent = OpponentNone;
            fe.backdrop.backgroundIndex = picture::FirstBattleBackground + 1;
            currentMusic = musicTracks[track::Menu];
            input = InputSnapshot{};
            trace.clear();
            const long long before = kit::presentedFrames();
            // The click lands at y+31, the lowest row that hits; y+32 misses, as the 器用 case at
            // 532 shows. The click call runs the whole fade before it returns.
            EXPECT_EQ(click(SceneOpponent, b.x + dx, b.y + 31), SceneComBattle);
            EXPECT_EQ(selectedOpponent, b.type);
            EXPECT_EQ(kit::presentedFrames() - before, 103)
                << "102 fade frames and the frame itself";
            EXPECT_EQ(traced("effect", "id"), std::vector<long long>{effect::Confirm});
            const auto music = traced("music", "track");
            ASSERT_EQ(music.size(), 1u);
            EXPECT_GE(music[0], track::FirstBattle);
            EXPECT_LE(music[0], track::FirstBattle + track::BattleChoices);
            // The battle track starts only after the fade has presented its 102 frames, not on the
            // click itself.
            EXPECT_EQ(tracedFrames("music")[0], before + 102) << "after the fade";
            // Choosing clears the screen's latch and sets the flag that makes the next fade go
            // into a battle.
            EXPECT_EQ(fe.opponent.chosen, 0);
            EXPECT_EQ(fe.handover.fadeToBattle, 1);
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
    // The edge cases are one pixel outside a box: x 175 is 75 right of 一般 at 100, and y 532 is 32
    // below 器用 at 500. A right click goes back to the mode screen even on a button, and choosing
    // nothing.
    const Case cases[] = {
        {"on the right edge of 一般", 175, 100, kit::kMouseLeft, SceneOpponent, {}},
        {"on the bottom edge of 器用", 400, 532, kit::kMouseLeft, SceneOpponent, {}},
        {"between the columns", 250, 300, kit::kMouseLeft, SceneOpponent, {}},
        {"left outside and right together",
         700,
         550,
         kit::kMouseLeft | kit::kMouseRight,
         SceneOpponent,
         {}},
        {"right click", 700, 550, kit::kMouseRight, SceneMode, {effect::Back}},
        {"right click on a button", 100, 100, kit::kMouseRight, SceneMode, {effect::Back}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        selectedOpponent = OpponentNone;
        input = InputSnapshot{};
        trace.clear();
        const long long before = kit::presentedFrames();
        EXPECT_EQ(click(SceneOpponent, c.x, c.y, c.buttons), c.next);
        EXPECT_EQ(selectedOpponent, OpponentNone);
        EXPECT_EQ(traced("effect", "id"), c.effects);
        // No fade ran: the click presented only its own frame.
        EXPECT_EQ(kit::presentedFrames() - before, 1) << "no fade";
    }
}

TEST_F(FrontEndTest, TheBattleTrackIsOneOf3To13) {
    std::vector<long long> tracks;
    // Forty seeds each choose the button at 400,300. Six or more distinct tracks among the picks
    // show that the track is chosen at random.
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        NUMCARD_SEED(seed);
        currentMusic = musicTracks[track::Menu];
        input = InputSnapshot{};
        trace.clear();
        ASSERT_EQ(click(SceneOpponent, 400, 300), SceneComBattle);
        const auto music = traced("music", "track");
        ASSERT_EQ(music.size(), 1u);
        EXPECT_GE(music[0], track::FirstBattle);
        EXPECT_LE(music[0], track::FirstBattle + track::BattleChoices);
        tracks.push_back(music[0]);
    }
    std::sort(tracks.begin(), tracks.end());
    // After sorting, std::unique gathers the distinct values at the front, and the returned
    // iterator gives their count.
    EXPECT_GT(std::unique(tracks.begin(), tracks.end()) - tracks.begin(), 5) << "a random pick";
}

TEST_F(FrontEndTest, TheHoveredOpponentDescribesItself) {
    for (const OpponentButton& b : kOpponentButtons) {
        SCOPED_TRACE(b.label);
        // Two frames are drawn at the hovered point, since drawing shows the position of the
        // previous update.
        frameWith(SceneOpponent, b.x, b.y, 0);
        frameWith(SceneOpponent, b.x, b.y, 0);
        const auto* first = textDrawn(b.firstLine);
        ASSERT_NE(first, nullptr);
        // Its lines carry the readings of their harder kanji: 20 px at a 32 px
        // pitch from y 84, well inside the bubble.
        EXPECT_EQ(first->x, b.lineX);
        EXPECT_EQ(first->y, 84);
        EXPECT_EQ(first->fontSize, 20);
        // Size-20 texts are counted as description lines and size-40 texts as the six labels. The
        // readings are drawn under 20, so neither count includes them.
        std::size_t lines = 0, labels = 0;
        for (const auto& t : texts()) {
            lines += t.fontSize == 20 ? 1 : 0;
            labels += t.fontSize == 40 ? 1 : 0;
        }
        EXPECT_EQ(lines, static_cast<std::size_t>(b.lines));
        EXPECT_EQ(labels, 6u);
        // Index 5 is the lit picture, drawn once at the hovered button's point. Index 4, the plain
        // picture, is drawn for all six buttons, the hovered one included.
        const auto lit = drawsOf(assets::kMenuButtons[5]);
        ASSERT_EQ(lit.size(), 1u);
        EXPECT_EQ(lit[0].x, b.x);
        EXPECT_EQ(lit[0].y, b.y);
        EXPECT_EQ(drawsOf(assets::kMenuButtons[4]).size(), 6u);
    }
    // Off every button, the prompt is drawn in two pieces.
    frameWith(SceneOpponent, 700, 550, 0);
    frameWith(SceneOpponent, 700, 550, 0);
    ASSERT_NE(textDrawn("対戦相手の"), nullptr);
    ASSERT_NE(textDrawn("タイプを選んでね！"), nullptr);
    EXPECT_EQ(textDrawn("タイプを選んでね！")->y, 138) << "room for えら over 選";
    EXPECT_TRUE(drawsOf(assets::kMenuButtons[5]).empty());
    for (const OpponentButton& b : kOpponentButtons) {
        const auto* label = textDrawn(b.label);
        ASSERT_NE(label, nullptr) << b.label;
        // Each label is drawn 60 left of and 22 above the button's point, in the same red as the
        // bubble.
        EXPECT_EQ(label->x, b.x - 60);
        EXPECT_EQ(label->y, b.y - 22);
        EXPECT_EQ(label->fontSize, 40);
        EXPECT_EQ(label->colour, kit::colour(200, 0, 0));
        // The reading sits over the name, centred on it, just above the button's frame.
        const auto* reading = textDrawn(b.reading);
        ASSERT_NE(reading, nullptr) << b.reading;
        EXPECT_LT(reading->fontSize, 20);
        // The reading's bottom edge is at least 28 pixels above the point, and its top is less
        // than 50 above it.
        EXPECT_LE(reading->y + reading->fontSize, b.y - 28);
        EXPECT_GT(reading->y, b.y - 50);
        // The width is taken as characters times font size, since full-width kana are square. Its
        // centre must lie within 1 pixel of the point's x, and both ends within 75 of it.
        const int readingWidth = utf8Chars(b.reading) * reading->fontSize;
        EXPECT_NEAR(reading->x + readingWidth / 2, b.x, 1);
        EXPECT_GT(reading->x, b.x - 75);
        EXPECT_LT(reading->x + readingWidth, b.x + 75);
    }
}

}  // namespace
