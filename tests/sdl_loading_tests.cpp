// The game on the SDL kit while its pictures still decode in the background:
// whatever screen is reached, however early, every draw finds its picture.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include "app/game.h"
#include "app/process_state.h"
#include "battle_view/com_battle_view.h"
#include "kit/kit.h"
#include "kit/kit_sdl_internal.h"
#include "scenes/front_end.h"

namespace {

class SdlLoading : public ::testing::Test {
  protected:
    void SetUp() override {
        std::error_code ec;
        if (!std::filesystem::is_directory(NUMCARD_TEST_DATA_DIR, ec)) {
            GTEST_SKIP() << "no asset kit at " << NUMCARD_TEST_DATA_DIR;
        }
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(NUMCARD_TEST_DATA_DIR);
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

TEST_F(SdlLoading, TheEndingRollIsHeldOnlyWhileItIsShown) {
    const long long roll = 4LL * kit::kScreenWidth * 6442;
    while (kit::sdl::loadsOutstanding() + kit::sdl::picturesPending() > 0) frame();
    const long long before = kit::sdl::heldPictureBytes();
    kit::prepareImage(game_->frontEnd.endRollImage);
    kit::drawImage(0, 0, game_->frontEnd.endRollImage, false);
    EXPECT_EQ(missed(), 0);
    EXPECT_GE(kit::sdl::heldPictureBytes() - before, roll);
    kit::releaseImage(game_->frontEnd.endRollImage);
    EXPECT_EQ(kit::sdl::heldPictureBytes(), before);
    // Released, the handle still draws: decoded again on the spot.
    kit::drawImage(0, 0, game_->frontEnd.endRollImage, false);
    EXPECT_EQ(missed(), 0);
}

}  // namespace
