// The arithmetic of attacks and defences: precedence, truncation and the
// division-by-zero rules.
#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <vector>

#include "battle/arithmetic.h"
#include "battle/com_battle.h"
#include "battle/com_opponent.h"

namespace {

// An expression written the way a player reads it: numbers and card codes.
struct PlayerCase {
    const char* text;
    // Operands in reading order; they fill exprNumbers from slot 0, and their count becomes the
    // input step.
    std::vector<int> numbers;
    // Card operator codes between the operands, one fewer than the numbers; they fill
    // exprOperators from slot 0.
    std::vector<int> codes;
    int expected;
};

// Short aliases keep each table row on one line; these are card codes, while the computer's test
// below uses the kOp values.
constexpr int P = kCodePlus;
constexpr int M = kCodeMinus;
constexpr int T = kCodeTimes;
constexpr int D = kCodeDivide;

// Builds a battle whose attack expression is the case's slots and whose inputStep is the number
// count, e.g. {2, 3, 4} gives step 3; an empty case still gets step 1, so it reads the untouched
// first slot just as the single-number case {0} does.
ComBattle attackRecord(const PlayerCase& c) {
    ComBattle b{};
    for (std::size_t i = 0; i < c.numbers.size(); ++i) b.rules.exprNumbers[i] = c.numbers[i];
    for (std::size_t i = 0; i < c.codes.size(); ++i) b.rules.exprOperators[i] = c.codes[i];
    b.rules.inputStep = c.numbers.empty() ? 1 : static_cast<int>(c.numbers.size());
    return b;
}

TEST(Arithmetic, AttackFollowsPrecedenceTruncationAndTheZeroRules) {
    // Times and divide bind before plus and minus and run left to right, and quotients truncate
    // toward zero. A division by zero is skipped and keeps its left side, except that a lone
    // two-number division by zero gives 0. Traced: 9 - 8 / 3 x 2 is 9 - (2 x 2) = 5, and 2 x 3 / 0
    // x 4 drops the / 0 to give 24.
    const PlayerCase cases[] = {
        {"no card", {}, {}, 0},
        {"confirmed empty, slot 1 holds 0", {0}, {}, 0},
        {"one number", {7}, {}, 7},
        {"2 + 3", {2, 3}, {P}, 5},
        {"2 - 9", {2, 9}, {M}, -7},
        {"9 x 9", {9, 9}, {T}, 81},
        {"7 / 2", {7, 2}, {D}, 3},
        {"two-number 5 / 0 is 0", {5, 0}, {D}, 0},
        {"0 / 5", {0, 5}, {D}, 0},
        {"2 + 3 x 4", {2, 3, 4}, {P, T}, 14},
        {"2 x 3 + 4", {2, 3, 4}, {T, P}, 10},
        {"2 x 3 x 4", {2, 3, 4}, {T, T}, 24},
        {"8 / 2 / 2", {8, 2, 2}, {D, D}, 2},
        {"9 - 9 - 9", {9, 9, 9}, {M, M}, -9},
        {"3 - 3 + 5", {3, 3, 5}, {M, P}, 5},
        {"1 + 2 + 3 + 4 + 5", {1, 2, 3, 4, 5}, {P, P, P, P}, 15},
        {"three-number 5 / 0 + 2 skips the division", {5, 0, 2}, {D, P}, 7},
        {"2 + 5 / 0 keeps the 5", {2, 5, 0}, {P, D}, 7},
        {"6 / 4 x 2 goes left to right", {6, 4, 2}, {D, T}, 2},
        {"2 x 3 / 0 x 4 skips only the division", {2, 3, 0, 4}, {T, D, T}, 24},
        {"9 - 8 / 3 x 2", {9, 8, 3, 2}, {M, D, T}, 5},
        {"1 - 7 / 2 truncates the quotient", {1, 7, 2}, {M, D}, -2},
        {"0 x 9 + 0 - 9 / 9", {0, 9, 0, 9, 9}, {T, P, M, D}, -1},
        {"9 x 9 x 9 x 9 x 9", {9, 9, 9, 9, 9}, {T, T, T, T}, 59049},
        {"1 - 9 x 9 x 9 x 9", {1, 9, 9, 9, 9}, {M, T, T, T}, -6560},
    };
    for (const PlayerCase& c : cases) {
        // Names the row in any failure, since the loop otherwise reports only the two values.
        SCOPED_TRACE(c.text);
        ComBattle b = attackRecord(c);
        EXPECT_EQ(evaluateAttack(b), c.expected);
    }
}

TEST(Arithmetic, AttackNeverReadsPastItsSlots) {
    // A stale step count or a broken slot stops the expression instead of reading on.
    ComBattle b = attackRecord({"", {4, 5}, {T}, 0});
    // A step count far beyond the two filled numbers still gives 4 x 5 = 20, so evaluation stops
    // at the expression's end.
    b.rules.inputStep = 40;
    EXPECT_EQ(evaluateAttack(b), 20);
    // A negative step count gives 0, as with no card.
    b.rules.inputStep = -3;
    EXPECT_EQ(evaluateAttack(b), 0);
    // Operator code 17 is no card code, so the expression stops before it and leaves 4 + 5 = 9,
    // ignoring the 6.
    b = attackRecord({"", {4, 5, 6}, {P, 17}, 0});
    EXPECT_EQ(evaluateAttack(b), 9);
}

struct DefenseCase {
    const char* text;
    // The computer's attack value that the defence begins from.
    int incoming;
    // Set when the player confirmed without cards; the result is then the incoming value whatever
    // the slots hold.
    bool empty;
    // Each defence step is an operator then a number, so operator i is applied before number i.
    std::vector<int> codes;
    std::vector<int> numbers;
    int expected;
};

TEST(Arithmetic, DefenseStartsFromTheIncomingValue) {
    // Each row applies its steps to the incoming value with the attack's precedence. For example,
    // 20 + 1 - 2 x 3 / 1 is 20 + 1 - 6 = 15. In 20 x 0 / 0 - 3 + 1 the / 0 is skipped, leaving 0 -
    // 3 + 1 = -2.
    const DefenseCase cases[] = {
        {"empty defence against 13", 13, true, {}, {}, 13},
        {"empty flag wins over stale slots", 13, true, {T}, {9}, 13},
        {"/ 0 against 20", 20, false, {D}, {0}, 20},
        {"- 4 x 2 against 20", 20, false, {M, T}, {4, 2}, 12},
        {"/ 2 against -7", -7, false, {D}, {2}, -3},
        {"/ 2 against 7", 7, false, {D}, {2}, 3},
        {"+ 1 - 2 x 3 / 1 against 20", 20, false, {P, M, T, D}, {1, 2, 3, 1}, 15},
        {"x 0 / 0 - 3 + 1 against 20", 20, false, {T, D, M, P}, {0, 0, 3, 1}, -2},
        {"- 9 x 9 against 0", 0, false, {M, T}, {9, 9}, -81},
        {"x 9 x 9 x 9 x 9 against 59049", 59049, false, {T, T, T, T}, {9, 9, 9, 9}, 387420489},
        {"/ 9 / 9 / 9 / 9 against -59049", -59049, false, {D, D, D, D}, {9, 9, 9, 9}, -9},
    };
    for (const DefenseCase& c : cases) {
        SCOPED_TRACE(c.text);
        ComBattle b{};
        b.opponent.attackResult = c.incoming;
        b.rules.playerDefendedEmpty = c.empty ? 1 : 0;
        // How many steps to apply; the stale-slots row sets one step yet still expects the bare 13
        // because its empty flag is set.
        b.rules.exprNumberCount = static_cast<int>(c.numbers.size());
        for (std::size_t i = 0; i < c.codes.size(); ++i) b.rules.exprOperators[i] = c.codes[i];
        for (std::size_t i = 0; i < c.numbers.size(); ++i) b.rules.exprNumbers[i] = c.numbers[i];
        EXPECT_EQ(evaluateDefense(b), c.expected);
    }
}

TEST(Arithmetic, ComputerExpressionsUseTheSameRules) {
    ComBattle b{};
    // Type 3's typical attack: 3 + 0 x 0.
    b.mind.comExprNumberCount = 3;
    // The comma operator chains the three assignments into one statement.
    b.opponent.attackNumbers[0] = 3, b.opponent.attackNumbers[1] = 0,
    b.opponent.attackNumbers[2] = 0;
    b.opponent.attackOperators[0] = kOpPlus, b.opponent.attackOperators[1] = kOpTimes;
    EXPECT_EQ(evaluateComAttack(b), 3);
    // 3 / 0 - 0: the division by zero is skipped, so 3 survives.
    b.opponent.attackOperators[0] = kOpDivide,
    b.opponent.attackOperators[1] = kOpMinus;  // 3 / 0 - 0
    EXPECT_EQ(evaluateComAttack(b), 3);
    b.opponent.attackNumbers[0] = 2, b.opponent.attackNumbers[1] = 7,
    b.opponent.attackNumbers[2] = 3;
    // 2 - 7 x 3 with precedence is 2 - 21 = -19.
    b.opponent.attackOperators[0] = kOpMinus, b.opponent.attackOperators[1] = kOpTimes;
    EXPECT_EQ(evaluateComAttack(b), -19);
    // The number count alone limits the expression: with one number only the 2 is read, and with
    // none the result is 0.
    b.mind.comExprNumberCount = 1;
    EXPECT_EQ(evaluateComAttack(b), 2);
    b.mind.comExprNumberCount = 0;
    EXPECT_EQ(evaluateComAttack(b), 0);

    b.opponent.defenseNumbers[0] = 4, b.opponent.defenseNumbers[1] = 6;
    b.opponent.defenseOperators[0] = kOpPlus, b.opponent.defenseOperators[1] = kOpTimes;
    // The third argument picks both defence steps (true) or only the first (false).
    EXPECT_EQ(evaluateComDefense(b, 30, true), 54);     // 30 + 4 x 6
    EXPECT_EQ(evaluateComDefense(b, -30, false), -26);  // one step: -30 + 4
    b.opponent.defenseOperators[0] = kOpMinus;
    // 30 - 4 x 6 = 6, since the multiplication binds first.
    EXPECT_EQ(evaluateComDefense(b, 30, true), 6);  // 30 - 4 x 6
    b.opponent.defenseOperators[0] = kOpDivide;
    b.opponent.defenseNumbers[0] = 0;
    // Dividing 20 by 0 is skipped, so the incoming value stands.
    EXPECT_EQ(evaluateComDefense(b, 20, false), 20);
    b.opponent.defenseNumbers[0] = 2;
    // -7 / 2 truncates toward zero to -3, not -4.
    EXPECT_EQ(evaluateComDefense(b, -7, false), -3);
}

TEST(Arithmetic, ResultsStayInsideInt32) {
    // Results saturate at the int32 limits instead of wrapping: INT_MAX x 9 x 9 stays INT_MAX.
    const std::int32_t big[3] = {INT_MAX, 9, 9};
    const std::int32_t times[2] = {kOpTimes, kOpTimes};
    EXPECT_EQ(evaluateTerms(big, times, 3), INT_MAX);
    const std::int32_t low[2] = {INT_MIN, -1};
    const std::int32_t divide[1] = {kOpDivide};
    // INT_MIN / -1, whose true value exceeds int32, also saturates to INT_MAX.
    EXPECT_EQ(evaluateTerms(low, divide, 2), INT_MAX);
    // INT_MIN - 1 stays at INT_MIN.
    EXPECT_EQ(applyOperator(INT_MIN, kOpMinus, 1), INT_MIN);
    // An unknown operator code, 7 here, leaves the left value unchanged.
    EXPECT_EQ(applyOperator(5, 7, 3), 5);
}

}  // namespace
