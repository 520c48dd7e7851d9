// The battle screen on the headless kit: a ComBattle with every picture loaded
// from a stub asset kit, one drawn frame at a time, and ways to find the draws.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/globals.h"
#include "app/input.h"
#include "battle/com_battle.h"
#include "battle/com_opponent.h"
#include "battle_view/com_battle_view.h"
#include "kit/kit_headless.h"
#include "tests/test_support.h"

using Draw = kit::headless::DrawCall;
using Kind = Draw::Kind;

// The file a picture draw came from ("" for text).
inline std::string pathOf(const Draw& d) {
    return d.kind == Kind::Text ? "" : kit::headless::handlePath(d.handle);
}

inline std::vector<Draw> withPath(const std::vector<Draw>& draws, const std::string& path) {
    std::vector<Draw> out;
    for (const Draw& d : draws) {
        if (pathOf(d) == path) out.push_back(d);
    }
    return out;
}

class BattleScreenTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir() = makeTempDir("battle-screen");
        writeStubAssetKit(dir());
    }

    static std::string& dir() {
        static std::string d;
        return d;
    }

    void SetUp() override {
        kit::headless::resetAll();
        const auto before = std::filesystem::current_path();
        std::filesystem::current_path(dir());
        comBattleConstruct(b);
        comBattleLoadImages(b);
        std::filesystem::current_path(before);
        b.handCount = 5;
        b.inputStep = 1;
        loaded_ = b;
        input = InputSnapshot{};
        input.mouseX = -100;  // over nothing
        input.mouseY = -100;
        selectedOpponent = 1;
        comDefenseTwoSteps = 0;
        playerHand = {1, 2, 3, 4, 5};
    }

    void TearDown() override {
        playerHand.clear();
        selectedOpponent = 0;
        comDefenseTwoSteps = 0;
    }

    std::vector<Draw> frame() {
        kit::clearScreen();
        drawComBattle(b);
        return kit::headless::frameDraws();
    }

    // Back to a fresh record with the pictures loaded.
    void fresh() { b = loaded_; }

    ComBattle b;
    ComBattle loaded_;
};
