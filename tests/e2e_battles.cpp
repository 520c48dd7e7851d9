// Whole battles through the real input path: the player bot against every
// opponent type, and a random clicker, with the invariants checked every frame.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/test_support.h"

namespace {

// Hundreds of games against each type are scripts/soak's.
TEST(BotBattles, EveryOpponentTypePlaysBattlesToAnEnd) {
    const std::string empty = makeTempDir("battles");
    for (int type = 1; type <= 6; ++type) {
        const int seed = 1;
        SCOPED_TRACE("opponent " + std::to_string(type) + ", seed " + std::to_string(seed));
        const HeadlessRun run = runHeadlessProgram(
            {"--data", empty, "--bot", "player", "--opponent", std::to_string(type), "--games", "3",
             "--seed", std::to_string(seed), "--check", "--frames", "3000000"});
        EXPECT_EQ(run.exitCode, 0) << run.stderrText;
        EXPECT_EQ(run.find("breach"), nullptr);
        const auto outcomes = run.events("outcome");
        EXPECT_EQ(outcomes.size(), 3u) << "every battle reaches a win or a loss";
        for (const TraceLine& o : outcomes) {
            const std::string result = jsonText(o.json, "result");
            EXPECT_TRUE(result == "win" || result == "lose") << o.json;
        }
        // The games go round: result screen, ending roll, back through the reset.
        EXPECT_GE(run.events("scene").size(), 3u * 6);
        ASSERT_FALSE(run.trace.empty());
        EXPECT_LT(run.trace.back().frame, 3000000) << "ended by --games, not by the frame limit";
    }
}

TEST(BotBattles, TheTraceFollowsEveryTurnAndHitPointChange) {
    const std::string empty = makeTempDir("battles");
    const HeadlessRun run = runHeadlessProgram(
        {"--data", empty, "--bot", "player", "--opponent", "3", "--games", "1", "--seed", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    const auto turns = run.events("turn");
    ASSERT_GE(turns.size(), 2u);
    EXPECT_EQ(jsonText(turns[0].json, "attacker"), "player");
    EXPECT_EQ(jsonInt(turns[0].json, "player"), 25);
    EXPECT_EQ(jsonInt(turns[0].json, "opponent"), 25);
    EXPECT_EQ(jsonInt(turns[0].json, "hand"), 5);
    EXPECT_EQ(jsonInt(turns[0].json, "pile"), 20);
    // The hit points only ever move by one point a step.
    long long player = 25, opponent = 25;
    for (const TraceLine& hp : run.events("hp")) {
        const long long p = jsonInt(hp.json, "player"), o = jsonInt(hp.json, "opponent");
        EXPECT_LE(std::llabs(p - player) + std::llabs(o - opponent), 1) << hp.json;
        player = p;
        opponent = o;
    }
    const bool someoneOut = player < 1 || player > 49 || opponent < 1 || opponent > 49;
    EXPECT_TRUE(someoneOut) << "the battle ended with a side outside 1..49";
}

// Millions of frames are scripts/soak's.
TEST(RandomBot, ClicksAtRandomForSixtyThousandFramesWithoutABreach) {
    const std::string empty = makeTempDir("random");
    for (int seed : {1, 2, 3}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const HeadlessRun run =
            runHeadlessProgram({"--data", empty, "--bot", "random", "--frames", "60000", "--check",
                                "--seed", std::to_string(seed)});
        EXPECT_EQ(run.exitCode, 0) << run.stderrText;
        EXPECT_EQ(run.find("breach"), nullptr);
        ASSERT_FALSE(run.trace.empty());
        EXPECT_EQ(run.trace.back().frame, 60000);
    }
}

}  // namespace
