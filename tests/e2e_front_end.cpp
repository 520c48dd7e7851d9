// The front end played through numcard-headless with scripted input, timed
// by the trace: title to menu, the menu's iris, the fade into a battle, the
// deck editor's way out, and the result screen, ending roll and return to the
// title of whole games.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/asset_ids.h"
#include "core/asset_manifest.h"
#include "core/scene.h"
#include "tests/test_support.h"

namespace {

// A data directory with every sound file present (the headless kit only
// looks for the file), so that every change of music shows in the trace.
const std::string& soundDataDir() {
    static const std::string dir = [] {
        const std::string d = makeTempDir("front-end-sounds");
        for (const char* p : assets::kMusicFiles) writeFile(d + "/" + p, "ogg");
        for (const char* p : assets::kEffectFiles) writeFile(d + "/" + p, "wav");
        for (int i = 0; i < assets::kNumberVoiceCount; ++i) {
            writeFile(d + "/" + assets::numberVoiceFile(i), "ogg");
        }
        for (int i = 0; i < assets::kVoiceClipCount; ++i) {
            writeFile(d + "/" + assets::voiceClipFile(i), "ogg");
        }
        return d;
    }();
    return dir;
}

HeadlessRun play(const std::string& script, long long frames, std::uint32_t seed = 1) {
    return runHeadlessProgram({"--data", soundDataDir(), "--seed", std::to_string(seed), "--frames",
                               std::to_string(frames)},
                              script);
}

// The player bot and a script together: in every frame the bot takes its
// step first and the script's events of that frame are applied after it.
HeadlessRun playWithBot(std::uint32_t seed, long long frames, const std::string& script) {
    return runHeadlessProgram({"--data", soundDataDir(), "--seed", std::to_string(seed), "--frames",
                               std::to_string(frames), "--bot", "player"},
                              script);
}

std::string clickAt(long long frame, int x, int y, const char* button = "left") {
    return std::to_string(frame) + " click " + button + " " + std::to_string(x) + " " +
           std::to_string(y) + "\n";
}

// Frames of the events of one kind, with the value of one field.
struct Hit {
    long long frame;
    long long value;
};
std::vector<Hit> hits(const HeadlessRun& run, const std::string& event, const std::string& key) {
    std::vector<Hit> out;
    for (const TraceLine& line : run.events(event))
        out.push_back({line.frame, jsonInt(line.json, key)});
    return out;
}

bool operator==(const Hit& a, const Hit& b) {
    return a.frame == b.frame && a.value == b.value;
}
void PrintTo(const Hit& h, std::ostream* os) {
    *os << "{f " << h.frame << ": " << h.value << "}";
}

// The first frame of each scene, from the frame whose update left the scene.
std::vector<Hit> scenes(const HeadlessRun& run) {
    return hits(run, "scene", "to");
}

constexpr long long kTitleClick = 10;
// The iris closes over 245 frames, counting the frame of the click.
constexpr long long kMenuArrives = kTitleClick + 244;
// The menu opens it again over 245 frames; the last of them takes clicks.
constexpr long long kMenuOpen = kMenuArrives + 245;

TEST(FrontEndE2E, ATitleClickReachesTheMenuIn245Frames) {
    const HeadlessRun run = play(clickAt(kTitleClick, 400, 300), 300);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(scenes(run), (std::vector<Hit>{{0, SceneTitle}, {kMenuArrives, SceneMenu}}));
    EXPECT_EQ(hits(run, "effect", "id"), (std::vector<Hit>{{kTitleClick, effect::Confirm}}));
    EXPECT_EQ(hits(run, "music", "track"),
              (std::vector<Hit>{{0, track::Title}, {kMenuArrives, track::Menu}}));
}

TEST(FrontEndE2E, TheMenuIgnoresEveryClickUntilItsIrisIsOpen) {
    // Left clicks on ゲームスタート and right clicks, in turn, on every
    // other frame while the iris opens; the last one in its last closed frame.
    std::string flood = clickAt(kTitleClick, 400, 300);
    for (long long f = kMenuArrives + 2; f <= kMenuOpen - 1; f += 2) {
        flood += (f / 2) % 2 == 0 ? clickAt(f, 210, 340) : clickAt(f, 210, 340, "right");
    }
    flood += clickAt(kMenuOpen - 1, 210, 340);
    flood += clickAt(kMenuOpen + 1, 210, 340);
    const HeadlessRun ignored = play(flood, kMenuOpen + 10);
    ASSERT_EQ(ignored.exitCode, 0) << ignored.stderrText;
    EXPECT_EQ(
        scenes(ignored),
        (std::vector<Hit>{{0, SceneTitle}, {kMenuArrives, SceneMenu}, {kMenuOpen + 1, SceneMode}}));
    EXPECT_EQ(hits(ignored, "effect", "id"),
              (std::vector<Hit>{{kTitleClick, effect::Confirm}, {kMenuOpen + 1, effect::Confirm}}));

    // A click in the iris's last frame counts.
    const HeadlessRun first =
        play(clickAt(kTitleClick, 400, 300) + clickAt(kMenuOpen, 210, 340), kMenuOpen + 10);
    EXPECT_EQ(
        scenes(first),
        (std::vector<Hit>{{0, SceneTitle}, {kMenuArrives, SceneMenu}, {kMenuOpen, SceneMode}}));
}

TEST(FrontEndE2E, AnOpponentLeadsIntoTheBattleAfterThe102FrameFade) {
    const long long mode = kMenuOpen + 5, opponent = mode + 20, chosen = opponent + 20;
    std::vector<long long> tracks;
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const std::string script = clickAt(kTitleClick, 400, 300) + clickAt(mode, 210, 340) +
                                   clickAt(opponent, 190, 70) + clickAt(chosen, 400, 500);
        const HeadlessRun run = play(script, chosen + 110, seed);
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        EXPECT_EQ(scenes(run), (std::vector<Hit>{{0, SceneTitle},
                                                 {kMenuArrives, SceneMenu},
                                                 {mode, SceneMode},
                                                 {opponent, SceneOpponent},
                                                 {chosen + 102, SceneComBattle}}));
        EXPECT_EQ(hits(run, "effect", "id"), (std::vector<Hit>{{kTitleClick, effect::Confirm},
                                                               {mode, effect::Confirm},
                                                               {opponent, effect::Confirm},
                                                               {chosen, effect::Confirm}}));
        const auto music = hits(run, "music", "track");
        ASSERT_EQ(music.size(), 3u);
        EXPECT_EQ(music[2].frame, chosen + 102);
        EXPECT_GE(music[2].value, track::FirstBattle);
        EXPECT_LE(music[2].value, track::FirstBattle + track::BattleChoices);
        tracks.push_back(music[2].value);
    }
    std::sort(tracks.begin(), tracks.end());
    EXPECT_GT(std::unique(tracks.begin(), tracks.end()) - tracks.begin(), 1) << "a random pick";
}

// A scripted close during the fade ends the fade at the next present, as
// closing the window ends the real game's fade (before, the fade ran on to
// its 102nd frame): the fade returns in the close's frame, whose own present
// is the run's last.
TEST(FrontEndE2E, AScriptedCloseDuringTheFadeEndsItAtTheNextPresent) {
    const long long mode = kMenuOpen + 5, opponent = mode + 20, chosen = opponent + 20;
    for (long long into : {1, 40, 101}) {
        SCOPED_TRACE("closed " + std::to_string(into) + " frames into the fade");
        const std::string script = clickAt(kTitleClick, 400, 300) + clickAt(mode, 210, 340) +
                                   clickAt(opponent, 190, 70) + clickAt(chosen, 400, 500) +
                                   std::to_string(chosen + into) + " close\n";
        const HeadlessRun run = play(script, chosen + 400);
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        const TraceLine* faded = run.find("scene", "\"to\":" + std::to_string(SceneComBattle));
        ASSERT_NE(faded, nullptr);
        EXPECT_EQ(faded->frame, chosen + into);
        const TraceLine* end = run.find("end");
        ASSERT_NE(end, nullptr);
        EXPECT_EQ(end->frame, chosen + into + 1);
    }
}

TEST(FrontEndE2E, TheDeckEditorIsLeftOnlyByConfirmingADeck) {
    const long long deck = kMenuOpen + 5;
    std::string script = clickAt(kTitleClick, 400, 300) + clickAt(deck, 190, 70);
    long long f = deck + 5;
    // Down to 21 cards, then right clicks everywhere (which would leave as Enter does
    // with a deck of 22..25) and Enter: still in the editor.
    for (int value : {1, 2, 3, 4}) {
        script += clickAt(f, 60 + 160 * value, 80, "right");
        f += 3;
    }
    for (const auto& [x, y] :
         std::vector<std::pair<int, int>>{{700, 500}, {700, 375}, {400, 560}}) {
        script += clickAt(f, x, y, "right");
        f += 3;
    }
    script += clickAt(f, 700, 500);
    f += 3;
    const long long confirm = f + 3;
    script += clickAt(f, 60, 80);  // 22 cards
    script += clickAt(confirm, 700, 500);
    const HeadlessRun run = play(script, confirm + 20);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(
        scenes(run),
        (std::vector<Hit>{
            {0, SceneTitle}, {kMenuArrives, SceneMenu}, {deck, SceneDeck}, {confirm, SceneMenu}}));
    EXPECT_EQ(hits(run, "effect", "id"), (std::vector<Hit>{{kTitleClick, effect::Confirm},
                                                           {deck, effect::Confirm},
                                                           {confirm, effect::Back}}));
    EXPECT_EQ(hits(run, "music", "track"), (std::vector<Hit>{{0, track::Title},
                                                             {kMenuArrives, track::Menu},
                                                             {deck, track::DeckEditor},
                                                             {confirm, track::Menu}}));
}

// ---- whole games: result screen, ending roll, back to the title --------------------

// What a game played by the player bot left in the trace, up to the return
// to the title.
struct GameFrames {
    long long outcome = -1;   // frame of the battle's outcome
    std::string result;       // "win" or "lose"
    long long result11 = -1;  // the scene became 11
    long long roll = -1;      // the scene became 12
    long long reset = -1;     // the scene became 0
};

GameFrames gameFrames(const HeadlessRun& run) {
    GameFrames g;
    const auto s = scenes(run);
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i].value == SceneResult && g.result11 < 0) g.result11 = s[i].frame;
        if (s[i].value == SceneEndRoll && g.roll < 0) g.roll = s[i].frame;
        if (s[i].value == SceneReset && i > 0 && g.reset < 0) g.reset = s[i].frame;
    }
    const auto outcomes = run.events("outcome");
    if (!outcomes.empty()) {
        g.outcome = outcomes[0].frame;
        g.result = jsonText(outcomes[0].json, "result");
    }
    return g;
}

// The frame (counted from the first frame of the roll) in which the roll
// reaches its end: it starts at the Space frames held on the title, moves 1
// pixel in its first frame, then 2 a frame, or 5 while fast mode is on, and
// clicks in the given frames toggle fast mode from the next frame on.
long long rollEndFrame(long long start, const std::vector<long long>& clicks) {
    long long y = start, speed = -1;
    bool fast = false;
    for (long long f = 1;; ++f) {
        y += speed;
        if (std::find(clicks.begin(), clicks.end(), f) != clicks.end()) fast = !fast;
        speed = fast ? -5 : -2;
        if (y <= -5842) return f;
    }
}

const std::uint32_t kGameSeeds[] = {1, 9};

TEST(FrontEndE2E, TheResultScreenSpeaksItsFirstLine101FramesAfterItIsEntered) {
    for (std::uint32_t seed : kGameSeeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const HeadlessRun run =
            runHeadlessProgram({"--data", soundDataDir(), "--seed", std::to_string(seed),
                                "--frames", "30000", "--bot", "player"});
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        const GameFrames g = gameFrames(run);
        ASSERT_GT(g.result11, 0);
        ASSERT_GT(g.roll, g.result11);
        EXPECT_EQ(g.result11 - g.outcome, 306) << "the fade into the result picture";
        const std::string resultTrack = "\"track\":" + std::to_string(track::Result);
        ASSERT_NE(run.find("music", resultTrack), nullptr);
        EXPECT_EQ(run.find("music", resultTrack)->frame, g.result11);

        std::vector<Hit> lines;
        for (const Hit& v : hits(run, "voice", "clip")) {
            if (v.frame > g.result11 && v.frame <= g.roll) lines.push_back(v);
        }
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines[0].frame, g.result11 + 101);
        for (size_t i = 1; i < lines.size(); ++i)
            EXPECT_EQ(lines[i].frame - lines[i - 1].frame, 101);
        const bool won = g.result == "win";
        ASSERT_TRUE(won || g.result == "lose") << g.result;
        for (const Hit& line : lines) {
            const long long first = won ? voice::FirstWinCheer : voice::FirstLoseCheer;
            EXPECT_GE(line.value, first);
            EXPECT_LE(line.value, first + (won ? voice::WinCheerChoices : voice::LoseCheerChoices));
        }
    }
}

TEST(FrontEndE2E, TheRollEndsExactlyAndTheTitleReopensBeforeClicksCount) {
    for (std::uint32_t seed : kGameSeeds) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        // The bot alone shows where the roll begins; the same game is then
        // replayed with Space held on the title and clicks of our own.
        const GameFrames first = gameFrames(playWithBot(seed, 30000, ""));
        ASSERT_GT(first.roll, 0);
        const long long e = first.roll;

        for (long long space : {0LL, 40LL, 101LL}) {
            SCOPED_TRACE("space held " + std::to_string(space));
            // Holding the button from the roll's second frame turns fast mode
            // on and makes the bot's own click there no new press; a press
            // in frame 301 of the roll turns it off again.
            const std::vector<long long> toggles = {2, 301};
            // The pause is 245 frames, however long the menu was up.
            const long long reset = e + rollEndFrame(space, toggles) + 245 - 1;
            std::string script;
            if (space > 0)
                script += "1 key space down\n" + std::to_string(space + 1) + " key space up\n";
            script += std::to_string(e + 2) + " press left\n";
            script += std::to_string(e + 299) + " release left\n";
            script += clickAt(e + 301, 400, 300);
            // Clicks while the title reopens its iris (frames reset + 2 ..
            // reset + 246) go unheard; the first after it counts.
            for (long long f = reset + 2; f <= reset + 244; f += 2) script += clickAt(f, 400, 300);
            script += clickAt(reset + 247, 400, 300);

            const HeadlessRun run = playWithBot(seed, reset + 600, script);
            ASSERT_EQ(run.exitCode, 0);
            const GameFrames g = gameFrames(run);
            EXPECT_EQ(g.roll, e);
            EXPECT_EQ(g.reset, reset) << "the roll's end, then a pause of 245 frames";
            std::vector<Hit> after;
            for (const Hit& h : scenes(run)) {
                if (h.frame >= reset) after.push_back(h);
            }
            EXPECT_EQ(after,
                      (std::vector<Hit>{
                          {reset, SceneReset}, {reset + 1, SceneTitle}, {reset + 491, SceneMenu}}));
            std::vector<Hit> effects;
            for (const Hit& h : hits(run, "effect", "id")) {
                if (h.frame > reset && h.frame <= reset + 491) effects.push_back(h);
            }
            EXPECT_EQ(effects, (std::vector<Hit>{{reset + 247, effect::Confirm}}));
            std::vector<Hit> music;
            for (const Hit& h : hits(run, "music", "track")) {
                if (h.frame > reset) music.push_back(h);
            }
            EXPECT_EQ(music,
                      (std::vector<Hit>{{reset + 1, track::Title}, {reset + 491, track::Menu}}));
        }
    }
}

}  // namespace

namespace {

std::string keyAt(long long frame, const char* key, const char* state) {
    return std::to_string(frame) + " key " + key + " " + state + "\n";
}

std::string tapF1(long long frame) {
    return keyAt(frame, "f1", "down") + keyAt(frame + 1, "f1", "up");
}

// (frame, open, page) of every help event.
std::vector<std::vector<long long>> helpEvents(const HeadlessRun& run) {
    std::vector<std::vector<long long>> out;
    for (const TraceLine& line : run.events("help")) {
        const bool open = line.json.find("\"open\":true") != std::string::npos;
        out.push_back({line.frame, open ? 1 : 0, jsonInt(line.json, "page")});
    }
    return out;
}

TEST(FrontEndE2E, F1HelpPausesTheScreenBelowAndKeepsItsClicksFromIt) {
    struct Case {
        const char* what;
        long long opened;       // F1 pressed
        long long firstClick;   // turns to page 2
        long long closeClick;   // closes on its release, one frame later
        std::string before;     // the script that brings the screen up
        int x, y;               // where the clicks land: a spot the screen answers
        SceneId reacting;       // the scene a click there leads to
        long long reactsAfter;  // frames from the click to that scene
    };
    const Case cases[] = {
        {"over the title", 20, 30, 40, "", 400, 300, SceneMenu, 244},
        {"over the main menu's ゲームスタート", kMenuOpen + 5, kMenuOpen + 15, kMenuOpen + 25,
         clickAt(kTitleClick, 400, 300), 210, 340, SceneMode, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const long long later = c.closeClick + 10;  // a click after the help has gone
        const std::string script = c.before + tapF1(c.opened) + clickAt(c.firstClick, c.x, c.y) +
                                   clickAt(c.closeClick, c.x, c.y) + clickAt(later, c.x, c.y);
        const HeadlessRun run = play(script, later + c.reactsAfter + 5);
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        EXPECT_EQ(helpEvents(run), (std::vector<std::vector<long long>>{
                                       {c.opened, 1, 1},
                                       {c.firstClick, 1, 2},
                                       {c.closeClick + 1, 0, 0},
                                   }));
        // Neither click on the help, nor the closing one's release, reached
        // the screen: it answers only the click made after the help.
        const auto scene = scenes(run);
        ASSERT_FALSE(scene.empty());
        EXPECT_EQ(scene.back(), (Hit{later + c.reactsAfter, c.reacting}));
        const auto effects = hits(run, "effect", "id");
        ASSERT_FALSE(effects.empty());
        EXPECT_EQ(effects.back(), (Hit{later, effect::Confirm}));
        for (const Hit& e : effects) {
            EXPECT_FALSE(e.frame >= c.opened && e.frame <= c.closeClick + 1) << e.frame;
        }
    }
}

TEST(FrontEndE2E, EscapeOnTheHelpClosesItWithoutEndingTheGame) {
    const std::string script = tapF1(20) + keyAt(30, "escape", "down") + keyAt(33, "escape", "up");
    const HeadlessRun run = play(script, 60);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(helpEvents(run), (std::vector<std::vector<long long>>{{20, 1, 1}, {33, 0, 0}}));
    const TraceLine* end = run.find("end");
    ASSERT_NE(end, nullptr);
    EXPECT_GT(end->frame, 55) << "the run went on to its frame limit";
}

}  // namespace
