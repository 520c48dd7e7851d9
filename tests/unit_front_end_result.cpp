// Fades, the battle's outcome, the result screen, the ending roll, the reset
// and the lobby screens as they stand.

#include "core/game_globals.h"
#include "kit/kit.h"
#include "net/net_session.h"
#include "tests/front_end_fixture.h"

namespace {

// ---- fades and the battle's outcome ---------------------------------------------------

struct FadeStep {
    // The path of the frame's only draw and the brightness it was drawn at. A frame with any other
    // number of draws is recorded as "draws: n" with brightness -1.
    std::string picture;
    int brightness;
};

// Installs a present hook that records one step for each frame runFade presents, then removes the
// hook before returning, so later frames add nothing. The length of the result is the fade's frame
// count.
std::vector<FadeStep> recordFade(FrontEnd& fe) {
    std::vector<FadeStep> steps;
    kit::headless::setPresentHook([&steps]() {
        const auto& draws = kit::headless::frameDraws();
        if (draws.size() != 1) {
            steps.push_back({"draws: " + std::to_string(draws.size()), -1});
        } else {
            steps.push_back({kit::headless::handlePath(draws[0].handle), draws[0].brightness});
        }
    });
    runFade(fe);
    kit::headless::setPresentHook(nullptr);
    return steps;
}

// Draws the menu background once after a fade. It must come out at 255, so the fade leaves no
// dimmed brightness behind.
void expectBrightnessRestored(FrontEnd& fe) {
    kit::clearScreen();
    kit::drawImage(0, 0, fe.images.pictures[picture::MenuBackground], false);
    EXPECT_EQ(kit::headless::frameDraws().back().brightness, 255);
}

TEST_F(FrontEndTest, TheFadeIntoABattleTakes102Frames) {
    // With the flag set, the fade runs 51 frames of the menu background dimming by 5 each frame,
    // from 255 to 5. It then runs 51 frames of the chosen battle background brightening from 0 to
    // 250.
    fe.backdrop.backgroundIndex = picture::FirstBattleBackground + 2;
    fe.handover.fadeToBattle = 1;
    const auto steps = recordFade(fe);
    ASSERT_EQ(steps.size(), 102u);
    for (int i = 0; i < 51; ++i) {
        EXPECT_EQ(steps[i].picture, assets::kFrontPictures[picture::MenuBackground]) << i;
        EXPECT_EQ(steps[i].brightness, 255 - 5 * i) << i;
        EXPECT_EQ(steps[51 + i].picture, assets::kFrontPictures[picture::FirstBattleBackground + 2])
            << i;
        EXPECT_EQ(steps[51 + i].brightness, 5 * i) << i;
    }
    expectBrightnessRestored(fe);
}

TEST_F(FrontEndTest, TheFadeIntoTheResultTakes306Frames) {
    // With the flag clear, the fade runs 51 frames of the battle background dimming from 255 to 5.
    // Then 255 frames of the win or lose picture rise one step at a time, from 0 to 254, for 51 +
    // 255 = 306 frames in all.
    for (int kind : {ResultWin, ResultLose}) {
        SCOPED_TRACE(kind);
        fe.backdrop.backgroundIndex = picture::FirstBattleBackground + 4;
        fe.handover.fadeToBattle = 0;
        fe.result.kind = kind;
        const auto steps = recordFade(fe);
        ASSERT_EQ(steps.size(), 306u);
        for (int i = 0; i < 51; ++i) {
            EXPECT_EQ(steps[i].picture, assets::kFrontPictures[picture::FirstBattleBackground + 4])
                << i;
            EXPECT_EQ(steps[i].brightness, 255 - 5 * i) << i;
        }
        for (int i = 0; i < 255; ++i) {
            EXPECT_EQ(steps[51 + i].picture,
                      assets::kFrontPictures[kind == ResultWin ? picture::Win : picture::Lose])
                << i;
            EXPECT_EQ(steps[51 + i].brightness, i) << i;
        }
        expectBrightnessRestored(fe);
    }
}

TEST_F(FrontEndTest, ClosingTheWindowStopsAFadeAtOnce) {
    // Ten frames into the 306-frame fade, by a bot and by a line of a script.
    for (const bool scripted : {false, true}) {
        SCOPED_TRACE(scripted ? "a scripted close" : "a close request");
        // Each pass first reopens the window the previous pass closed, then loads the front end's
        // pictures again.
        kit::headless::resetAll();  // the window open again, the pictures loaded anew
        loadFrontEnd(fe);
        const long long start = kit::presentedFrames();
        if (scripted) {
            kit::headless::InputEvent close;
            // The close arrives as a scripted input event for the frame 10 after the start.
            close.frame = start + 10;
            close.type = kit::headless::InputEvent::Type::Close;
            kit::headless::setScript({close});
        } else {
            // Alternatively, the hook asks for the close when the 10th frame since the start is
            // presented.
            kit::headless::setPresentHook([start]() {
                if (kit::presentedFrames() - start == 10) kit::headless::requestClose();
            });
        }
        fe.backdrop.backgroundIndex = picture::FirstBattleBackground;
        fe.handover.fadeToBattle = 0;
        fe.result.kind = ResultWin;
        runFade(fe);
        kit::headless::setPresentHook(nullptr);
        // Exactly 10 frames are presented, because runFade stops at the first frame that sees the
        // window closing.
        EXPECT_EQ(kit::presentedFrames() - start, 10);
        EXPECT_TRUE(kit::windowClosed());
        expectBrightnessRestored(fe);
    }
}

TEST_F(FrontEndTest, ADecidedBattleFadesIntoTheResult) {
    struct Case {
        SceneId scene;
        int outcome;
        SceneId next;
        int resultKind;
    };
    // Any outcome other than lost or won, including 3 and -1, keeps the battle scene running. A
    // decided outcome leads to the result from both the computer battle and the network battle.
    const Case cases[] = {
        {SceneComBattle, OutcomeRunning, SceneComBattle, ResultNone},
        {SceneComBattle, 3, SceneComBattle, ResultNone},
        {SceneComBattle, -1, SceneComBattle, ResultNone},
        {SceneComBattle, OutcomePlayerLost, SceneResult, ResultLose},
        {SceneComBattle, OutcomePlayerWon, SceneResult, ResultWin},
        {SceneNetBattle, OutcomePlayerLost, SceneResult, ResultLose},
        {SceneNetBattle, OutcomePlayerWon, SceneResult, ResultWin},
        {SceneNetBattle, OutcomeRunning, SceneNetBattle, ResultNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("scene " + std::to_string(c.scene) + " outcome " + std::to_string(c.outcome));
        fe.result.kind = ResultNone;
        fe.backdrop.backgroundIndex = picture::FirstBattleBackground + 3;
        fe.handover.fadeToBattle = 1;
        fe.battleOutcome = c.outcome;
        currentMusic = musicTracks[track::FirstBattle + 5];
        trace.clear();
        const long long before = kit::presentedFrames();
        EXPECT_EQ(frame(c.scene), c.next);
        EXPECT_EQ(fe.result.kind, c.resultKind);
        const bool decided = c.next == SceneResult;
        // A decided battle presents the 306 frames of the fade into the result plus the frame
        // itself, and only then starts the result track.
        EXPECT_EQ(kit::presentedFrames() - before, decided ? 307 : 1);
        EXPECT_EQ(traced("music", "track"),
                  decided ? std::vector<long long>{track::Result} : std::vector<long long>{});
        if (decided) {
            // The flag is cleared once the battle is decided.
            EXPECT_EQ(fe.handover.fadeToBattle, 0);
        }
    }
}

TEST_F(FrontEndTest, TheBattleBackgroundIsPaintedUnderTheBattle) {
    // While the outcome is running, each battle background is the frame's only draw, placed opaque
    // at 0,0.
    for (int index = picture::FirstBattleBackground;
         index < picture::FirstBattleBackground + picture::BattleBackgroundCount; ++index) {
        fe.backdrop.backgroundIndex = index;
        fe.battleOutcome = OutcomeRunning;
        frame(SceneComBattle);
        const auto& draws = kit::headless::frameDraws();
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(kit::headless::handlePath(draws[0].handle), assets::kFrontPictures[index]);
        EXPECT_EQ(draws[0].x, 0);
        EXPECT_EQ(draws[0].y, 0);
        EXPECT_FALSE(draws[0].transparent);
    }
}

// ---- result screen and ending roll ---------------------------------------------------

TEST_F(FrontEndTest, TheResultScreenSpeaksEvery101Frames) {
    // The clip bounds are inclusive. The headline, its colour and the picture must match the kind
    // of result.
    struct Case {
        int kind;
        long long lowest, highest;
        const char* headline;
        kit::Colour colour;
        const char* picture;
    };
    const Case cases[] = {
        {ResultWin, voice::FirstWinCheer, voice::FirstWinCheer + voice::WinCheerChoices,
         "あなたの勝ち！", kit::colour(200, 100, 0), assets::kFrontPictures[picture::Win]},
        {ResultLose, voice::FirstLoseCheer, voice::FirstLoseCheer + voice::LoseCheerChoices,
         "あなたの負け", kit::colour(0, 100, 200), assets::kFrontPictures[picture::Lose]},
    };
    for (const Case& c : cases) {
        // Each kind runs under five seeds for 303 frames, with the timer starting at 0. The voice
        // then plays on the 101st, 202nd and 303rd frames, which are traced at start+100,
        // start+201 and start+302, with a random clip in the range.
        for (std::uint32_t seed = 1; seed <= 5; ++seed) {
            NUMCARD_SEED(seed);
            SCOPED_TRACE(c.headline);
            resetHandover(fe);
            fe.result.kind = c.kind;
            fe.result.voiceTimer = 0;
            useEditedDeck = 1;
            trace.clear();
            const long long start = kit::presentedFrames();
            for (int i = 0; i < 303; ++i)
                ASSERT_EQ(frameWith(SceneResult, 400, 300, 0), SceneResult);
            EXPECT_EQ(useEditedDeck, 0) << "an edited deck serves one battle";
            EXPECT_EQ(tracedFrames("voice"),
                      (std::vector<long long>{start + 100, start + 201, start + 302}))
                << "the 101st, 202nd and 303rd frames";
            for (long long clip : traced("voice", "clip")) {
                EXPECT_GE(clip, c.lowest);
                EXPECT_LE(clip, c.highest);
            }
            // Every voice entry in the trace carries its wait flag as true.
            for (const std::string& line : trace) {
                if (jsonText(line, "e") == "voice") {
                    EXPECT_NE(line.find("\"wait\":true"), std::string::npos);
                }
            }
        }
        // The text checks after the seed loop read the draws of the last frame, under seed 5.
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
        EXPECT_EQ(back1->x, 15) << "as far in as the headline";
        EXPECT_EQ(back1->y, 315);
        EXPECT_EQ(back2->x, 15);
        EXPECT_EQ(back2->y, 375) << "room for もど over 戻 under the first line";
        EXPECT_EQ(back2->colour, kit::colour(125, 100, 0));
        const auto picture = drawsOf(c.picture);
        ASSERT_EQ(picture.size(), 1u);
        // A draw 800 pixels wide means the picture is shown whole.
        EXPECT_EQ(picture[0].x2 - picture[0].x, 800) << "the open iris shows the whole picture";
        EXPECT_EQ(click(SceneResult, 400, 300), SceneEndRoll);
    }
}

// Each test starts as a game leaves the menu: the iris is closed, then opened by 245 steps.
class EndRollTest : public FrontEndTest {
  protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        // As a game leaves it: the title closed the iris, the menu opened it.
        closeIrisFromOpen();
        for (int i = 0; i < 245; ++i) irisOpenStep(fe);
    }

    // The position after every update until the roll leaves (or limit frames).
    std::vector<int> roll(const std::vector<int>& clickFrames, SceneId& last, int limit = 20000) {
        std::vector<int> ys;
        last = SceneEndRoll;
        // Frames listed in clickFrames (1-based) get a click, and every other frame is plain. The
        // first frame that leaves the roll still records its y, so the last entry belongs to the
        // frame that returned another scene.
        for (int f = 1; f <= limit && last == SceneEndRoll; ++f) {
            const bool clicks =
                std::find(clickFrames.begin(), clickFrames.end(), f) != clickFrames.end();
            last = clicks ? click(SceneEndRoll, 400, 300) : frameWith(SceneEndRoll, 400, 300, 0);
            ys.push_back(fe.endRoll.y);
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
    // The roll moves -1 on frame 1 and -2 after that, so frame n reaches -2n+1. Frame 2921 is at
    // -5841, and frame 2922 would reach -5843, so it is held at the end, -5842.
    const auto end = std::find(ys.begin(), ys.end(), -5842);
    ASSERT_NE(end, ys.end());
    EXPECT_EQ(end - ys.begin() + 1, 2922) << "2 pixels a frame";
    EXPECT_EQ(*std::min_element(ys.begin(), ys.end() - 1), -5842) << "never past the end";
    // The pause: the iris closes again over the 245 frames the menu opened it.
    EXPECT_EQ(static_cast<int>(ys.size()), 2922 + 245 - 1);
    // Arriving at the reset, the roll is back at y 0 with speed -1, and the title's sound and
    // reopening are both set.
    EXPECT_EQ(fe.endRoll.y, 0);
    EXPECT_EQ(fe.endRoll.speed, -1);
    EXPECT_EQ(fe.handover.titleSoundArmed, 1);
    EXPECT_EQ(fe.handover.titleReopening, 1);
    EXPECT_TRUE(irisClosed(fe));
}

TEST_F(EndRollTest, ThePauseLasts245FramesHoweverLongTheMenuWasShown) {
    // The menu opens the iris in every frame it is up; 1620 frames is the
    // 27 s a player once sat on it.
    for (int menuFrames : {245, 246, 600, 1620}) {
        SCOPED_TRACE("menu frames " + std::to_string(menuFrames));
        // Each pass puts the roll back at its start and clears its done flag before the iris is
        // set up again.
        fe.endRoll.y = 0;
        fe.endRoll.speed = -1;
        fe.handover.endRollDone = 0;
        closeIrisFromOpen();
        // The iris opens for a different number of menu frames in each pass, yet the pause and the
        // title's reopening both stay 245 frames.
        for (int i = 0; i < menuFrames; ++i) irisOpenStep(fe);
        SceneId last;
        const std::vector<int> ys = roll({}, last);
        ASSERT_EQ(last, SceneReset);
        const auto end = std::find(ys.begin(), ys.end(), -5842);
        ASSERT_NE(end, ys.end());
        EXPECT_EQ(ys.end() - end, 245) << "from the frame the roll stops to the reset";
        EXPECT_TRUE(irisClosed(fe));
        // The title then reopens it in the same 245 frames every time.
        int reopening = 0;
        // The cap of 10000 makes an iris that never opens fail the count instead of looping
        // forever.
        while (!irisOpen(fe) && reopening < 10000) {
            irisOpenStep(fe);
            ++reopening;
        }
        EXPECT_EQ(reopening, 245);
    }
}

TEST_F(EndRollTest, ClicksToggleFastModeUntilTheEnd) {
    SceneId last;
    // Fast from frame 11, slow again from 301, fast from 701 to the end;
    // clicks during the pause change nothing.
    const std::vector<int> ys = roll({10, 300, 700, 1500, 1510}, last);
    EXPECT_EQ(last, SceneReset);
    // The roll starts at y 0, so the first step is measured from 0.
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
    // After frame 700 the roll is at -1 - 18 - 1450 - 800 = -2269. 714 fast steps reach -5839 at
    // frame 1414, and the 715th would reach -5844, so frame 1415 is held at -5842.
    EXPECT_EQ(end - ys.begin() + 1, 1415);
    // Every frame of the pause keeps the end, so the clicks at 1500 and 1510 move nothing.
    for (auto it = end; it != ys.end() - 1; ++it) ASSERT_EQ(*it, -5842);
    EXPECT_EQ(fe.endRoll.fast, 0) << "the end switches fast mode off";
}

TEST_F(EndRollTest, SpaceHeldOnTheTitleStartsTheRollLower) {
    // Holding Space on the title for 37 frames leaves the roll starting at 37. The roll's own
    // frame draws it there, opaque at x 0, and its update then moves it by the speed -1 to 36.
    kit::headless::setKey(kit::Key::Space, true);
    for (int i = 0; i < 37; ++i) frame(SceneTitle);
    kit::headless::setKey(kit::Key::Space, false);
    frame(SceneEndRoll);
    const auto roll = drawsOf(assets::kEndRoll);
    ASSERT_EQ(roll.size(), 1u);
    EXPECT_EQ(roll[0].y, 37);
    EXPECT_EQ(roll[0].x, 0);
    EXPECT_FALSE(roll[0].transparent);
    EXPECT_EQ(fe.endRoll.y, 36);
}

// ---- reset and lobby --------------------------------------------------------------------

TEST_F(FrontEndTest, TheResetRestoresTheGameAndLeavesTheIrisToTheTitle) {
    // Every field the reset covers is first set away from its starting value. The iris is closed
    // and both title flags set, as the roll leaves them, and the result track is current.
    fe.endRoll.fast = 1;
    fe.title.closing = fe.menu.deckClicked = fe.menu.startClicked = fe.mode.comClicked = 1;
    fe.mode.playerClicked = fe.opponent.chosen = fe.lobby.connectDone = fe.lobby.acceptDone = 1;
    fe.result.kind = ResultLose;
    fe.result.voiceTimer = 55;
    fe.backdrop.backgroundIndex = picture::FirstBattleBackground + 3;
    useEditedDeck = 1;
    selectedOpponent = OpponentPsychic;
    fe.character.y = 420.5f;
    fe.character.speed = -1.5f;
    fe.character.accel = -0.04f;
    fe.character.x = 10;
    fe.endRoll.x = 5;
    fe.endRoll.y = -5842;
    fe.endRoll.speed = -2;
    for (auto& o : fe.lobby.addressOctets) o = 7;
    fe.title.scrollX = -300;
    fe.title.blinkCounter = 70;
    fe.title.logoScale = 1.1f;
    fe.title.logoScaleStep = -0.005f;
    closeIrisFromOpen();
    fe.handover.titleReopening = 1;
    fe.handover.titleSoundArmed = 1;
    currentMusic = musicTracks[track::Result];

    resetFrontEnd(fe);

    EXPECT_EQ(fe.endRoll.fast, 0);
    for (auto latch :
         {fe.title.closing, fe.menu.deckClicked, fe.menu.startClicked, fe.mode.comClicked,
          fe.mode.playerClicked, fe.opponent.chosen, fe.lobby.connectDone, fe.lobby.acceptDone}) {
        EXPECT_EQ(latch, 0);
    }
    EXPECT_EQ(fe.result.kind, ResultNone);
    EXPECT_EQ(fe.result.voiceTimer, 0);
    EXPECT_EQ(fe.backdrop.backgroundIndex, 0);
    EXPECT_EQ(useEditedDeck, 0);
    EXPECT_EQ(selectedOpponent, OpponentNone);
    // These are the starting values the reset writes back, for the character, the roll, the
    // address octets and the title logo.
    EXPECT_EQ(fe.character.y, 350.0f);
    EXPECT_EQ(fe.character.speed, 0.0f);
    EXPECT_EQ(fe.character.accel, 0.04f);
    EXPECT_EQ(fe.character.x, 600);
    EXPECT_EQ(fe.endRoll.x, 0);
    EXPECT_EQ(fe.endRoll.y, 0);
    EXPECT_EQ(fe.endRoll.speed, -1);
    for (auto o : fe.lobby.addressOctets) EXPECT_EQ(o, 0);
    EXPECT_EQ(fe.title.scrollX, 0);
    EXPECT_EQ(fe.title.blinkCounter, 0);
    EXPECT_EQ(fe.title.logoScale, 1.0f);
    EXPECT_EQ(fe.title.logoScaleStep, 0.005f);
    // The reset starts the title track once.
    EXPECT_EQ(traced("music", "track"), std::vector<long long>{track::Title});
    // Left alone: the title reopens the iris from where the roll left it.
    EXPECT_TRUE(irisClosed(fe));
    EXPECT_EQ(fe.handover.titleReopening, 1);
    EXPECT_EQ(fe.handover.titleIrisActive, 1);

    // The trace is not cleared in between, so the single entry means the second reset, with the
    // title track already current, starts no music.
    resetFrontEnd(fe);
    EXPECT_EQ(traced("music", "track"), std::vector<long long>{track::Title})
        << "the title track keeps playing";
}

}  // namespace

// ---- もういちど after a network battle ---------------------------------------------------

namespace {

// Counts the current frame's draw calls whose text equals the given string exactly.
std::size_t timesDrawn(const std::string& text) {
    std::size_t n = 0;
    for (const auto& d : kit::headless::frameDraws()) n += d.text == text ? 1 : 0;
    return n;
}

// Each test joins two local connection ends: ours belongs to the game's session as host, and
// theirs is a separate session the test drives as the other player. The result starts as a win.
// TearDown resets the session and closes every connection.
struct AgainTest : FrontEndTest {
    void SetUp() override {
        FrontEndTest::SetUp();
        kit::netLocalPair(ours, theirs);
        netSession.netConnection = ours;
        netSession.isHost = 1;
        peer.netConnection = theirs;
        fe.result.kind = ResultWin;
    }
    void TearDown() override {
        netSession = NetSession{};
        kit::netCloseAll();
        FrontEndTest::TearDown();
    }
    int ours = -1, theirs = -1;
    NetSession peer;
};

TEST_F(AgainTest, ANetworkOrOneScreenResultOffersIt) {
    struct Case {
        std::uint8_t network;
        char winner;  // two players at one screen
        std::size_t offered;
    };
    // The button is offered only for a network result or a one-screen result that names a winner.
    // With neither, it is drawn zero times.
    for (const Case c : {Case{0, 0, 0}, Case{1, 0, 1}, Case{0, 'A', 1}, Case{0, 'B', 1}}) {
        fe.result.network = c.network;
        fe.result.winner = c.winner;
        frameWith(SceneResult, 0, 0, 0);
        EXPECT_EQ(timesDrawn("もういちど"), c.offered) << int{c.network} << " " << c.winner;
    }
}

// Both players sit at this screen: もういちど starts the next battle at once,
// with nothing sent; the battle's reset swaps who moves first.
TEST_F(AgainTest, AtOneScreenItStartsTheNextBattleAtOnce) {
    // Naming a winner marks the result as a one-screen game.
    fe.result.winner = 'B';
    const int hostBefore = netSession.isHost;
    // A click on the button's centre leads straight to the one-screen battle.
    EXPECT_EQ(click(SceneResult, kAgainButton.x, kAgainButton.y), SceneHotseat);
    EXPECT_EQ(pollNetMessage(peer), NetPollResult::Nothing) << "nobody to ask";
    EXPECT_EQ(netSession.isHost, hostBefore) << "the network's roles are not touched";
    EXPECT_EQ(fe.result.winner, 0) << "the next result names its own winner";
    // A click elsewhere goes on to the roll as before.
    fe.result.winner = 'A';
    frameWith(SceneResult, 400, 300, 0);  // the button let go
    EXPECT_EQ(click(SceneResult, 400, 300), SceneEndRoll);
}

TEST_F(AgainTest, BothChoicesStartTheNextBattleWithTheRolesSwapped) {
    struct Case {
        bool peerFirst;  // the other player's choice arrives before ours
    };
    for (const Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.peerFirst);
        // The result is reset on each pass and marked as a network result, so the button is
        // offered and a choice is sent.
        fe.result = ResultScreen{};
        fe.result.kind = ResultWin;
        fe.result.network = 1;
        netSession.isHost = 1;
        // A message left over from the battle goes by unread.
        sendNetMessage(peer, NetKind::RecoverMode, 0);
        // In the second pass, the other player's choice is queued before ours.
        if (c.peerFirst) sendNetMessage(peer, NetKind::PlayAgain, 1);
        EXPECT_EQ(frameWith(SceneResult, 0, 0, 0), SceneResult);
        // Our click sends PlayAgain to the other end, and the screen stays on the result until
        // both choices are known.
        EXPECT_EQ(click(SceneResult, kAgainButton.x, kAgainButton.y), SceneResult);
        ASSERT_EQ(pollNetMessage(peer), NetPollResult::Message);
        EXPECT_EQ(peer.lastNetMessage.kind, NetKind::PlayAgain);
        // If the other choice already arrived, this frame starts the battle. Otherwise the waiting
        // text shows until the other player's message is read on a later frame.
        SceneId next = frameWith(SceneResult, 0, 0, 0);
        if (!c.peerFirst) {
            EXPECT_EQ(next, SceneResult);
            EXPECT_EQ(timesDrawn("あいてを まっています"), 1u);
            sendNetMessage(peer, NetKind::PlayAgain, 1);
            next = frameWith(SceneResult, 0, 0, 0);
        }
        EXPECT_EQ(next, SceneNetBattle);
        // Being host changes from 1 to 0, so the roles swap for the next battle.
        EXPECT_EQ(netSession.isHost, 0);
        EXPECT_EQ(fe.result.network, 0);  // the next result asks afresh
    }
}

// Both words stand inside the 300-pixel button (x 10..310) clear of its frame:
// あいてを まっています at 28 ran 14 pixels past its right edge.
TEST_F(AgainTest, TheButtonsWordsFitInsideIt) {
    // The button is 300 wide and 64 high, centred on kAgainButton. Each word must stay 10 pixels
    // inside its sides and 4 inside its top and bottom.
    constexpr int kFrameAndMargin = 10;
    fe.result.network = 1;
    for (const char* word : {"もういちど", "あいてを まっています"}) {
        SCOPED_TRACE(word);
        // The waiting text only appears once ours has chosen, so that word needs the click first.
        if (std::string(word) != "もういちど") click(SceneResult, kAgainButton.x, kAgainButton.y);
        frameWith(SceneResult, 0, 0, 0);
        const auto* text = textDrawn(word);
        ASSERT_NE(text, nullptr);
        EXPECT_GE(text->x, kAgainButton.x - 150 + kFrameAndMargin);
        EXPECT_LE(text->x + textWidth(text->text, text->fontSize),
                  kAgainButton.x + 150 - kFrameAndMargin);
        EXPECT_GE(text->y, kAgainButton.y - 32 + 4);
        EXPECT_LE(text->y + text->fontSize, kAgainButton.y + 32 - 4);
    }
}

TEST_F(AgainTest, WhileWaitingARightClickOrAClickElsewhereGoesOn) {
    for (int button : {kit::kMouseRight, kit::kMouseLeft}) {
        fe.result = ResultScreen{};
        fe.result.network = 1;
        // Ours chooses, then a frame shows the waiting text before the click at 600,100, outside
        // the button.
        click(SceneResult, kAgainButton.x, kAgainButton.y);
        frameWith(SceneResult, 0, 0, 0);
        EXPECT_EQ(click(SceneResult, 600, 100, button), SceneEndRoll) << button;
    }
}

// One player chooses もういちど, then leaves (a right click, or a click
// elsewhere) for the title. Its choice is taken back by closing the
// connection: the other game, reading that choice later and choosing もういちど
// itself, never starts a battle against a game on the title. Seen from both
// ends of one connection: ours leaves, then ours is the one left behind.
TEST_F(AgainTest, APlayerWhoLeavesAfterChoosingItWithdrawsTheChoice) {
    for (int button : {kit::kMouseRight, kit::kMouseLeft}) {
        SCOPED_TRACE(button == kit::kMouseRight ? "right click" : "left click elsewhere");
        fe.result = ResultScreen{};
        fe.result.kind = ResultWin;
        fe.result.network = 1;
        click(SceneResult, kAgainButton.x, kAgainButton.y);
        frameWith(SceneResult, 0, 0, 0);
        // Leaving the result closes our end of the connection.
        EXPECT_EQ(click(SceneResult, 600, 100, button), SceneEndRoll);
        // The other game reads the choice, then finds the player gone.
        EXPECT_EQ(pollNetMessage(peer), NetPollResult::Message);
        EXPECT_EQ(peer.lastNetMessage.kind, NetKind::PlayAgain);
        // The other end first reads the choice that was sent, then finds the connection lost.
        EXPECT_EQ(pollNetMessage(peer), NetPollResult::Lost);
        // Both ends are closed and a new pair is joined for the next pass, as SetUp does.
        netSession = NetSession{};
        netSessionClose(peer);
        kit::netLocalPair(ours, theirs);
        netSession.netConnection = ours;
        peer.netConnection = theirs;
    }

    // Now the other player chose first; ours chooses too, in the frame before
    // the other one's leaving is seen.
    fe.result = ResultScreen{};
    fe.result.kind = ResultWin;
    fe.result.network = 1;
    // The other player chooses first, and a frame reads that choice before ours chooses too.
    sendNetMessage(peer, NetKind::PlayAgain, 1);
    EXPECT_EQ(frameWith(SceneResult, 0, 0, 0), SceneResult);
    EXPECT_EQ(click(SceneResult, kAgainButton.x, kAgainButton.y), SceneResult);
    // The other end closes before the next frame sees it.
    netSessionClose(peer);
    // For 30 frames no battle starts, and neither of the button's words is drawn once the other
    // player is gone.
    for (int frame = 0; frame < 30; ++frame) {
        ASSERT_EQ(frameWith(SceneResult, 0, 0, 0), SceneResult) << "frame " << frame;
    }
    EXPECT_EQ(timesDrawn("あいてを まっています"), 0u);
    EXPECT_EQ(timesDrawn("もういちど"), 0u);
}

TEST_F(AgainTest, NotOfferedOnceTheOtherPlayerHasGone) {
    fe.result.network = 1;
    // With the other end closed before the first frame, the button is not drawn, and a click on
    // its place goes to the roll like any other click.
    netSessionClose(peer);
    frameWith(SceneResult, 0, 0, 0);
    EXPECT_EQ(timesDrawn("もういちど"), 0u);
    EXPECT_EQ(click(SceneResult, kAgainButton.x, kAgainButton.y), SceneEndRoll);
}

}  // namespace
