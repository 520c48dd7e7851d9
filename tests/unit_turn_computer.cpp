// The computer's side of the turn machine and every announcement: paying for
// a defence, skipping one, the healing decision, and what is read aloud.
#include <cstdlib>
#include <functional>

#include "tests/turn_fixture.h"

namespace {

using namespace turn_test;

TEST_F(TurnMachine, TheComputerPaysForADefenceAndGainsTwoCardsWhenItSkips) {
    const struct {
        const char* name;
        int comHp;
        bool skips;
    } kCases[] = {{"defends at 45", 45, false}, {"skips at 30", 30, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        NUMCARD_SEED(41u);
        begin(2);
        b.comHp = c.comHp;
        b.comHandCount = 5;  // no card to gain
        b.playerResult = 10;
        b.battlePhase = 4;
        frame();
        ASSERT_EQ(b.battlePhase, 5);
        EXPECT_EQ(b.attackValue, 10);
        EXPECT_EQ(b.comDefendedEmpty, c.skips ? 1 : 0);
        const int op = b.comDefenseOperators[0];
        ASSERT_TRUE(isOperatorIndex(op));
        const std::size_t mark = trace.size();
        frame();
        if (c.skips) {
            EXPECT_EQ(b.comHandCount, 7);
            EXPECT_EQ(b.comExprNumberCount, 0);
            EXPECT_EQ(b.damageToCom, 10);
            EXPECT_EQ(b.comOperatorStock[op], 3);
            // A defence that was not played is neither shown nor read out.
            for (int k = 0; k < 4; ++k) EXPECT_EQ(b.comDefenseShown[k], 0);
            expectSounds(soundsSince(mark), {"v9", "n10"});
        } else {
            EXPECT_EQ(b.comHandCount, 4);
            EXPECT_EQ(b.comExprNumberCount, 1);
            EXPECT_EQ(b.comOperatorStock[op], 2);
            EXPECT_EQ(b.comDefenseShown[0], 1);
            expectSounds(soundsSince(mark),
                         {"v" + std::to_string(op), "n" + std::to_string(b.comDefenseNumbers[0]),
                          "v9", "n" + std::to_string(b.damageToCom)});
        }
        EXPECT_EQ(b.battlePhase, 6);
    }
}

TEST_F(TurnMachine, AnnouncementsReadEveryTermThenTheValue) {
    struct Case {
        const char* name;
        int phase;
        std::function<void(ComBattle&)> set;
        std::vector<std::string> sounds;
        int nextPhase;
    };
    const Case kCases[] = {
        {"player's negative value",
         3,
         [](ComBattle& r) { r.playerResult = -12; },
         {"v9", "v34", "n12", "v10..12"},
         4},
        {"player's value of 100 and more",
         3,
         [](ComBattle& r) { r.playerResult = 729; },
         {"v9", "n729", "v10..12"},
         4},
        {"computer, three numbers",
         8,
         [](ComBattle& r) {
             r.comExprNumberCount = 3;
             r.comNumbers[0] = 4;
             r.comNumbers[1] = 0;
             r.comNumbers[2] = 2;
             r.comOperators[0] = kOpPlus;
             r.comOperators[1] = kOpTimes;
             r.comResult = 4;
         },
         {"n4", "v0", "n0", "v1", "n2", "v9", "n4", "v10..12"},
         9},
        {"computer, negative tactic",
         8,
         [](ComBattle& r) {
             r.comExprNumberCount = 2;
             r.comNumbers[0] = 1;
             r.comNumbers[1] = 5;
             r.comOperators[0] = kOpMinus;
             r.comResult = -4;
         },
         {"n1", "v2", "n5", "v9", "v34", "n4", "v10..12"},
         9},
        {"computer, no expression",
         8,
         [](ComBattle& r) {
             r.comExprNumberCount = 0;
             r.comResult = 0;
         },
         {"n0", "v10..12"},
         9},
        {"computer heals",
         8,
         [](ComBattle& r) {
             r.comRecovering = 1;
             r.comExprNumberCount = 2;
             r.comNumbers[0] = 3;
             r.comNumbers[1] = 8;
             r.comOperators[0] = kOpPlus;
             r.comResult = 11;
         },
         {"n3", "v0", "n8", "v9", "n11", "v10..12"},
         12},
        {"computer's two-step defence",
         5,
         [](ComBattle& r) {
             comDefenseTwoSteps = 1;
             r.comDefenseOperators[0] = kOpMinus;
             r.comDefenseOperators[1] = kOpTimes;
             r.comDefenseNumbers[0] = 3;
             r.comDefenseNumbers[1] = 4;
             r.damageToCom = 8;
         },
         {"v2", "n3", "v1", "n4", "v9", "n8"},
         6},
        {"player's defence value",
         11,
         [](ComBattle& r) { r.damageToPlayer = -6; },
         {"v9", "v34", "n6"},
         12},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        NUMCARD_SEED(42u);
        begin(3);
        comDefenseTwoSteps = 0;
        b.battlePhase = c.phase;
        if (c.phase >= 7 && c.phase <= 13) b.playerTurn = 0;
        c.set(b);
        const std::size_t mark = trace.size();
        frame();
        expectSounds(soundsSince(mark), c.sounds);
        EXPECT_EQ(b.battlePhase, c.nextPhase);
        if (c.nextPhase == 12 && c.phase == 8) {
            EXPECT_EQ(b.damageToPlayer, 11);
        }
    }
}

TEST_F(TurnMachine, TheComputerHealsOnlyWhenLowWithUsesAndCards) {
    const struct {
        int comHp, uses, cards;
        bool heals;
    } kCases[] = {{16, 2, 5, true}, {17, 2, 5, false}, {16, 0, 5, false}, {16, 2, 0, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE("points " + std::to_string(c.comHp) + ", uses " + std::to_string(c.uses) +
                     ", cards " + std::to_string(c.cards));
        NUMCARD_SEED(43u);
        begin(3);
        b.battlePhase = 7;
        b.playerTurn = 0;
        b.comHp = c.comHp;
        b.comRecoverUses = c.uses;
        b.comHandCount = c.cards;
        b.comHitFlag = 1;
        b.bannerAnim.comBannerActive = 1;
        bannerLength = 5;
        EXPECT_EQ(runWhileIn(7), 5) << "the computer waits for its banner";
        EXPECT_EQ(b.comHitFlag, 0);
        EXPECT_EQ(b.comRecovering, c.heals ? 1 : 0);
        EXPECT_EQ(b.comShownResult, b.comResult);
        if (c.heals) {
            EXPECT_EQ(b.comExprNumberCount, 2);
            EXPECT_EQ(b.comOperators[0], kOpPlus);
            EXPECT_GE(b.comNumbers[0], 1);
            EXPECT_LE(b.comNumbers[0], 9);
            EXPECT_EQ(b.comResult, b.comNumbers[0] + b.comNumbers[1]);
            EXPECT_EQ(b.comHandCount, 3);
            for (int k = 0; k < 3; ++k) EXPECT_EQ(b.comAttackShown[k], 1);
            frame();
            EXPECT_EQ(b.battlePhase, 12) << "a healing is not defended";
            EXPECT_EQ(b.damageToPlayer, b.comResult);
        } else {
            EXPECT_EQ(b.comRecoverUses, c.uses);
        }
    }
}

}  // namespace
