// Two players at one screen, played by the player bot through the real menus:
// every change of side goes through a hand-over, each battle ends with one
// outcome, and the two records' turn starts mirror each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/test_support.h"

namespace {

struct Battle {
    std::vector<std::string> handovers;
    // The turn lines each side's record wrote, in order (A's, then B's).
    std::vector<TraceLine> turns[2];
};

// Splits the trace into battles (scene 13 up to the result, scene 11). The
// record that writes a turn line is the acting one: A until the first
// hand-over, then whoever the last hand-over named.
std::vector<Battle> battlesOf(const HeadlessRun& run) {
    std::vector<Battle> out;
    bool inBattle = false;
    int acting = 0;
    for (const TraceLine& t : run.trace) {
        if (t.event == "scene" && jsonInt(t.json, "to") == 13) {
            out.emplace_back();
            inBattle = true;
            acting = 0;
        } else if (t.event == "scene" && jsonInt(t.json, "to") == 11) {
            inBattle = false;
        } else if (inBattle && t.event == "handover") {
            out.back().handovers.push_back(jsonText(t.json, "to"));
            acting = out.back().handovers.back() == "A" ? 0 : 1;
        } else if (inBattle && t.event == "turn") {
            out.back().turns[acting].push_back(t);
        }
    }
    return out;
}

TEST(Hotseat, TheBotPlaysBothSidesWithAHandoverAtEveryChangeOfSide) {
    const std::string empty = makeTempDir("hotseat");
    for (const char* seed : {"3", "11"}) {
        const HeadlessRun run = runHeadlessProgram({"--data", empty, "--hotseat", "--bot", "player",
                                                    "--games", "3", "--seed", seed, "--check"});
        ASSERT_EQ(run.exitCode, 0) << "seed " << seed << ": " << run.stderrText;
        EXPECT_EQ(run.events("outcome").size(), 3u) << "seed " << seed;
        EXPECT_TRUE(run.events("breach").empty());
        const std::vector<Battle> battles = battlesOf(run);
        ASSERT_EQ(battles.size(), 3u);
        for (const Battle& b : battles) {
            ASSERT_FALSE(b.handovers.empty());  // B at least defends once
            for (std::size_t i = 0; i < b.handovers.size(); ++i)
                EXPECT_EQ(b.handovers[i], i % 2 == 0 ? "B" : "A") << "seed " << seed;
            // The k-th turn start of A and of B are one moment from both sides.
            const std::size_t both = std::min(b.turns[0].size(), b.turns[1].size());
            ASSERT_GT(both, 0u);
            for (std::size_t k = 0; k < both; ++k) {
                const std::string& a = b.turns[0][k].json;
                const std::string& o = b.turns[1][k].json;
                EXPECT_EQ(jsonInt(a, "player"), jsonInt(o, "opponent")) << a << "\n" << o;
                EXPECT_EQ(jsonInt(a, "opponent"), jsonInt(o, "player")) << a << "\n" << o;
                EXPECT_NE(jsonText(a, "attacker"), jsonText(o, "attacker"));
            }
        }
    }
}

TEST(Hotseat, TheNetworkAndTheOneScreenModeAreTwoWays) {
    const HeadlessRun run =
        runHeadlessProgram({"--hotseat", "--net", "guest", "--bot", "player", "--games", "1"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.stderrText.find("--hotseat"), std::string::npos);
}

}  // namespace
