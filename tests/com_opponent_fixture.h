// Shared by the computer opponent tests: checking a rule's distribution over
// many seeded draws, and a battle record with an opponent type chosen.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/com_battle.h"
#include "core/game_globals.h"

// Part of a rule's distribution: weight spread evenly over lo..hi.
struct Share {
    double weight;
    int lo;
    int hi;
};

// Draws n values and compares every value's frequency with the rule's share;
// a value the rule cannot produce fails at once.
inline void expectDrawsFollow(const std::function<int()>& draw, const std::vector<Share>& shares,
                              int n = 30000, double tolerance = 0.012) {
    std::map<int, double> expected;
    for (const Share& s : shares) {
        if (s.weight <= 0) continue;
        for (int v = s.lo; v <= s.hi; ++v) expected[v] += s.weight / (s.hi - s.lo + 1);
    }
    std::map<int, int> seen;
    for (int i = 0; i < n; ++i) ++seen[draw()];
    for (const auto& [value, count] : seen) {
        EXPECT_TRUE(expected.count(value) == 1) << "value " << value << " is outside the rule";
    }
    for (const auto& [value, share] : expected) {
        EXPECT_NEAR(double(seen[value]) / n, share, tolerance) << "value " << value;
    }
}

struct RuleCase {
    std::string name;
    std::function<int()> draw;
    std::vector<Share> shares;
};

inline void expectRules(const std::vector<RuleCase>& rules) {
    for (const RuleCase& r : rules) {
        SCOPED_TRACE(r.name);
        expectDrawsFollow(r.draw, r.shares);
    }
}

class ComOpponent : public ::testing::Test {
  protected:
    void SetUp() override { selectedOpponent = 1; }
    void TearDown() override { selectedOpponent = 0; }
    ComBattle b{};
};
