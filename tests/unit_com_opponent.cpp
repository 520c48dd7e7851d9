// The computer's decisions: its number rules, card gain, defence and attack.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/globals.h"
#include "battle/arithmetic.h"
#include "battle/com_battle.h"
#include "battle/com_opponent.h"
#include "tests/test_support.h"

namespace {

// Part of a rule's distribution: weight spread evenly over lo..hi.
struct Share {
    double weight;
    int lo;
    int hi;
};

// Draws n values and compares every value's frequency with the rule's share;
// a value the rule cannot produce fails at once.
void expectDrawsFollow(const std::function<int()>& draw, const std::vector<Share>& shares,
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

void expectRules(const std::vector<RuleCase>& rules) {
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

TEST(ComNumberRules, RecoveryAboveAndPickStayInTheirRanges) {
    NUMCARD_SEED(101u);
    expectRules({
        {"second recovery after 7 skips 7",
         [] { return comSecondRecoveryNumber(7); },
         {{6.0 / 8, 1, 6}, {2.0 / 8, 8, 9}}},
        {"second recovery after 8 skips 8",
         [] { return comSecondRecoveryNumber(8); },
         {{7.0 / 8, 1, 7}, {1.0 / 8, 9, 9}}},
        {"second recovery after 9", [] { return comSecondRecoveryNumber(9); }, {{1, 1, 8}}},
        {"second recovery after 6", [] { return comSecondRecoveryNumber(6); }, {{1, 1, 9}}},
        {"second recovery after 1", [] { return comSecondRecoveryNumber(1); }, {{1, 1, 9}}},
        {"above 0", [] { return comNumberAbove(0); }, {{1, 1, 9}}},
        {"above 4", [] { return comNumberAbove(4); }, {{1, 5, 9}}},
        {"above 8", [] { return comNumberAbove(8); }, {{1, 9, 9}}},
        {"pick 0", [] { return comReaderPick(0); }, {{1, 6, 9}}},
        {"pick 25", [] { return comReaderPick(25); }, {{1, 6, 9}}},
        {"pick 26", [] { return comReaderPick(26); }, {{1, 1, 5}}},
        {"pick 300", [] { return comReaderPick(300); }, {{1, 1, 5}}},
    });
}

TEST(ComNumberRules, FirstAttackNumberOfEveryType) {
    NUMCARD_SEED(102u);
    auto first = [](int type, int h, int result) {
        return [=] { return comFirstAttackNumber(type, h, result); };
    };
    expectRules({
        {"type 1", first(1, 25, 0), {{1, 1, 9}}},
        {"type 2", first(2, 25, 0), {{1, 1, 5}}},
        {"type 3", first(3, 25, 0), {{1, 1, 4}}},
        {"type 4 after a cleared attack", first(4, 25, 0), {{1, 6, 9}}},
        {"type 4 reading an attack of 30", first(4, 25, 30), {{1, 1, 5}}},
        {"type 5, player at 13", first(5, 13, 0), {{1, 1, 4}}},
        {"type 5, player at 12", first(5, 12, 0), {{1, 1, 9}}},
        {"type 6, player at 13", first(6, 13, 0), {{1, 1, 9}}},
        {"type 6, player at 12", first(6, 12, 0), {{1, 1, 4}}},
    });
}

TEST(ComNumberRules, NextAttackNumberOfEveryType) {
    NUMCARD_SEED(103u);
    auto next = [](int type, int x, int h) {
        return [=] { return comNextAttackNumber(type, x, h); };
    };
    const Share halfSmall{0.5, 1, 5};
    const Share halfLarge{0.5, 4, 9};
    expectRules({
        {"type 1 after 7", next(1, 7, 25), {{6.0 / 8, 1, 6}, {2.0 / 8, 8, 9}}},
        {"type 1 after 2", next(1, 2, 25), {{1, 1, 9}}},
        {"type 2 after 6", next(2, 6, 25), {{1, 1, 5}}},
        {"type 2 after 5", next(2, 5, 25), {{0.5, 0, 5}, halfLarge}},
        {"type 3 after 5", next(3, 5, 25), {{1, 0, 0}}},
        {"type 3 after 6", next(3, 6, 25), {{1, 0, 4}}},
        {"type 4 after 9", next(4, 9, 25), {{1, 6, 9}}},
        {"type 5 after 6, player at 13", next(5, 6, 13), {{1, 1, 4}}},
        {"type 5 after 5, player at 13", next(5, 5, 13), {{1, 0, 0}}},
        {"type 5 after 6, player at 12", next(5, 6, 12), {{1, 1, 5}}},
        {"type 5 after 5, player at 12", next(5, 5, 12), {halfSmall, halfLarge}},
        {"type 6 after 6, player at 13", next(6, 6, 13), {{1, 1, 5}}},
        {"type 6 after 5, player at 13", next(6, 5, 13), {halfSmall, halfLarge}},
        {"type 6 after 6, player at 12", next(6, 6, 12), {{1, 1, 4}}},
        {"type 6 after 5, player at 12", next(6, 5, 12), {{1, 0, 0}}},
    });
}

TEST(ComNumberRules, DefenceNumberAndOperator) {
    NUMCARD_SEED(104u);
    auto number = [](int type, int h) { return [=] { return comDefenseNumber(type, h); }; };
    auto op = [](int v) { return [=] { return comDefenseOperator(v); }; };
    expectRules({
        {"type 1", number(1, 25), {{1, 1, 9}}},
        {"type 2", number(2, 25), {{1, 0, 4}}},
        {"type 3", number(3, 25), {{1, 4, 9}}},
        {"type 5, player at 13", number(5, 13), {{1, 4, 9}}},
        {"type 5, player at 12", number(5, 12), {{1, 0, 4}}},
        {"type 6, player at 13", number(6, 13), {{1, 0, 4}}},
        {"type 6, player at 12", number(6, 12), {{1, 4, 9}}},
        {"against 1: divide 3/4, minus 1/4",
         op(1),
         {{0.75, kOpDivide, kOpDivide}, {0.25, kOpMinus, kOpMinus}}},
        {"against 0: plus 3/4, divide 1/4",
         op(0),
         {{0.75, kOpPlus, kOpPlus}, {0.25, kOpDivide, kOpDivide}}},
        {"against -8: plus 3/4, divide 1/4",
         op(-8),
         {{0.75, kOpPlus, kOpPlus}, {0.25, kOpDivide, kOpDivide}}},
    });
}

TEST_F(ComOpponent, CardGainDependsOnTheCardsHeld) {
    NUMCARD_SEED(105u);
    const struct {
        int held;
        double gain;
    } cases[] = {{-1, 2.0 / 3}, {0, 2.0 / 3}, {1, 1.0 / 3}, {4, 1.0 / 3}, {5, 0}, {7, 0}, {8, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("holding " + std::to_string(c.held));
        expectDrawsFollow(
            [&] {
                b.comHandCount = c.held;
                comMayGainCard(b);
                return b.comHandCount - c.held;
            },
            {{c.gain, 1, 1}, {1 - c.gain, 0, 0}});
    }
}

// One step of a defence as the player would work it out; a division by 0 leaves v.
int oneStep(int v, int op, int n) {
    switch (op) {
        case kOpPlus:
            return v + n;
        case kOpMinus:
            return v - n;
        case kOpTimes:
            return v * n;
        default:
            return n == 0 ? v : v / n;
    }
}

TEST_F(ComOpponent, OrdinaryDefenceUsesItsTypeAndTheOperatorOdds) {
    NUMCARD_SEED(106u);
    const Share towardsDivide[] = {{0.75, kOpDivide, kOpDivide}, {0.25, kOpMinus, kOpMinus}};
    const Share towardsPlus[] = {{0.75, kOpPlus, kOpPlus}, {0.25, kOpDivide, kOpDivide}};
    const struct {
        int type;
        int h;
        int v;
        bool positive;
        Share numbers;
    } cases[] = {
        {1, 25, 10, true, {1, 1, 9}}, {2, 25, -10, false, {1, 0, 4}}, {3, 25, 0, false, {1, 4, 9}},
        {5, 13, 10, true, {1, 4, 9}}, {5, 12, 24, true, {1, 0, 4}},   {6, 13, -3, false, {1, 0, 4}},
        {6, 12, 7, true, {1, 4, 9}},  {0, 25, 3, true, {1, 1, 9}},  // no type plays as type 1
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + " against " + std::to_string(c.v));
        selectedOpponent = c.type;
        int wrong = 0;
        auto defend = [&] {
            ComBattle fresh{};
            b = fresh;
            b.playerResult = c.v;
            b.playerHp = c.h;
            b.comHp = 40;  // outside 15..35: always defends
            comDefenseTwoSteps = 1;
            comDefend(b);
            const int op = b.comDefenseOperators[0];
            const int n = b.comDefenseNumbers[0];
            if (b.comDefendedEmpty != 0 || comDefenseTwoSteps != 0 || b.comDefenseShown[0] != 1 ||
                b.comDefenseShown[1] != 1 || b.damageToCom != oneStep(c.v, op, n)) {
                ++wrong;
            }
        };
        expectDrawsFollow(
            [&] {
                defend();
                return b.comDefenseOperators[0];
            },
            c.positive ? std::vector<Share>(std::begin(towardsDivide), std::end(towardsDivide))
                       : std::vector<Share>(std::begin(towardsPlus), std::end(towardsPlus)));
        expectDrawsFollow(
            [&] {
                defend();
                return b.comDefenseNumbers[0];
            },
            {c.numbers});
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(ComOpponent, SkipsOnlyWhenTheHitLeavesItInTheSafeBand) {
    NUMCARD_SEED(107u);
    const struct {
        int type;
        int P;
        int v;
        bool skips;
    } cases[] = {
        {1, 30, 10, true},  {1, 30, 29, true},  {1, 30, 30, false}, {1, 30, 0, false},
        {1, 30, -5, false}, {1, 25, 10, false}, {1, 25, -5, false}, {1, 20, -1, true},
        {1, 20, 5, false},  {1, 15, -9, true},  {1, 14, -9, false}, {1, 35, 34, true},
        {1, 36, 10, false}, {2, 30, 10, true},  {3, 20, -4, true},  {5, 26, 1, true},
        {6, 24, -1, true},  {6, 24, 0, false},  {4, 25, 10, true},  {4, 25, -5, true},
        {4, 25, 25, false}, {4, 26, 10, true},  {4, 24, 10, false}, {4, 24, -3, true},
        {4, 35, 0, false},  {4, 36, -3, false}, {4, 15, -3, true},  {4, 14, -3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type) + ", " + std::to_string(c.P) +
                     " points, attack " + std::to_string(c.v));
        EXPECT_EQ(comSkipsDefense(c.type, c.v, c.P), c.skips);
        selectedOpponent = c.type;
        b = ComBattle{};
        b.comHp = c.P;
        b.playerResult = c.v;
        comDefend(b);
        EXPECT_EQ(b.comDefendedEmpty, c.skips ? 1 : 0);
        const int defended = evaluateComDefense(b, c.v, comDefenseTwoSteps == 1);
        EXPECT_EQ(b.damageToCom, c.skips ? c.v : defended);
        // The defence it would have made is still there to be announced.
        EXPECT_EQ(b.comDefenseShown[1], 1);
    }
}

TEST_F(ComOpponent, ReaderChoosesItsOperatorFromTheAttackAndThePlayer) {
    NUMCARD_SEED(108u);
    constexpr int kNone = -1;
    const struct {
        int v;
        int h;
        int op;
    } cases[] = {
        {5, 24, kOpMinus}, {5, 25, kOpMinus}, {5, 26, kNone},
        {0, 24, kOpPlus},  {0, 25, kOpPlus},  {0, 26, kOpMinus},
        {-5, 24, kNone},   {-5, 25, kOpPlus}, {-5, 26, kOpPlus},
    };
    selectedOpponent = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE("attack " + std::to_string(c.v) + ", player at " + std::to_string(c.h));
        EXPECT_EQ(comReaderOperator(c.v, c.h), c.op);
        b = ComBattle{};
        b.playerResult = c.v;
        b.playerHp = c.h;
        b.comHp = 40;
        comDefend(b);
        // Without an operator the turn start's plus stays and is not shown.
        EXPECT_EQ(b.comDefenseOperators[0], c.op == kNone ? kOpPlus : c.op);
        EXPECT_EQ(b.comDefenseShown[0], c.op == kNone ? 0 : 1);
    }
}

TEST_F(ComOpponent, ReaderNumbersAndStepsFollowTheSizeOfTheAttack) {
    NUMCARD_SEED(109u);
    const struct {
        int v;
        int lo;
        int hi;
        bool twoSteps;
    } cases[] = {
        {0, 7, 10, false},  {9, 7, 10, false},   {-9, 7, 10, false}, {10, 2, 5, true},
        {-13, 2, 5, true},  {14, 7, 10, false},  {15, 7, 10, false}, {16, 3, 6, true},
        {24, 3, 6, true},   {25, 4, 7, true},    {-48, 4, 7, true},  {49, 6, 9, true},
        {-100, 6, 9, true}, {59049, 6, 9, true},
    };
    selectedOpponent = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE("attack " + std::to_string(c.v));
        EXPECT_EQ(comReaderTwoSteps(c.v), c.twoSteps);
        int wrong = 0;
        expectDrawsFollow(
            [&] {
                b = ComBattle{};
                b.playerResult = c.v;
                b.playerHp = 25;
                b.comHp = 40;
                comDefend(b);
                const int v = c.v, op = b.comDefenseOperators[0];
                const int n1 = b.comDefenseNumbers[0], n2 = b.comDefenseNumbers[1];
                const int expected = !c.twoSteps      ? oneStep(v, op, n1)
                                     : op == kOpMinus ? v - n1 * n2
                                                      : v + n1 * n2;
                if (n2 < c.lo || n2 > c.hi || comDefenseTwoSteps != (c.twoSteps ? 1 : 0) ||
                    b.comDefenseOperators[1] != kOpTimes || b.comDefenseShown[2] != 1 ||
                    b.comDefenseShown[3] != 1 || b.damageToCom != expected) {
                    ++wrong;
                }
                return n1;
            },
            {{1, c.lo, c.hi}});
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(ComOpponent, LargeDivisorOncePerBattle) {
    NUMCARD_SEED(110u);
    selectedOpponent = 1;
    // Every big attack of a fresh battle meets a divisor of 5..9.
    for (int v : {25, -25, 30, 400}) {
        SCOPED_TRACE("attack " + std::to_string(v));
        expectDrawsFollow(
            [&] {
                b = ComBattle{};
                b.comHp = 40;
                b.playerResult = v;
                comDefend(b);
                EXPECT_EQ(b.comDefenseOperators[0], kOpDivide);
                EXPECT_EQ(b.comBigDivideUsed, 1);
                EXPECT_EQ(b.damageToCom, v / b.comDefenseNumbers[0]);
                return b.comDefenseNumbers[0];
            },
            {{1, 5, 9}}, 3000, 0.03);
    }
    // Once used, the next big attacks get the ordinary defence.
    b = ComBattle{};
    b.comHp = 40;
    b.playerResult = 30;
    comDefend(b);
    ASSERT_EQ(b.comBigDivideUsed, 1);
    expectDrawsFollow(
        [&] {
            comDefend(b);
            return b.comDefenseNumbers[0];
        },
        {{1, 1, 9}});
    expectDrawsFollow(
        [&] {
            comDefend(b);
            return b.comDefenseOperators[0];
        },
        {{0.75, kOpDivide, kOpDivide}, {0.25, kOpMinus, kOpMinus}});
    // Attacks below 25 in size leave it unspent.
    for (int v : {24, -24, 0}) {
        b = ComBattle{};
        b.comHp = 40;
        b.playerResult = v;
        comDefend(b);
        EXPECT_EQ(b.comBigDivideUsed, 0) << "attack " << v;
    }
    // Other types never use it.
    selectedOpponent = 2;
    b = ComBattle{};
    b.comHp = 40;
    b.playerResult = 60;
    comDefend(b);
    EXPECT_EQ(b.comBigDivideUsed, 0);
}

TEST_F(ComOpponent, AttackSizeFollowsTheCardsHeld) {
    NUMCARD_SEED(111u);
    const struct {
        int held;
        int numbers;
        int heldAfter;
    } cases[] = {{-2, 0, 0}, {0, 0, 0}, {1, 1, 0}, {2, 1, 1}, {3, 2, 1},
                 {4, 2, 2},  {5, 3, 2}, {7, 3, 4}, {8, 0, 8}, {9, 0, 9}};
    for (int type = 1; type <= 6; ++type) {
        selectedOpponent = type;
        for (const auto& c : cases) {
            SCOPED_TRACE("type " + std::to_string(type) + " holding " + std::to_string(c.held));
            for (int round = 0; round < 50; ++round) {
                b = ComBattle{};
                b.comHandCount = c.held;
                b.comResult = 77;
                for (int& n : b.comNumbers) n = -1;
                comAttack(b);
                ASSERT_EQ(b.comExprNumberCount, c.numbers);
                ASSERT_EQ(b.comHandCount, c.heldAfter);
                EXPECT_EQ(b.comResult, c.numbers == 0 ? 0 : evaluateComAttack(b));
                int used = 0;
                for (int op = 0; op < kOperatorCount; ++op) used += 3 - b.comOperatorStock[op];
                EXPECT_EQ(used, c.numbers == 0 ? 0 : c.numbers - 1);
                for (int part = 0; part < 7; ++part) {
                    EXPECT_EQ(b.comAttackShown[part], part < 2 * c.numbers - 1 ? 1 : 0)
                        << "part " << part;
                }
                for (int i = 0; i < c.numbers; ++i) {
                    EXPECT_TRUE(b.comNumbers[i] >= 0 && b.comNumbers[i] <= 9) << b.comNumbers[i];
                }
            }
        }
    }
}

TEST_F(ComOpponent, TypeAttackShapes) {
    NUMCARD_SEED(112u);
    for (int round = 0; round < 3000; ++round) {
        // The reader's numbers are all 6..9 once the player's attack is cleared.
        selectedOpponent = 4;
        b = ComBattle{};
        b.comHandCount = 5 + round % 3;
        comAttack(b);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(b.comNumbers[i] >= 6 && b.comNumbers[i] <= 9) << b.comNumbers[i];
        }
        // The stubborn type: 1..4, then zeros (3 + 0 x 0 = 3).
        selectedOpponent = 3;
        b = ComBattle{};
        b.comHandCount = 5 + round % 3;
        comAttack(b);
        EXPECT_TRUE(b.comNumbers[0] >= 1 && b.comNumbers[0] <= 4) << b.comNumbers[0];
        EXPECT_EQ(b.comNumbers[1], 0);
        EXPECT_EQ(b.comNumbers[2], 0);
        if (b.comOperators[0] == kOpPlus && b.comOperators[1] == kOpTimes) {
            EXPECT_EQ(b.comResult, b.comNumbers[0]);
        }
    }
}

TEST_F(ComOpponent, ThirdNumberIsDrawnOnceMoreWhenItRepeats) {
    NUMCARD_SEED(113u);
    // The reader draws from 6..9: a third number repeats an earlier one 7/16 of
    // the time; one more draw brings that to 13/64, never to 0.
    selectedOpponent = 4;
    constexpr int kRounds = 20000;
    int repeats = 0;
    for (int round = 0; round < kRounds; ++round) {
        b = ComBattle{};
        b.comHandCount = 6;
        comAttack(b);
        ASSERT_EQ(b.comExprNumberCount, 3);
        const int* n = b.comNumbers;
        if (n[2] == n[1] || n[2] == n[0]) ++repeats;
    }
    EXPECT_NEAR(double(repeats) / kRounds, 13.0 / 64, 0.02);
}

TEST_F(ComOpponent, NegativeTacticAgainstAStrongPlayer) {
    NUMCARD_SEED(114u);
    selectedOpponent = 1;
    const struct {
        int playerHp;
        int held;
        int minusStock;
        int timesStock;
        bool tactic;
    } cases[] = {
        {35, 3, 3, 3, true},  {40, 4, 1, 0, true},  {49, 3, -1, 3, true}, {40, 6, 3, 3, true},
        {40, 7, 3, 1, true},  {34, 3, 3, 3, false}, {40, 3, 0, 3, false}, {40, 5, 3, 0, false},
        {40, 2, 3, 3, false}, {40, 8, 3, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("player at " + std::to_string(c.playerHp) + " holding " +
                     std::to_string(c.held) + ", minus " + std::to_string(c.minusStock) +
                     ", times " + std::to_string(c.timesStock));
        for (int round = 0; round < 500; ++round) {
            b = ComBattle{};
            b.playerHp = c.playerHp;
            b.comHandCount = c.held;
            b.comOperatorStock[kOpMinus] = c.minusStock;
            b.comOperatorStock[kOpTimes] = c.timesStock;
            comAttack(b);
            const bool usedTactic = b.comExprNumberCount >= 2 && b.comOperators[0] == kOpMinus;
            ASSERT_EQ(usedTactic, c.tactic);
            if (!c.tactic) continue;
            const int* n = b.comNumbers;
            EXPECT_TRUE(n[0] >= 0 && n[0] <= 4 && n[1] > n[0] && n[1] <= 9)
                << n[0] << " - " << n[1];
            EXPECT_EQ(b.comOperatorStock[kOpMinus], c.minusStock - 1);
            if (c.held <= 4) {
                ASSERT_EQ(b.comExprNumberCount, 2);
                EXPECT_TRUE(b.comResult >= -9 && b.comResult <= -1) << b.comResult;
                EXPECT_EQ(b.comOperatorStock[kOpTimes], c.timesStock);
            } else {
                ASSERT_EQ(b.comExprNumberCount, 3);
                EXPECT_EQ(b.comOperators[1], kOpTimes);
                EXPECT_TRUE(n[2] >= 1 && n[2] <= 3) << n[2];
                EXPECT_EQ(b.comResult, n[0] - n[1] * n[2]);
                EXPECT_EQ(b.comOperatorStock[kOpTimes], c.timesStock - 1);
            }
            EXPECT_EQ(b.comHandCount, c.held - b.comExprNumberCount);
        }
    }
}

TEST_F(ComOpponent, OperatorChoiceOddsWithStockAndWithout) {
    NUMCARD_SEED(115u);
    auto firstWith = [&](std::vector<int> stocks) {
        return [&, stocks] {
            for (int op = 0; op < kOperatorCount; ++op) b.comOperatorStock[op] = stocks[op];
            return comChooseFirstOperator(b);
        };
    };
    auto secondWith = [&](std::vector<int> stocks, int first) {
        return [&, stocks, first] {
            for (int op = 0; op < kOperatorCount; ++op) b.comOperatorStock[op] = stocks[op];
            return comChooseSecondOperator(b, first);
        };
    };
    // Indices: plus 0, times 1, minus 2, divide 3.
    expectRules({
        {"first, all in stock", firstWith({3, 3, 3, 3}), {{1, kOpPlus, kOpTimes}}},
        {"first, plus used up", firstWith({0, 3, 3, 3}), {{1, kOpTimes, kOpTimes}}},
        {"first, plus below 0 still counts", firstWith({-1, 0, 3, 3}), {{1, kOpPlus, kOpPlus}}},
        {"first, neither plus nor times", firstWith({0, 0, 2, 1}), {{1, kOpMinus, kOpMinus}}},
        {"first, only divide", firstWith({0, 0, 0, 1}), {{1, kOpDivide, kOpDivide}}},
        {"first, nothing", firstWith({0, 0, 0, 0}), {{1, -1, -1}}},
        {"second after plus, all in stock", secondWith({3, 3, 3, 3}, kOpPlus), {{1, 1, 3}}},
        {"second after times, all in stock",
         secondWith({3, 3, 3, 3}, kOpTimes),
         {{1.0 / 3, kOpPlus, kOpPlus}, {2.0 / 3, kOpMinus, kOpDivide}}},
        // Minus or divide drawn without stock falls back to plus or times.
        {"second after plus, minus and divide used up",
         secondWith({3, 3, 0, 0}, kOpPlus),
         {{1.0 / 3, kOpPlus, kOpPlus}, {2.0 / 3, kOpTimes, kOpTimes}}},
        {"second after minus, only minus left",
         secondWith({0, 0, 1, 0}, kOpMinus),
         {{1, kOpMinus, kOpMinus}}},
        {"second, nothing left", secondWith({0, 0, 0, 0}, kOpPlus), {{1, -1, -1}}},
    });
}

TEST_F(ComOpponent, OperatorChoiceEndsForEveryCombinationOfStocks) {
    NUMCARD_SEED(116u);
    const int levels[] = {-1, 0, 1, 3};
    for (int type : {1, 2, 4}) {
        selectedOpponent = type;
        for (int combo = 0; combo < 256; ++combo) {
            int stock[kOperatorCount];
            for (int op = 0; op < kOperatorCount; ++op) stock[op] = levels[(combo >> (2 * op)) & 3];
            const bool any = stock[0] || stock[1] || stock[2] || stock[3];
            for (int held : {3, 6}) {
                SCOPED_TRACE("type " + std::to_string(type) + " holding " + std::to_string(held) +
                             ", stocks " + std::to_string(stock[0]) + " " +
                             std::to_string(stock[1]) + " " + std::to_string(stock[2]) + " " +
                             std::to_string(stock[3]));
                for (int round = 0; round < 8; ++round) {
                    b = ComBattle{};
                    b.playerHp = 40;  // lets type 1 try its tactic too
                    b.comHandCount = held;
                    for (int op = 0; op < kOperatorCount; ++op) b.comOperatorStock[op] = stock[op];
                    comAttack(b);
                    const int count = b.comExprNumberCount;
                    ASSERT_GE(count, 1);
                    if (!any) {
                        ASSERT_EQ(count, 1);  // no operator: one number, no stock spent
                    }
                    int spent[kOperatorCount] = {};
                    for (int i = 0; i + 1 < count; ++i) {
                        const int op = b.comOperators[i];
                        ASSERT_TRUE(op >= 0 && op < kOperatorCount);
                        ASSERT_NE(stock[op] - spent[op], 0) << "operator " << op << " had no use";
                        ++spent[op];
                    }
                    for (int op = 0; op < kOperatorCount; ++op) {
                        EXPECT_EQ(b.comOperatorStock[op], stock[op] - spent[op]);
                    }
                    // Plus or times first whenever either has a use, then minus, then divide.
                    if (count >= 2 && type != 1) {
                        const int first = b.comOperators[0];
                        if (stock[kOpPlus] || stock[kOpTimes]) {
                            EXPECT_TRUE(first == kOpPlus || first == kOpTimes);
                        } else if (stock[kOpMinus]) {
                            EXPECT_EQ(first, kOpMinus);
                        } else {
                            EXPECT_EQ(first, kOpDivide);
                        }
                    }
                    EXPECT_EQ(b.comHandCount, held - count);
                }
            }
        }
    }
}

}  // namespace
