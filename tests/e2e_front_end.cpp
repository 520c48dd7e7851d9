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

#include "app/asset_manifest.h"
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
    for (const TraceLine& line : run.events(event)) out.push_back({line.frame, jsonInt(line.json, key)});
    return out;
}

bool operator==(const Hit& a, const Hit& b) { return a.frame == b.frame && a.value == b.value; }
void PrintTo(const Hit& h, std::ostream* os) { *os << "{f " << h.frame << ": " << h.value << "}"; }

// The first frame of each scene, from the frame whose update left the scene.
std::vector<Hit> scenes(const HeadlessRun& run) { return hits(run, "scene", "to"); }

constexpr long long kTitleClick = 10;
// The iris closes over 245 frames, counting the frame of the click.
constexpr long long kMenuArrives = kTitleClick + 244;
// The menu opens it again over 245 frames; the last of them takes clicks.
constexpr long long kMenuOpen = kMenuArrives + 245;

TEST(FrontEndE2E, ATitleClickReachesTheMenuIn245Frames) {
    const HeadlessRun run = play(clickAt(kTitleClick, 400, 300), 300);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(scenes(run), (std::vector<Hit>{{0, 1}, {kMenuArrives, 2}}));
    EXPECT_EQ(hits(run, "effect", "id"), (std::vector<Hit>{{kTitleClick, 0}}));
    EXPECT_EQ(hits(run, "music", "track"), (std::vector<Hit>{{0, 0}, {kMenuArrives, 1}}));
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
    EXPECT_EQ(scenes(ignored), (std::vector<Hit>{{0, 1}, {kMenuArrives, 2}, {kMenuOpen + 1, 4}}));
    EXPECT_EQ(hits(ignored, "effect", "id"), (std::vector<Hit>{{kTitleClick, 0}, {kMenuOpen + 1, 0}}));

    // A click in the iris's last frame counts.
    const HeadlessRun first = play(clickAt(kTitleClick, 400, 300) + clickAt(kMenuOpen, 210, 340), kMenuOpen + 10);
    EXPECT_EQ(scenes(first), (std::vector<Hit>{{0, 1}, {kMenuArrives, 2}, {kMenuOpen, 4}}));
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
        EXPECT_EQ(scenes(run), (std::vector<Hit>{{0, 1},
                                                 {kMenuArrives, 2},
                                                 {mode, 4},
                                                 {opponent, 5},
                                                 {chosen + 102, 6}}));
        EXPECT_EQ(hits(run, "effect", "id"),
                  (std::vector<Hit>{{kTitleClick, 0}, {mode, 0}, {opponent, 0}, {chosen, 0}}));
        const auto music = hits(run, "music", "track");
        ASSERT_EQ(music.size(), 3u);
        EXPECT_EQ(music[2].frame, chosen + 102);
        EXPECT_GE(music[2].value, 3);
        EXPECT_LE(music[2].value, 13);
        tracks.push_back(music[2].value);
    }
    std::sort(tracks.begin(), tracks.end());
    EXPECT_GT(std::unique(tracks.begin(), tracks.end()) - tracks.begin(), 1) << "a random pick";
}

TEST(FrontEndE2E, TheDeckEditorIsLeftOnlyByConfirmingADeck) {
    const long long deck = kMenuOpen + 5;
    std::string script = clickAt(kTitleClick, 400, 300) + clickAt(deck, 190, 70);
    long long f = deck + 5;
    // Right clicks everywhere, and Enter with 21 cards: still in the editor.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{700, 500}, {700, 375}, {400, 560}}) {
        script += clickAt(f, x, y, "right");
        f += 3;
    }
    for (int value : {1, 2, 3, 4}) {
        script += clickAt(f, 60 + 160 * value, 80, "right");
        f += 3;
    }
    script += clickAt(f, 700, 500);
    f += 3;
    const long long confirm = f + 3;
    script += clickAt(f, 60, 80);  // 22 cards
    script += clickAt(confirm, 700, 500);
    const HeadlessRun run = play(script, confirm + 20);
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(scenes(run), (std::vector<Hit>{{0, 1}, {kMenuArrives, 2}, {deck, 3}, {confirm, 2}}));
    EXPECT_EQ(hits(run, "effect", "id"),
              (std::vector<Hit>{{kTitleClick, 0}, {deck, 0}, {confirm, 1}}));
    EXPECT_EQ(hits(run, "music", "track"),
              (std::vector<Hit>{{0, 0}, {kMenuArrives, 1}, {deck, 2}, {confirm, 1}}));
}

}  // namespace
