// The computer's large divisor, its attacks and its operator choice.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/arithmetic.h"
#include "battle/com_battle.h"
#include "battle/com_opponent.h"
#include "core/game_globals.h"
#include "tests/com_opponent_fixture.h"
#include "tests/test_support.h"

namespace {

// A big attack meets one divide by a number from 5 to 9, once per battle, and only for type 1.
// Attacks of size 25 or more spend it, whatever their sign.
TEST_F(ComOpponent, LargeDivisorOncePerBattle) {
    NUMCARD_SEED(110u);
    selectedOpponent = 1;
    // Every big attack of a fresh battle meets a divisor of 5..9.
    for (int v : {25, -25, 30, 400}) {
        SCOPED_TRACE("attack " + std::to_string(v));
        expectDrawsFollow(
            [&] {
                // A fresh ComBattle for each draw, so comBigDivideUsed starts at 0 every time.
                b = ComBattle{};
                b.rules.opponentHp = 40;
                b.rules.playerResult = v;
                comDefend(b);
                EXPECT_EQ(b.opponent.defenseOperators[0], kOpDivide);
                EXPECT_EQ(b.mind.comBigDivideUsed, 1);
                // The damage is the attack divided by the drawn divisor, truncated toward zero, so
                // -25 / 7 gives -3.
                EXPECT_EQ(b.rules.damageToOpponent, v / b.opponent.defenseNumbers[0]);
                return b.opponent.defenseNumbers[0];
            },
            {{1, 5, 9}}, 3000, 0.03);
    }
    // Once used, the next big attacks get the ordinary defence.
    b = ComBattle{};
    b.rules.opponentHp = 40;
    b.rules.playerResult = 30;
    // One big attack spends the divisor, so the calls sampled below all see comBigDivideUsed at 1.
    comDefend(b);
    ASSERT_EQ(b.mind.comBigDivideUsed, 1);
    expectDrawsFollow(
        [&] {
            comDefend(b);
            return b.opponent.defenseNumbers[0];
        },
        {{1, 1, 9}});
    expectDrawsFollow(
        [&] {
            comDefend(b);
            return b.opponent.defenseOperators[0];
        },
        {{0.75, kOpDivide, kOpDivide}, {0.25, kOpMinus, kOpMinus}});
    // Attacks below 25 in size leave it unspent.
    for (int v : {24, -24, 0}) {
        b = ComBattle{};
        b.rules.opponentHp = 40;
        b.rules.playerResult = v;
        comDefend(b);
        EXPECT_EQ(b.mind.comBigDivideUsed, 0) << "attack " << v;
    }
    // Other types never use it.
    selectedOpponent = 2;
    b = ComBattle{};
    b.rules.opponentHp = 40;
    b.rules.playerResult = 60;
    comDefend(b);
    EXPECT_EQ(b.mind.comBigDivideUsed, 0);
}

// The table gives, for each hand, the numbers an attack uses and the cards left. Hands of 1 to 7
// use half the cards rounded up, at most 3, so 5 cards use 3 and keep 2, and 7 use 3 and keep 4.
// Hands of 8 or 9 attack with nothing and keep their cards, and a negative hand ends at 0.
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
                b.opponent.handCount = c.held;
                b.opponent.attackResult = 77;
                // Slots start at -1, so any slot the attack uses must have been written with a
                // card from 0 to 9.
                for (int& n : b.opponent.attackNumbers) n = -1;
                comAttack(b);
                ASSERT_EQ(b.mind.comExprNumberCount, c.numbers);
                ASSERT_EQ(b.opponent.handCount, c.heldAfter);
                // An attack of no numbers must clear the 77 left in attackResult to 0.
                EXPECT_EQ(b.opponent.attackResult, c.numbers == 0 ? 0 : evaluateComAttack(b));
                int used = 0;
                // This counts the operators spent, taking each fresh stock to be 3. With n
                // numbers, n-1 operators are spent.
                for (int op = 0; op < kOperatorCount; ++op) used += 3 - b.mind.comOperatorStock[op];
                EXPECT_EQ(used, c.numbers == 0 ? 0 : c.numbers - 1);
                for (int part = 0; part < 7; ++part) {
                    // Numbers and operators alternate across the seven parts, so n numbers show
                    // the first 2n-1 parts, for example 5 parts for 3 numbers.
                    EXPECT_EQ(b.opponent.attackShown[part], part < 2 * c.numbers - 1 ? 1 : 0)
                        << "part " << part;
                }
                for (int i = 0; i < c.numbers; ++i) {
                    EXPECT_TRUE(b.opponent.attackNumbers[i] >= 0 &&
                                b.opponent.attackNumbers[i] <= 9)
                        << b.opponent.attackNumbers[i];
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
        // Hands of 5 to 7 cards, which by the table above always give three numbers.
        b.opponent.handCount = 5 + round % 3;
        comAttack(b);
        for (int i = 0; i < 3; ++i) {
            EXPECT_TRUE(b.opponent.attackNumbers[i] >= 6 && b.opponent.attackNumbers[i] <= 9)
                << b.opponent.attackNumbers[i];
        }
        // The stubborn type: 1..4, then zeros (3 + 0 x 0 = 3).
        selectedOpponent = 3;
        b = ComBattle{};
        b.opponent.handCount = 5 + round % 3;
        comAttack(b);
        EXPECT_TRUE(b.opponent.attackNumbers[0] >= 1 && b.opponent.attackNumbers[0] <= 4)
            << b.opponent.attackNumbers[0];
        EXPECT_EQ(b.opponent.attackNumbers[1], 0);
        EXPECT_EQ(b.opponent.attackNumbers[2], 0);
        // 3 + 0 × 0 is 3 only because times binds first. Other orders of the two operators are not
        // checked.
        if (b.opponent.attackOperators[0] == kOpPlus && b.opponent.attackOperators[1] == kOpTimes) {
            EXPECT_EQ(b.opponent.attackResult, b.opponent.attackNumbers[0]);
        }
    }
}

// For two draws from 6..9, the third repeats one of them 7/16 of the time: 1/4 · 1/4 when the two
// are equal, plus 3/4 · 2/4 when they differ. After one redraw, a repeat stays only if the redraw
// repeats too: 1/4 · 1/16 + 3/4 · 1/4 = 13/64.
TEST_F(ComOpponent, ThirdNumberIsDrawnOnceMoreWhenItRepeats) {
    NUMCARD_SEED(113u);
    // The reader draws from 6..9: a third number repeats an earlier one 7/16 of
    // the time; one more draw brings that to 13/64, never to 0.
    selectedOpponent = 4;
    // With 20000 rounds, a tolerance of 0.02 separates 13/64 from 7/16.
    constexpr int kRounds = 20000;
    int repeats = 0;
    for (int round = 0; round < kRounds; ++round) {
        b = ComBattle{};
        b.opponent.handCount = 6;
        comAttack(b);
        ASSERT_EQ(b.mind.comExprNumberCount, 3);
        const int* n = b.opponent.attackNumbers;
        if (n[2] == n[1] || n[2] == n[0]) ++repeats;
    }
    EXPECT_NEAR(double(repeats) / kRounds, 13.0 / 64, 0.02);
}

// The rows mark the tactic where the player has at least 35 HP, the hand holds 3 to 7 cards and
// the minus stock is not 0, where -1 counts. With 5 or more cards, the times stock must not be 0
// either.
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
            b.rules.playerHp = c.playerHp;
            b.opponent.handCount = c.held;
            b.mind.comOperatorStock[kOpMinus] = c.minusStock;
            b.mind.comOperatorStock[kOpTimes] = c.timesStock;
            comAttack(b);
            // The tactic shows as an attack of two or more numbers that opens with minus.
            const bool usedTactic =
                b.mind.comExprNumberCount >= 2 && b.opponent.attackOperators[0] == kOpMinus;
            ASSERT_EQ(usedTactic, c.tactic);
            if (!c.tactic) continue;
            const int* n = b.opponent.attackNumbers;
            // A small first number and a larger second one make the difference negative.
            EXPECT_TRUE(n[0] >= 0 && n[0] <= 4 && n[1] > n[0] && n[1] <= 9)
                << n[0] << " - " << n[1];
            EXPECT_EQ(b.mind.comOperatorStock[kOpMinus], c.minusStock - 1);
            // A hand of 3 or 4 gives two numbers, so the result is -1 to -9. Larger hands add a
            // times by 1 to 3, which binds first: 2 - 7 × 3 = -19.
            if (c.held <= 4) {
                ASSERT_EQ(b.mind.comExprNumberCount, 2);
                EXPECT_TRUE(b.opponent.attackResult >= -9 && b.opponent.attackResult <= -1)
                    << b.opponent.attackResult;
                EXPECT_EQ(b.mind.comOperatorStock[kOpTimes], c.timesStock);
            } else {
                ASSERT_EQ(b.mind.comExprNumberCount, 3);
                EXPECT_EQ(b.opponent.attackOperators[1], kOpTimes);
                EXPECT_TRUE(n[2] >= 1 && n[2] <= 3) << n[2];
                EXPECT_EQ(b.opponent.attackResult, n[0] - n[1] * n[2]);
                EXPECT_EQ(b.mind.comOperatorStock[kOpTimes], c.timesStock - 1);
            }
            // The hand loses exactly one card per number in the attack.
            EXPECT_EQ(b.opponent.handCount, c.held - b.mind.comExprNumberCount);
        }
    }
}

TEST_F(ComOpponent, OperatorChoiceOddsWithStockAndWithout) {
    NUMCARD_SEED(115u);
    auto firstWith = [&](std::vector<int> stocks) {
        // The stocks are captured by value and written before every draw, so each draw starts from
        // the same stocks even after a choice spends one.
        return [&, stocks] {
            for (int op = 0; op < kOperatorCount; ++op) b.mind.comOperatorStock[op] = stocks[op];
            return comChooseFirstOperator(b);
        };
    };
    auto secondWith = [&](std::vector<int> stocks, int first) {
        return [&, stocks, first] {
            for (int op = 0; op < kOperatorCount; ++op) b.mind.comOperatorStock[op] = stocks[op];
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
        // Each operator takes 2 bits of combo as an index into levels, so 256 = 4^4 covers every
        // mix. For example, combo 228 gives stocks -1, 0, 1, 3.
        for (int combo = 0; combo < 256; ++combo) {
            int stock[kOperatorCount];
            for (int op = 0; op < kOperatorCount; ++op) stock[op] = levels[(combo >> (2 * op)) & 3];
            // Only a stock of exactly 0 is used up, so -1 counts as having a use.
            const bool any = stock[0] || stock[1] || stock[2] || stock[3];
            for (int held : {3, 6}) {
                SCOPED_TRACE("type " + std::to_string(type) + " holding " + std::to_string(held) +
                             ", stocks " + std::to_string(stock[0]) + " " +
                             std::to_string(stock[1]) + " " + std::to_string(stock[2]) + " " +
                             std::to_string(stock[3]));
                for (int round = 0; round < 8; ++round) {
                    b = ComBattle{};
                    b.rules.playerHp = 40;  // lets type 1 try its tactic too
                    b.opponent.handCount = held;
                    for (int op = 0; op < kOperatorCount; ++op)
                        b.mind.comOperatorStock[op] = stock[op];
                    comAttack(b);
                    const int count = b.mind.comExprNumberCount;
                    // Every attack has at least one number, and every draw must end: a loop stuck
                    // on an empty stock would hang here.
                    ASSERT_GE(count, 1);
                    if (!any) {
                        ASSERT_EQ(count, 1);  // no operator: one number, no stock spent
                    }
                    int spent[kOperatorCount] = {};
                    for (int i = 0; i + 1 < count; ++i) {
                        const int op = b.opponent.attackOperators[i];
                        ASSERT_TRUE(op >= 0 && op < kOperatorCount);
                        // An operator may be used only while its stock minus the uses so far is
                        // not 0. A stock of 1 allows one use, and -1 allows every use.
                        ASSERT_NE(stock[op] - spent[op], 0) << "operator " << op << " had no use";
                        ++spent[op];
                    }
                    for (int op = 0; op < kOperatorCount; ++op) {
                        EXPECT_EQ(b.mind.comOperatorStock[op], stock[op] - spent[op]);
                    }
                    // Plus or times first whenever either has a use, then minus, then divide.
                    if (count >= 2 && type != 1) {
                        const int first = b.opponent.attackOperators[0];
                        if (stock[kOpPlus] || stock[kOpTimes]) {
                            EXPECT_TRUE(first == kOpPlus || first == kOpTimes);
                        } else if (stock[kOpMinus]) {
                            EXPECT_EQ(first, kOpMinus);
                        } else {
                            EXPECT_EQ(first, kOpDivide);
                        }
                    }
                    // The hand loses one card per number, whatever the stocks.
                    EXPECT_EQ(b.opponent.handCount, held - count);
                }
            }
        }
    }
}

}  // namespace
