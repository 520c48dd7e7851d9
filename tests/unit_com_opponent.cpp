// The computer's number rules, card gain and defence.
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

// Samples the computer opponent's random choices and checks how often each lands in which value
// range. expectRules and expectDrawsFollow take a callable and a list of Shares, each giving a
// fraction of the draws and the lowest and highest value those draws take. The number-rule tests
// call the pure functions directly. The fixture tests rebuild a ComBattle, set the player's result
// and points, run comDefend, and compare the stored operators, numbers, shown flags and damage
// with oneStep or the two-step formula. comDefend takes only the battle, so each defence test
// first sets the global selectedOpponent to the type under test.
TEST(ComNumberRules, RecoveryAboveAndPickStayInTheirRanges) {
    // A fixed seed makes each sampled run repeat its draws, so a failure can be reproduced.
    NUMCARD_SEED(101u);
    // Only the second recovery after 7 or 8 leaves that value out. After 7, the eight values 1..6
    // and 8..9 share the draws evenly, so six eighths land below and two eighths above. After 9
    // the range simply ends at 8. comNumberAbove(n) draws from n+1..9, and comReaderPick switches
    // from 6..9 to 1..5 between 25 and 26.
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
    // Each case gets a callable rather than a value, so the rule is drawn afresh for every sample.
    auto first = [](int type, int h, int result) {
        return [=] { return comFirstAttackNumber(type, h, result); };
    };
    // Type 4 reads the previous attack the way comReaderPick reads its argument, so 0 gives 6..9
    // and 30 gives 1..5. Types 5 and 6 mirror each other around the player's points: type 5 keeps
    // to 1..4 at 13 and type 6 at 12.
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
    // Type 1 after 7 repeats the second-recovery split. Type 3 after 5 always answers 0, as do
    // type 5 at 13 and type 6 at 12 after 5. The remaining even splits give the 1..5 and 4..9
    // ranges half the draws each.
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
    // Types 5 and 6 again swap between 4..9 and 0..4 at 13 and 12 points. In these cases the
    // operator follows only the attack's sign: a positive 1 draws divide three times in four,
    // while 0 and -8 draw plus three times in four.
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
    // The held counts run past both edges, -1 and 8. The gain chance is two thirds at 0 or below,
    // one third from 1 to 4, and zero from 5 up.
    const struct {
        int held;
        double gain;
    } cases[] = {{-1, 2.0 / 3}, {0, 2.0 / 3}, {1, 1.0 / 3}, {4, 1.0 / 3}, {5, 0}, {7, 0}, {8, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE("holding " + std::to_string(c.held));
        expectDrawsFollow(
            [&] {
                // handCount is set before every call, because a gain in the previous sample would
                // otherwise shift the starting count. The lambda returns the change, so 1 means a
                // card was gained and 0 means none.
                b.opponent.handCount = c.held;
                comMayGainCard(b);
                return b.opponent.handCount - c.held;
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
            // C++ integer division truncates toward zero, so -10 divided by 3 gives -3.
            return n == 0 ? v : v / n;
    }
}

TEST_F(ComOpponent, OrdinaryDefenceUsesItsTypeAndTheOperatorOdds) {
    NUMCARD_SEED(106u);
    // Positive attacks lean to divide, and zero or negative ones lean to plus, with the same odds
    // comDefenseOperator showed above.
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
            // Each sample starts from a default-built battle, so no operator, number or flag from
            // the previous defence carries over.
            ComBattle fresh{};
            b = fresh;
            b.rules.playerResult = c.v;
            b.rules.playerHp = c.h;
            b.rules.opponentHp = 40;  // outside 15..35: always defends
            // The two-step flag is set beforehand so the check below proves that an ordinary
            // defence clears it.
            b.mind.comDefenseTwoSteps = 1;
            comDefend(b);
            const int op = b.opponent.defenseOperators[0];
            const int n = b.opponent.defenseNumbers[0];
            // A sampled defence counts as wrong if it skipped, kept two steps, left the operator
            // or number hidden, or dealt damage other than one step of the drawn operator and
            // number. For example, against 10 with divide and 3 the damage must be 3.
            if (b.rules.opponentDefendedEmpty != 0 || b.mind.comDefenseTwoSteps != 0 ||
                b.opponent.defenseShown[0] != 1 || b.opponent.defenseShown[1] != 1 ||
                b.rules.damageToOpponent != oneStep(c.v, op, n)) {
                ++wrong;
            }
        };
        // Operator and number are sampled in two separate runs, and each draw runs a whole fresh
        // defence.
        expectDrawsFollow(
            [&] {
                defend();
                return b.opponent.defenseOperators[0];
            },
            c.positive ? std::vector<Share>(std::begin(towardsDivide), std::end(towardsDivide))
                       : std::vector<Share>(std::begin(towardsPlus), std::end(towardsPlus)));
        expectDrawsFollow(
            [&] {
                defend();
                return b.opponent.defenseNumbers[0];
            },
            {c.numbers});
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(ComOpponent, SkipsOnlyWhenTheHitLeavesItInTheSafeBand) {
    NUMCARD_SEED(107u);
    // P is the opponent's points before the hit. In these cases, types other than 4 skip a
    // positive attack smaller than P when P is 26..35, and a negative attack when P is 15..24. So
    // 30 points against 29 skips, but 25 against 10 does not. Type 4 counts 25 on both sides, and
    // 14 or 36 points never skip.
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
        b.rules.opponentHp = c.P;
        b.rules.playerResult = c.v;
        comDefend(b);
        EXPECT_EQ(b.rules.opponentDefendedEmpty, c.skips ? 1 : 0);
        // The defence is built and stored even when it is skipped. A skip only lets the raw attack
        // through as damage; otherwise the damage equals evaluating that stored defence, with two
        // steps when the flag says so.
        const int defended = evaluateComDefense(b, c.v, b.mind.comDefenseTwoSteps == 1);
        EXPECT_EQ(b.rules.damageToOpponent, c.skips ? c.v : defended);
        // The defence it would have made is still there to be announced.
        EXPECT_EQ(b.opponent.defenseShown[1], 1);
    }
}

TEST_F(ComOpponent, ReaderChoosesItsOperatorFromTheAttackAndThePlayer) {
    NUMCARD_SEED(108u);
    constexpr int kNone = -1;
    // In these cases, an attack of 5 is met with minus up to 25 points and no operator at 26. An
    // attack of 0 gets plus up to 25 and minus at 26. An attack of -5 gets no operator at 24 and
    // plus from 25.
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
        b.rules.playerResult = c.v;
        b.rules.playerHp = c.h;
        b.rules.opponentHp = 40;
        comDefend(b);
        // Without an operator the turn start's plus stays and is not shown.
        EXPECT_EQ(b.opponent.defenseOperators[0], c.op == kNone ? kOpPlus : c.op);
        EXPECT_EQ(b.opponent.defenseShown[0], c.op == kNone ? 0 : 1);
    }
}

TEST_F(ComOpponent, ReaderNumbersAndStepsFollowTheSizeOfTheAttack) {
    NUMCARD_SEED(109u);
    // Attacks of size 0..9 and 14..15 get one step with a number from 7..10. Sizes 10..13 get two
    // steps from 2..5, 16..24 from 3..6, 25..48 from 4..7, and 49 or more from 6..9. The attack's
    // sign makes no difference.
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
                b.rules.playerResult = c.v;
                b.rules.playerHp = 25;
                b.rules.opponentHp = 40;
                comDefend(b);
                const int v = c.v, op = b.opponent.defenseOperators[0];
                const int n1 = b.opponent.defenseNumbers[0], n2 = b.opponent.defenseNumbers[1];
                // A two-step defence adds or subtracts the product of both numbers, so 24 with
                // minus, 4 and 5 deals 24 - 20 = 4.
                const int expected = !c.twoSteps      ? oneStep(v, op, n1)
                                     : op == kOpMinus ? v - n1 * n2
                                                      : v + n1 * n2;
                // The second number must lie in the first's range, the second operator must be
                // times, and both later slots must be shown, even on a one-step defence.
                if (n2 < c.lo || n2 > c.hi || b.mind.comDefenseTwoSteps != (c.twoSteps ? 1 : 0) ||
                    b.opponent.defenseOperators[1] != kOpTimes || b.opponent.defenseShown[2] != 1 ||
                    b.opponent.defenseShown[3] != 1 || b.rules.damageToOpponent != expected) {
                    ++wrong;
                }
                return n1;
            },
            {{1, c.lo, c.hi}});
        EXPECT_EQ(wrong, 0);
    }
}

}  // namespace
