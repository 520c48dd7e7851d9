// The game on the SDL kit while its pictures still decode in the background:
// whatever screen is reached, however early, every draw finds its picture.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "app/game.h"
#include "app/state_reset.h"
#include "battle_view/com_battle_view.h"
#include "core/asset_ids.h"
#include "kit/kit.h"
#include "kit/sdl/internal.h"
#include "scenes/front_end.h"
#include "scenes/front_end_steps.h"
#include "tests/test_paths.h"

namespace {

TEST(SdlLoader, EveryJobRunsOnceWhetherWaitedForCancelledOrLeftToTheWorkers) {
    constexpr int kJobs = 64;
    std::atomic<int> runs[kJobs] = {};
    std::vector<kit::sdl::LoadHandle> jobs;
    for (int i = 0; i < kJobs; ++i) {
        jobs.push_back(kit::sdl::startLoad([&runs, i] { runs[i].fetch_add(1); }));
    }
    kit::sdl::hurryLoad(jobs[kJobs - 1]);
    kit::sdl::finishLoad(jobs[kJobs - 1]);  // the last queued, waited for at once
    EXPECT_EQ(runs[kJobs - 1].load(), 1);
    // Cancelled: run at most once (a worker may have begun it), never after.
    kit::sdl::cancelLoad(jobs[kJobs - 2]);
    EXPECT_TRUE(kit::sdl::loadDone(jobs[kJobs - 2]));
    for (int i = 0; i < kJobs - 2; ++i) kit::sdl::finishLoad(jobs[i]);
    for (int i = 0; i < kJobs - 2; ++i) EXPECT_EQ(runs[i].load(), 1) << "job " << i;
    EXPECT_LE(runs[kJobs - 2].load(), 1);
    EXPECT_EQ(kit::sdl::loadsOutstanding(), 0);
    kit::sdl::stopLoaders();
}

// Once the game is to end (SIGTERM here, as `kill` sends it; the kit's
// shutdown does the same) a decode gives up at its next read instead of
// running to its end, so quitting never waits for one: a picture or a clip
// whose decode runs then comes out undecoded. SDL still hears the signal and
// asks the game to quit. A fresh start decodes again.
TEST(SdlLoader, OnceTheGameIsToEndDecodesGiveUp) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string dir = testing::TempDir() + "numcard_abandon_" + std::to_string(::getpid());
    std::filesystem::create_directories(dir);
    const std::string png = dir + "/picture.png", wav = dir + "/clip.wav";
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, 0xFF336699u);
    ASSERT_EQ(IMG_SavePNG(s, png.c_str()), 0);
    SDL_FreeSurface(s);
    {
        // A second of 8-bit mono silence at 8000 Hz.
        std::vector<Uint8> samples(8000, 128);
        SDL_RWops* out = SDL_RWFromFile(wav.c_str(), "wb");
        ASSERT_NE(out, nullptr);
        const Uint32 header[] = {
            SDL_SwapLE32(0x46464952u), SDL_SwapLE32(36 + 8000), SDL_SwapLE32(0x45564157u),
            SDL_SwapLE32(0x20746d66u), SDL_SwapLE32(16),        SDL_SwapLE32(0x00010001u),
            SDL_SwapLE32(8000),        SDL_SwapLE32(8000),      SDL_SwapLE32(0x00080001u),
            SDL_SwapLE32(0x61746164u), SDL_SwapLE32(8000)};
        SDL_RWwrite(out, header, sizeof header, 1);
        SDL_RWwrite(out, samples.data(), samples.size(), 1);
        SDL_RWclose(out);
    }
    for (bool signalled : {true, false}) {
        SCOPED_TRACE(signalled ? "after SIGTERM" : "a fresh start");
        ASSERT_EQ(kit::initialise(), 0) << SDL_GetError();
        // Before the first frame the workers take no queued decode: these wait.
        const int picture = kit::loadImage(png.c_str());
        const int clip = kit::loadSound(wav.c_str());
        ASSERT_GE(picture, 0);
        ASSERT_GE(clip, 0);
        if (signalled) {
            raise(SIGTERM);
            EXPECT_TRUE(kit::sdl::loadsAbandoned());
            EXPECT_EQ(kit::processMessages(), -1) << "SDL asks the game to quit as before";
        }
        kit::sdl::Picture* p = kit::sdl::picture(picture);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(kit::sdl::pictureReady(*p), !signalled);
        if (kit::sdl::audioOpen()) {
            EXPECT_EQ(kit::soundLength(clip) > 0, !signalled);
        }
        kit::shutdown();
        EXPECT_FALSE(kit::sdl::loadsAbandoned());
    }
    std::filesystem::remove_all(dir);
}

// SIGHUP (the terminal the game was started from closed) ends the game as
// SIGTERM does: decodes give up and the next frame ends the loop, so the game
// shuts down in order and saves its settings, where the signal's default
// would have ended the process on the spot. A game started with nohup, where
// SIGHUP is ignored, goes on.
TEST(SdlLoader, AHangUpEndsTheGameAtItsNextFrameUnlessIgnored) {
    for (bool ignored : {false, true}) {
        SCOPED_TRACE(ignored ? "ignored before the game started" : "the default before");
        ASSERT_NE(signal(SIGHUP, ignored ? SIG_IGN : SIG_DFL), SIG_ERR);
        ASSERT_EQ(kit::initialise(), 0) << SDL_GetError();
        EXPECT_EQ(kit::processMessages(), 0);
        raise(SIGHUP);
        EXPECT_EQ(kit::sdl::loadsAbandoned(), !ignored);
        EXPECT_EQ(kit::processMessages(), ignored ? 0 : -1);
        EXPECT_EQ(kit::windowClosed(), !ignored);
        kit::shutdown();
        EXPECT_EQ(signal(SIGHUP, SIG_DFL), ignored ? SIG_IGN : SIG_DFL) << "put back as it was";
    }
}

// Waits up to two seconds for a job a worker should take.
bool doneWithin2s(const kit::sdl::LoadHandle& job) {
    for (int i = 0; i < 2000 && !kit::sdl::loadDone(job); ++i) SDL_Delay(1);
    return kit::sdl::loadDone(job);
}

TEST(SdlLoader, BeforeTheFirstFrameTheWorkersTakeOnlyHurriedJobs) {
    kit::sdl::stopLoaders();  // a fresh start: nothing shown yet
    std::atomic<int> background{0}, hurried{0};
    auto later = kit::sdl::startLoad([&background] { background.fetch_add(1); });
    auto first = kit::sdl::startLoad([&hurried] { hurried.fetch_add(1); });
    kit::sdl::hurryLoad(first);
    ASSERT_TRUE(doneWithin2s(first));
    EXPECT_EQ(hurried.load(), 1);
    SDL_Delay(20);  // time enough for an idle worker to have taken it
    EXPECT_FALSE(kit::sdl::loadDone(later));
    EXPECT_EQ(background.load(), 0);
    kit::sdl::openBackgroundLoads();
    ASSERT_TRUE(doneWithin2s(later));
    EXPECT_EQ(background.load(), 1);
    kit::sdl::stopLoaders();
}

TEST(SdlLoader, WorkersRunBelowTheMainThread) {
    kit::sdl::stopLoaders();
    const int mainNice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
    std::atomic<int> workerNice{-100};
    auto job = kit::sdl::startLoad(
        [&workerNice] { workerNice = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid())); });
    kit::sdl::openBackgroundLoads();
    ASSERT_TRUE(doneWithin2s(job));  // run by a worker, not here
    EXPECT_EQ(workerNice.load(), std::min(mainNice + 8, 19));
    kit::sdl::stopLoaders();
}

class SdlLoading : public ::testing::Test {
  protected:
    void SetUp() override {
        std::error_code ec;
        if (!std::filesystem::is_directory(testpaths::dataDir(), ec)) {
            GTEST_SKIP() << "no asset kit at " << testpaths::dataDir();
        }
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(testpaths::dataDir());
        resetProcessState();
        ASSERT_EQ(kit::initialise(), 0) << SDL_GetError();
        game_ = std::make_unique<GameContext>();
        missedBefore_ = kit::sdl::missedPictureDraws();
        loadGame(*game_);
        currentScene = SceneReset;
    }
    void TearDown() override {
        if (game_ != nullptr) kit::shutdown();
        game_.reset();
        if (!previous_.empty()) std::filesystem::current_path(previous_);
    }

    // One frame of the game's loop; true while the window is open.
    bool frame() {
        if (kit::processMessages() != 0) return false;
        kit::clearScreen();
        currentScene = dispatchScene(*game_);
        kit::present();
        return true;
    }

    static void click() {
        for (Uint8 state : {SDL_PRESSED, SDL_RELEASED}) {
            SDL_Event e{};
            e.type = state == SDL_PRESSED ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = state;
            e.button.x = 400;
            e.button.y = 300;
            SDL_PushEvent(&e);
        }
    }

    long long missed() const { return kit::sdl::missedPictureDraws() - missedBefore_; }

    std::filesystem::path previous_;
    std::unique_ptr<GameContext> game_;
    long long missedBefore_ = 0;
};

TEST_F(SdlLoading, ClickingThroughTheTitleAtOnceNeverDrawsAMissingPicture) {
    // The loads are still under way when the first frame is drawn.
    EXPECT_GT(kit::sdl::loadsOutstanding() + kit::sdl::picturesPending(), 0);
    std::set<SceneId> seen;
    for (int i = 0; i < 400 && frame(); ++i) {
        click();
        seen.insert(currentScene);
    }
    EXPECT_TRUE(seen.count(SceneMenu)) << "the clicks never got past the title";
    EXPECT_EQ(missed(), 0);
}

TEST_F(SdlLoading, ABattleDrawnBeforeTheLoadEndsWaitsForExactlyItsPictures) {
    std::vector<kit::sdl::TextureCopy> copies;
    comBattleReset(game_->com);
    kit::sdl::setCopyLog(&copies);
    kit::clearScreen();
    drawFrontEnd(game_->frontEnd, SceneComBattle);
    drawComBattle(game_->com);
    kit::sdl::setCopyLog(nullptr);
    EXPECT_EQ(missed(), 0);
    ASSERT_FALSE(copies.empty());
    for (const auto& c : copies) EXPECT_NE(c.texture, nullptr);
}

TEST_F(SdlLoading, AGameHoldsItsBattlePicturesAndVoicesOnlyFromTheModeScreenOn) {
    const FrontEnd& fe = game_->frontEnd;
    std::vector<int> oncePerGame = {fe.images.pictures[picture::Win],
                                    fe.images.pictures[picture::Lose], fe.images.endRoll};
    for (int i = 0; i < picture::BattleBackgroundCount; ++i) {
        oncePerGame.push_back(fe.images.pictures[picture::FirstBattleBackground + i]);
    }
    // Turn plates and every pose: shown in a battle only.
    ASSERT_EQ(fe.images.battleOnly.size(), 2u + 3u + 18u);
    oncePerGame.insert(oncePerGame.end(), fe.images.battleOnly.begin(), fe.images.battleOnly.end());
    frame();  // the reset frame
    for (int handle : oncePerGame) EXPECT_FALSE(kit::sdl::pictureHeld(handle)) << handle;
    EXPECT_TRUE(kit::sdl::pictureHeld(fe.images.pictures[picture::TitleBackground]));
    while (kit::sdl::loadsOutstanding() + kit::sdl::picturesPending() > 0) frame();
    const long long titleClips = kit::sdl::heldClipBytes();  // the effects

    game_->frontEnd.backdrop.backgroundIndex = picture::FirstBattleBackground + 2;
    prepareBattlePictures(fe);
    for (int handle : oncePerGame) {
        const bool battleOnly = std::find(fe.images.battleOnly.begin(), fe.images.battleOnly.end(),
                                          handle) != fe.images.battleOnly.end();
        const bool wanted = battleOnly || handle == fe.images.pictures[picture::Win] ||
                            handle == fe.images.pictures[picture::Lose] ||
                            handle == fe.images.pictures[fe.backdrop.backgroundIndex];
        EXPECT_EQ(kit::sdl::pictureHeld(handle), wanted) << handle;
    }
    while (kit::sdl::loadsOutstanding() + kit::sdl::picturesPending() > 0) frame();
    if (kit::sdl::audioOpen()) {
        EXPECT_GT(kit::sdl::heldClipBytes(), titleClips) << "the voices";
    }

    currentScene = SceneReset;  // the next game
    frame();
    for (int handle : oncePerGame) EXPECT_FALSE(kit::sdl::pictureHeld(handle)) << handle;
    EXPECT_EQ(kit::sdl::heldClipBytes(), titleClips);
}

TEST_F(SdlLoading, TheEndingRollIsHeldOnlyWhileItIsShown) {
    const long long roll = 4LL * kit::kScreenWidth * 6442;
    while (kit::sdl::loadsOutstanding() + kit::sdl::picturesPending() > 0) frame();
    const long long before = kit::sdl::heldPictureBytes();
    kit::prepareImage(game_->frontEnd.images.endRoll);
    kit::drawImage(0, 0, game_->frontEnd.images.endRoll, false);
    EXPECT_EQ(missed(), 0);
    EXPECT_GE(kit::sdl::heldPictureBytes() - before, roll);
    kit::releaseImage(game_->frontEnd.images.endRoll);
    EXPECT_EQ(kit::sdl::heldPictureBytes(), before);
    // Released, the handle still draws: decoded again on the spot.
    kit::drawImage(0, 0, game_->frontEnd.images.endRoll, false);
    EXPECT_EQ(missed(), 0);
}

}  // namespace
