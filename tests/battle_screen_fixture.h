// The battle screen on the headless kit: a ComBattle with every picture loaded
// from a stub asset kit, one drawn frame at a time, and ways to find the draws.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/state_reset.h"
#include "battle/com_battle.h"
#include "battle/com_opponent.h"
#include "battle_view/battle_images.h"
#include "battle_view/com_battle_view.h"
#include "core/game_globals.h"
#include "core/input.h"
#include "kit/headless/headless.h"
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

using Cell = std::pair<int, std::string>;  // x and text of one item on a line

constexpr kit::Colour kWhite = kit::colour(255, 255, 255);

inline bool pathStartsWith(const Draw& d, const std::string& prefix) {
    return pathOf(d).rfind(prefix, 0) == 0;
}

// The texts drawn on one row, sorted by x.
inline std::vector<Cell> row(const std::vector<Draw>& draws, int y) {
    std::vector<Cell> out;
    for (const Draw& d : draws) {
        if (d.kind == Kind::Text && d.y == y) out.emplace_back(d.x, d.text);
    }
    std::sort(out.begin(), out.end());
    return out;
}

inline const Draw* textAt(const std::vector<Draw>& draws, int x, int y) {
    for (const Draw& d : draws) {
        if (d.kind == Kind::Text && d.x == x && d.y == y) return &d;
    }
    return nullptr;
}

class BattleScreenTest : public ::testing::Test {
  protected:
    static const std::string& dir() { return stubAssetKitDir(); }

    void SetUp() override {
        kit::headless::resetAll();
        const auto before = std::filesystem::current_path();
        std::filesystem::current_path(dir());
        comBattleConstruct(b);
        comBattleLoadImages(b);
        std::filesystem::current_path(before);
        b.rules.handCount = 5;
        b.rules.inputStep = 1;
        b.playerHand = {1, 2, 3, 4, 5};
        loaded_ = b;
        resetProcessState();
        input.mouseX = -100;  // over nothing
        input.mouseY = -100;
        selectedOpponent = 1;
    }

    void TearDown() override { resetProcessState(); }

    std::vector<Draw> frame() {
        kit::clearScreen();
        drawComBattle(b);
        return kit::headless::frameDraws();
    }

    // Number slot k (1..5) holds a card taken from hand slot k - 1.
    void place(int k, int value) {
        b.rules.exprNumbers[k - 1] = value;
        b.rules.exprCardPos[k - 1] = b.layout.playerHandSlots[k - 1];
        b.rules.exprSlotCards[k - 1] = {k - 1, 1};
    }

    // Back to a fresh record with the pictures loaded.
    void fresh() { b = loaded_; }

    ComBattle b;
    ComBattle loaded_;
};
