// The whole game on the headless kit, loaded from the stub asset kit, with a
// computer battle started: what a test needs to drive the game's own frames
// into a battle and read what it traced. A test derives from it, says how it
// runs one frame (runOneFrame) and may add hooks between opening the game and
// starting the battle.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/state_reset.h"
#include "battle/com_opponent.h"
#include "core/asset_ids.h"
#include "core/game_globals.h"
#include "core/scene.h"
#include "core/trace.h"
#include "kit/headless/headless.h"
#include "kit/kit.h"
#include "sound/sound.h"
#include "tests/test_support.h"

class GameBattleFixture : public ::testing::Test {
  protected:
    // The kit up in the stub asset kit, the game loaded, a blocking clip
    // shown with the battle as its step left it, every trace line kept.
    void openGame() {
        kit::headless::resetAll();
        resetProcessState();
        g = std::make_unique<GameContext>();
        before = std::filesystem::current_path();
        std::filesystem::current_path(stubAssetKitDir());
        ASSERT_EQ(kit::initialise(), 0);
        loadGame(*g);
        staged = g.get();
        speechStage = [] { stageSpeech(*staged); };
        setTraceSink([this](const std::string& line) { trace.push_back(line); });
    }

    // The battle against the plain opponent, the pointer over nothing, and
    // its first frame: the opening hand, the player's attack input.
    void startComBattle() {
        kit::headless::setMouse(400, 100);  // over nothing
        selectedOpponent = OpponentPlain;
        currentScene = SceneComBattle;
        comBattleReset(g->com);
        runOneFrame();
        ASSERT_EQ(g->com.rules.battlePhase, PhaseAttackInput);
    }

    // One frame as the test runs the game.
    virtual void runOneFrame() = 0;

    void TearDown() override {
        setTraceSink(nullptr);
        kit::headless::setWaitHook(nullptr);
        kit::headless::setPresentHook(nullptr);
        speechStage = nullptr;
        staged = nullptr;
        releaseBattleStorage(*g);
        kit::shutdown();
        std::filesystem::current_path(before);
        resetProcessState();
        kit::headless::resetAll();
    }

    std::unique_ptr<GameContext> g;
    std::filesystem::path before;
    std::vector<std::string> trace;

  private:
    // The game the speech stage draws (a plain function pointer takes no capture).
    static inline GameContext* staged = nullptr;
};
