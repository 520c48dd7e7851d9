// The expression lines of the battle screen: the player's attack and defence
// lines with their column tables, the glyphs, the used-card markers and the
// computer's line, on the headless kit.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "battle/com_battle.h"
#include "battle/com_opponent.h"
#include "battle/effect_strips.h"
#include "battle_view/com_battle_view.h"
#include "core/asset_manifest.h"
#include "core/game_globals.h"
#include "core/input.h"
#include "kit/headless/headless.h"
#include "tests/battle_screen_fixture.h"
#include "tests/test_support.h"

namespace {

// Adds nothing to BattleScreenTest and only groups these tests under their own name, so b, place,
// frame, row, withPath, textAt and fresh come from that fixture.
class BattleLinesTest : public BattleScreenTest {};

// ---- the player's lines --------------------------------------------------------------------

TEST_F(BattleLinesTest, AttackLineColumnsAtEveryStep) {
    // One number per expression slot; at inputStep n only the first n numbers appear on the line,
    // although all five slots are placed every time.
    const int numbers[5] = {7, 8, 9, 6, 3};
    // codes[k] and glyphs[k] pair up by index: the operator code stored in slot k must come out as
    // glyphs[k] on the line.
    const int codes[4] = {kCodePlus, kCodeTimes, kCodeMinus, kCodeDivide};
    const char* glyphs[4] = {"＋", "×", "－", "÷"};
    // From three numbers up each operator stands a quarter size (10) left of
    // its column, midway between its two digits.
    const std::vector<std::vector<int>> columns = {
        {200},
        {100, 200, 300},
        {50, 90, 150, 190, 250},
        {50, 80, 130, 160, 210, 240, 290},
        {35, 60, 105, 130, 175, 200, 245, 270, 315},
    };
    // At step n the attack line holds n numbers and n - 1 operators, so 2n - 1 cells come before
    // "＝"; step 3, for example, gives 50, 90, 150, 190 and 250.
    for (int step = 1; step <= 5; ++step) {
        SCOPED_TRACE("inputStep " + std::to_string(step));
        // Each step starts from fresh() and sets its own state, unlike the defence test below,
        // which reuses one state across its steps.
        fresh();
        // With the attack evaluated and being defended, the 42 shows both after "＝" at 500 on the
        // lower row and as the opening value at 100 on the upper row.
        b.rules.battlePhase = PhaseOpponentDefends;  // evaluated, and being defended
        b.rules.playerResult = b.rules.attackValue = 42;
        b.rules.inputStep = step;
        // All five slots are filled at every step; the expected row and the marker count check
        // that inputStep alone decides how many are drawn.
        for (int k = 1; k <= 5; ++k) place(k, numbers[k - 1]);
        for (int k = 0; k < 4; ++k) b.rules.exprOperators[k] = codes[k];
        const auto draws = frame();
        std::vector<Cell> want;
        // Even i is a number and odd i an operator, both read at i / 2. At step 2, i = 0 gives "7"
        // at 100, i = 1 gives "＋" at 200 and i = 2 gives "8" at 300.
        for (int i = 0; i < 2 * step - 1; ++i) {
            want.emplace_back(columns[step - 1][i],
                              i % 2 == 0 ? std::to_string(numbers[i / 2]) : glyphs[i / 2]);
        }
        // No operator (40 wide at size 40) touches the digit (20 wide) on either side.
        for (int i = 1; i < 2 * step - 1; i += 2) {
            // At step 5 the first operator sits at 60: it clears the digit at 35 because 60 > 35 +
            // 20 = 55, and it ends before the next digit because 60 + 40 = 100 < 105.
            EXPECT_GT(columns[step - 1][i], columns[step - 1][i - 1] + 20) << "operator " << i;
            EXPECT_LT(columns[step - 1][i] + 40, columns[step - 1][i + 1]) << "operator " << i;
        }
        want.emplace_back(400, "＝");
        want.emplace_back(500, "42");
        // The expected cells are sorted before comparing, so the order in which they were appended
        // does not matter.
        std::sort(want.begin(), want.end());
        // Row 280 is the player's lower line and row 150 the upper line that faces it.
        EXPECT_EQ(row(draws, 280), want);
        // While the computer defends, the upper row shows only the incoming 42 at 100 and its "＝";
        // no defence part has been set to show.
        EXPECT_EQ(row(draws, 150), (std::vector<Cell>{{100, "42"}, {400, "＝"}}));
        // One marker per placed slot of the row, over the hand card it came from.
        const auto markers = withPath(draws, assets::kUsedCard);
        // There is one marker per slot in use, so step n gives n markers no matter how many slots
        // hold a card.
        ASSERT_EQ(markers.size(), static_cast<size_t>(step));
        for (int k = 0; k < step; ++k) {
            // Marker k stands over hand slot k at the hand row's y of 515, so the card placed in
            // expression slot k + 1 comes from hand slot k.
            EXPECT_EQ(markers[k].x, b.layout.playerHandSlots[k].x);
            EXPECT_EQ(markers[k].y, 515);
            EXPECT_TRUE(markers[k].transparent);
            // Full scale here; the hovered case, where the marker follows the card's pulse, is
            // checked in MarkerOverTheHoveredCardPulsesWithIt.
            EXPECT_DOUBLE_EQ(markers[k].scale, 1.0);
        }
    }
}

// The defence line at step n shows n - 1 operator and number pairs, each operator first, after the
// value it defends against; step 1 shows nothing before "＝".
TEST_F(BattleLinesTest, DefenseLineColumnsAtEveryStep) {
    // Only four numbers, since a defence adds at most four pairs after the incoming value.
    const int numbers[4] = {4, 5, 6, 2};
    const int codes[4] = {kCodeDivide, kCodeMinus, kCodePlus, kCodeTimes};
    const char* glyphs[4] = {"÷", "－", "＋", "×"};
    // The first operator follows the incoming value, which may be wide, and
    // keeps its column; the later ones stand midway between two digits.
    const std::vector<std::vector<int>> columns = {
        {},
        {200, 300},
        {100, 150, 190, 250},
        {90, 130, 160, 210, 240, 290},
        {70, 105, 130, 175, 200, 245, 270, 315},
    };
    // In the computer's turn the player's lower row is a defence. The state carries over between
    // steps here because fresh() is not called.
    b.rules.playerTurn = 0;
    // No "42" appears in any expected row, so a leftover attackValue is not drawn in the
    // computer's turn.
    b.rules.attackValue = 42;  // left over; the attack line is not drawn in this turn
    for (int step = 1; step <= 5; ++step) {
        SCOPED_TRACE("inputStep " + std::to_string(step));
        b.rules.inputStep = step;
        for (int k = 1; k <= 4; ++k) place(k, numbers[k - 1]);
        for (int k = 0; k < 4; ++k) b.rules.exprOperators[k] = codes[k];
        const auto draws = frame();
        std::vector<Cell> want;
        // Even i is an operator and odd i a number, both read at i / 2; step 2 gives "÷" at 200
        // and "4" at 300.
        for (int i = 0; i < 2 * (step - 1); ++i) {
            want.emplace_back(columns[step - 1][i],
                              i % 2 == 0 ? glyphs[i / 2] : std::to_string(numbers[i / 2]));
        }
        want.emplace_back(400, "＝");
        std::sort(want.begin(), want.end());
        EXPECT_EQ(row(draws, 280), want);
        // No computer attack is set up, so the upper row holds only its "＝".
        EXPECT_EQ(row(draws, 150), (std::vector<Cell>{{400, "＝"}}));
    }
}

// Each operator glyph is checked on two lines: the player's line, which stores operator codes, and
// the computer's line, which stores operator indices; both must give the same text and colour.
TEST_F(BattleLinesTest, OperatorGlyphsHaveTheirColoursOnBothLines) {
    struct Case {
        int code;
        const char* text;
        kit::Colour colour;
        // The computer's operator index for the same glyph: plus 0, times 1, minus 2 and divide 3,
        // as the table below gives.
        int index;
    };
    const Case cases[] = {
        {kCodePlus, "＋", kit::colour(0, 255, 255), 0},
        {kCodeMinus, "－", kit::colour(255, 255, 0), 2},
        {kCodeTimes, "×", kit::colour(255, 0, 0), 1},
        {kCodeDivide, "÷", kit::colour(0, 255, 0), 3},
    };
    // The cases share one state. Each case ends by setting playerTurn back to 1, so the next case
    // starts in the player's turn again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Two numbers put the player's operator in the middle column, at 200 on row 280.
        b.rules.inputStep = 2;
        place(1, 1);
        b.rules.exprOperators[0] = c.code;
        auto draws = frame();
        const Draw* glyph = textAt(draws, 200, 280);
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph->text, c.text);
        EXPECT_EQ(glyph->colour, c.colour);

        // The computer's operators are operator indices already.
        b.rules.playerTurn = 0;
        // Two computer numbers and -1 for the rest: with two numbers its single operator also
        // lands at 200, on row 150.
        b.opponent.attackNumbers[0] = 1;
        b.opponent.attackNumbers[1] = 2;
        b.opponent.attackNumbers[2] = -1;
        b.opponent.attackNumbers[3] = -1;
        b.opponent.attackNumbers[4] = -1;
        b.opponent.attackOperators[0] = c.index;
        // Only part 1, the operator between the two numbers, is flagged as shown, which is all
        // this check needs.
        b.opponent.attackShown[1] = 1;
        draws = frame();
        glyph = textAt(draws, 200, 150);
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph->text, c.text);
        EXPECT_EQ(glyph->colour, c.colour);
        // Restores the player's turn for the next case's first check.
        b.rules.playerTurn = 1;
    }
}

// A slot counts as holding a card only when its position is set; each case gives a position, a
// filled flag and whether the number and the marker should be drawn.
TEST_F(BattleLinesTest, SlotWithoutACardPositionShowsNeitherNumberNorMarker) {
    struct Case {
        ScreenPoint pos;
        // Written into the second field of exprSlotCards[0]; a 0 here suppresses only the marker.
        std::uint8_t filled;
        bool number, marker;
    };
    // If either coordinate is 0, neither the number nor the marker is drawn. A full position with
    // filled 0 keeps the number and drops the marker.
    const Case cases[] = {
        {{60, 515}, 1, true, true}, {{0, 515}, 1, false, false}, {{60, 0}, 1, false, false},
        {{0, 0}, 1, false, false},  {{60, 515}, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pos.x) + "," + std::to_string(c.pos.y) + " filled " +
                     std::to_string(c.filled));
        b.rules.exprNumbers[0] = 7;
        b.rules.exprCardPos[0] = c.pos;
        b.rules.exprSlotCards[0] = {0, c.filled};
        b.rules.battlePhase = PhaseAnnounceAttack;
        b.rules.playerResult = b.rules.attackValue = 7;
        const auto draws = frame();
        // The result after "＝" at 500 appears or vanishes together with the slot's number at 200.
        EXPECT_EQ(textAt(draws, 200, 280) != nullptr, c.number);
        EXPECT_EQ(textAt(draws, 500, 280) != nullptr, c.number);
        EXPECT_EQ(withPath(draws, assets::kUsedCard).size(), c.marker ? 1u : 0u);
    }
}

TEST_F(BattleLinesTest, EmptyOperatorSlotLeavesItsColumnEmpty) {
    b.rules.inputStep = 3;
    place(1, 1);
    place(2, 2);
    place(3, 3);
    // -1 in the first operator slot leaves column 90 empty, while the other cells keep their
    // three-number columns.
    b.rules.exprOperators[0] = -1;
    b.rules.exprOperators[1] = kCodeTimes;
    b.rules.battlePhase = PhaseAnnounceAttack;
    b.rules.playerResult = b.rules.attackValue = 5;
    auto draws = frame();
    EXPECT_EQ(row(draws, 280),
              (std::vector<Cell>{
                  {50, "1"}, {150, "2"}, {190, "×"}, {250, "3"}, {400, "＝"}, {500, "5"}}));

    // A code that is no operator draws nothing either, on the defence line too.
    b.rules.playerTurn = 0;
    // A code outside the operator codes is dropped in the same way. On the step-3 defence line the
    // empty column is 100, while "1", "×" and "2" sit at 150, 190 and 250, and the attack's 5 is
    // gone.
    b.rules.exprOperators[0] = 94;
    draws = frame();
    EXPECT_EQ(row(draws, 280),
              (std::vector<Cell>{{150, "1"}, {190, "×"}, {250, "2"}, {400, "＝"}}));
}

// Attack numbers and results are drawn only in the player's turn; the single exception is a 0 that
// stands for an attack confirmed without a card.
TEST_F(BattleLinesTest, AttackTextsOnlyInThePlayersTurnExceptTheZeroOfAnEmptyAttack) {
    struct Case {
        std::uint8_t playerTurn;
        bool withCard;
        std::vector<Cell> lower, upper;
    };
    // In the player's turn the 9 appears both at 500 below and at 100 above. In the computer's
    // turn only the cardless "0" survives, and the 9 does not.
    const Case cases[] = {
        {1, true, {{200, "7"}, {400, "＝"}, {500, "9"}}, {{100, "9"}, {400, "＝"}}},
        {0, true, {{400, "＝"}}, {{400, "＝"}}},
        // Confirmed without a card: slot 1 holds 0 and no position.
        {1, false, {{200, "0"}, {400, "＝"}, {500, "9"}}, {{100, "9"}, {400, "＝"}}},
        // In the opponent's turn its value is no longer the player's.
        {0, false, {{200, "0"}, {400, "＝"}}, {{400, "＝"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("playerTurn " + std::to_string(c.playerTurn) +
                     (c.withCard ? " card" : " no card"));
        // Each case starts from fresh() and sets up only what it needs.
        fresh();
        b.rules.playerTurn = c.playerTurn;
        b.rules.battlePhase = PhaseOpponentDefends;
        b.rules.playerResult = b.rules.attackValue = 9;
        b.rules.inputStep = 1;
        if (c.withCard) {
            place(1, 7);
        } else {
            // A cardless confirmation leaves 0 in slot 1 with no position and an empty slot
            // record.
            b.rules.exprNumbers[0] = 0;
            b.rules.exprCardPos[0] = {};
            b.rules.exprSlotCards[0] = {};
        }
        const auto draws = frame();
        EXPECT_EQ(row(draws, 280), c.lower);
        EXPECT_EQ(row(draws, 150), c.upper);
        // Markers stay whoever's turn it is.
        EXPECT_EQ(withPath(draws, assets::kUsedCard).size(), c.withCard ? 1u : 0u);
    }
    // An empty slot 1 (-1) is not the zero attack.
    b.rules.exprNumbers[0] = -1;
    // Builds on the last case's state, in the computer's turn with no card: -1 in slot 1, unlike
    // 0, draws no number at all.
    b.rules.exprCardPos[0] = {};
    EXPECT_EQ(row(frame(), 280), (std::vector<Cell>{{400, "＝"}}));
}

// A value after "＝" is drawn only once it exists, and the value a defence
// starts from only while that defence runs. Each row: the turn, the phase,
// whether the attack is a healing, and the values drawn on both lines.
TEST_F(BattleLinesTest, ValuesAppearOnlyOnceTheyExist) {
    // Each case names the state, then gives the turn, the phase, the healing flag and the expected
    // lower and upper rows.
    struct Case {
        const char* what;
        std::uint8_t playerTurn;
        BattlePhase phase;
        bool healing;
        std::vector<Cell> lower, upper;
    };
    // The player's "8 × 3" (24) meets a one-step defence "－ 4" (20); the
    // opponent's "5 ＋ 6" (11) meets the player's defence "÷ 2" (5).
    const std::vector<Cell> playerLine = {{100, "8"}, {200, "×"}, {300, "3"}, {400, "＝"}};
    // The computer's defence of minus 4 sits in the two-number columns after the incoming value,
    // which is added per case at 100.
    const std::vector<Cell> defence = {{200, "－"}, {300, "4"}, {400, "＝"}};
    // In the computer's turn both rows carry "＝" twice at column 400, so these lists hold it
    // twice.
    const std::vector<Cell> opponentLine = {
        {100, "5"}, {200, "＋"}, {300, "6"}, {400, "＝"}, {400, "＝"}};
    const std::vector<Cell> playerDefence = {{200, "÷"}, {300, "2"}, {400, "＝"}, {400, "＝"}};
    // Appends cells to a base row and re-sorts it. For example, with(playerLine, {{500, "24"}})
    // adds the result after "＝".
    auto with = [](std::vector<Cell> cells, std::initializer_list<Cell> more) {
        cells.insert(cells.end(), more);
        std::sort(cells.begin(), cells.end());
        return cells;
    };
    const Case cases[] = {
        {"building", 1, PhaseAttackInput, false, playerLine, {{400, "＝"}}},
        {"paying a draw", 1, PhaseDrawMode, false, playerLine, {{400, "＝"}}},
        {"confirmed", 1, PhaseEvaluateAttack, false, playerLine, {{400, "＝"}}},
        {"announced",
         1,
         PhaseAnnounceAttack,
         false,
         with(playerLine, {{500, "24"}}),
         {{400, "＝"}}},
        {"defending", 1, PhaseOpponentDefends, false, with(playerLine, {{500, "24"}}),
         with(defence, {{100, "24"}})},
        {"defended", 1, PhaseAnnounceOpponentDefense, false, with(playerLine, {{500, "24"}}),
         with(defence, {{100, "24"}, {500, "20"}})},
        {"hit", 1, PhaseApplyAttack, false, with(playerLine, {{500, "24"}}),
         with(defence, {{100, "24"}, {500, "20"}})},
        {"healing", 1, PhaseApplyAttack, true, with(playerLine, {{500, "24"}}), {{400, "＝"}}},
        {"opponent building", 0, PhaseOpponentAttacks, false, playerDefence, opponentLine},
        {"opponent announced", 0, PhaseAnnounceOpponentAttack, false, playerDefence,
         with(opponentLine, {{500, "11"}})},
        {"defence input", 0, PhaseDefenseInput, false, with(playerDefence, {{100, "11"}}),
         with(opponentLine, {{500, "11"}})},
        {"defence draw", 0, PhaseDrawMode, false, with(playerDefence, {{100, "11"}}),
         with(opponentLine, {{500, "11"}})},
        {"defence confirmed", 0, PhaseEvaluateDefense, false, with(playerDefence, {{100, "11"}}),
         with(opponentLine, {{500, "11"}})},
        {"defence evaluated", 0, PhaseAnnounceDefense, false,
         with(playerDefence, {{100, "11"}, {500, "5"}}), with(opponentLine, {{500, "11"}})},
        {"opponent hit", 0, PhaseApplyOpponentAttack, false,
         with(playerDefence, {{100, "11"}, {500, "5"}}), with(opponentLine, {{500, "11"}})},
        {"turn end", 0, PhaseEndOpponentTurn, false, with(playerDefence, {{100, "11"}, {500, "5"}}),
         with(opponentLine, {{500, "11"}})},
        {"opponent healing",
         0,
         PhaseApplyOpponentAttack,
         true,
         {{400, "＝"}, {400, "＝"}},
         with(opponentLine, {{500, "11"}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        b.rules.playerTurn = c.playerTurn;
        b.rules.battlePhase = c.phase;
        if (c.playerTurn == 1) {
            // With recoverMode set, the "healing" case shows no computer defence at all, even in
            // PhaseApplyAttack.
            b.rules.recoverMode = c.healing ? 1 : 0;
            b.rules.inputStep = 2;
            place(1, 8);
            place(2, 3);
            b.rules.exprOperators[0] = kCodeTimes;
            b.rules.playerResult = 24;
            // As in the game: attackValue is copied from it once the announcement is over.
            b.rules.attackValue = c.phase > PhaseAnnounceAttack ? 24 : 0;
            b.opponent.defenseOperators[0] = kOpMinus;
            b.opponent.defenseNumbers[0] = 4;
            // The defence is flagged as shown only from PhaseOpponentDefends to PhaseApplyAttack,
            // again by enum order, and never for a healing.
            if (!c.healing && c.phase >= PhaseOpponentDefends && c.phase <= PhaseApplyAttack) {
                b.opponent.defenseShown[0] = b.opponent.defenseShown[1] = 1;
            }
            // 24 - 4 = 20 is drawn after the defence's "＝" only from PhaseAnnounceOpponentDefense
            // on.
            b.rules.damageToOpponent = 20;
        } else {
            b.rules.opponentRecovering = c.healing ? 1 : 0;
            // -1 marks an unused number, so only 5 and 6 remain.
            std::fill(std::begin(b.opponent.attackNumbers), std::end(b.opponent.attackNumbers), -1);
            b.opponent.attackNumbers[0] = 5;
            b.opponent.attackNumbers[1] = 6;
            b.opponent.attackOperators[0] = kOpPlus;
            // Parts 0 to 2, that is 5, ＋ and 6, are revealed.
            std::fill_n(b.opponent.attackShown, 3, std::uint8_t{1});
            // The 11 shows at 500 above from PhaseAnnounceOpponentAttack on, and opens the
            // player's defence at 100 from PhaseDefenseInput on.
            b.opponent.shownResult = 11;
            // A healing gets no defence, so the lower row keeps only its two "＝".
            if (!c.healing) {
                b.rules.inputStep = 2;
                b.rules.exprOperators[0] = kCodeDivide;
                place(1, 2);
            }
            // 11 ÷ 2 truncates to 5; it is drawn only from PhaseAnnounceDefense on.
            b.rules.damageToPlayerShown = 5;
        }
        const auto draws = frame();
        EXPECT_EQ(row(draws, 280), c.lower);
        EXPECT_EQ(row(draws, 150), c.upper);
    }
}

// The opponent attacked with no card: its attack is 0, said as "ゼロ", and the
// player's defence works from it, so both lines read from 0: "0 ＝ 0" above,
// "0 － 3 ＝ －3" below once the defence is evaluated.
TEST_F(BattleLinesTest, ADefenceAgainstNoAttackStartsFromAZero) {
    struct Case {
        const char* what;
        BattlePhase phase;
        std::vector<Cell> lower, upper;
    };
    // Although every attack number is -1, the upper row shows a 0 in the one-number column at 200
    // and another 0 after "＝".
    const std::vector<Cell> upper = {{200, "0"}, {400, "＝"}, {400, "＝"}, {500, "0"}};
    const Case cases[] = {
        {"announced", PhaseAnnounceOpponentAttack, {{400, "＝"}, {400, "＝"}}, upper},
        {"defence input",
         PhaseDefenseInput,
         {{100, "0"}, {200, "－"}, {300, "3"}, {400, "＝"}, {400, "＝"}},
         upper},
        {"defence evaluated",
         PhaseAnnounceDefense,
         {{100, "0"}, {200, "－"}, {300, "3"}, {400, "＝"}, {400, "＝"}, {500, "-3"}},
         upper},
        {"points applied",
         PhaseApplyOpponentAttack,
         {{100, "0"}, {200, "－"}, {300, "3"}, {400, "＝"}, {400, "＝"}, {500, "-3"}},
         upper},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        b.rules.playerTurn = 0;
        b.rules.battlePhase = c.phase;
        // All -1: the computer attacked with no card.
        std::fill(std::begin(b.opponent.attackNumbers), std::end(b.opponent.attackNumbers), -1);
        b.opponent.attackResult = 0;
        b.opponent.shownResult = 0;
        // The defence of minus 3 exists only from PhaseDefenseInput on, by enum order.
        if (c.phase >= PhaseDefenseInput) {
            b.rules.inputStep = 2;
            b.rules.exprOperators[0] = kCodeMinus;
            b.rules.defenseOperatorCount = 1;
            place(1, 3);
        }
        // The result is drawn as "-3" with an ASCII minus, while the operator glyph is the
        // full-width "－".
        b.rules.damageToPlayer = -3;
        b.rules.damageToPlayerShown = -3;
        const auto draws = frame();
        EXPECT_EQ(row(draws, 280), c.lower);
        EXPECT_EQ(row(draws, 150), c.upper);
    }
}

TEST_F(BattleLinesTest, MarkerOverTheHoveredCardPulsesWithIt) {
    b.rules.inputStep = 2;
    place(1, 1);
    // The pointer sits on the first hand card, the one the marker belongs to.
    input.mouseX = 60;
    input.mouseY = 515;
    // Only the second frame after the pointer moves is checked, against whatever handCardScale[0]
    // is at that point.
    frame();
    auto draws = frame();
    auto markers = withPath(draws, assets::kUsedCard);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_DOUBLE_EQ(markers[0].scale, static_cast<double>(b.anims.handCardScale[0]));
    // The hovered card's scale has moved off 1.0, so the marker's scale has moved with it.
    EXPECT_NE(markers[0].scale, 1.0);

    // At x 170 the pointer leaves the first card for the next, so the marker returns to 1.0.
    input.mouseX = 170;  // the next card pulses; the marker's card does not
    draws = frame();
    markers = withPath(draws, assets::kUsedCard);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_DOUBLE_EQ(markers[0].scale, 1.0);
}

// ---- the computer's line -------------------------------------------------------------------

TEST_F(BattleLinesTest, ComputerDefenceAppearsPartByPart) {
    struct Case {
        std::uint8_t twoSteps;
        // Reveal flags for the four parts, in order: first operator, first number, second
        // operator, second number.
        std::uint8_t shown[4];
        std::vector<Cell> upper;
    };
    // Operators: divide, then minus. Numbers 4 and 2. Damage 11.
    const Case cases[] = {
        {0, {0, 0, 0, 0}, {{400, "＝"}}},
        {0, {1, 0, 0, 0}, {{200, "÷"}, {400, "＝"}}},
        {0, {1, 1, 0, 0}, {{200, "÷"}, {300, "4"}, {400, "＝"}, {500, "11"}}},
        {0, {1, 1, 1, 1}, {{200, "÷"}, {300, "4"}, {400, "＝"}, {500, "11"}}},
        {1, {1, 1, 0, 0}, {{150, "÷"}, {200, "4"}, {400, "＝"}}},
        {1,
         {1, 1, 1, 1},
         {{150, "÷"}, {200, "4"}, {250, "－"}, {300, "2"}, {400, "＝"}, {500, "11"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("two steps " + std::to_string(c.twoSteps));
        // Chooses between the one-step and two-step layouts of the computer's defence.
        b.mind.comDefenseTwoSteps = c.twoSteps;
        // inputStep 0 keeps the attack line out of row 150.
        b.rules.inputStep = 0;  // keep the attack line out of the row
        b.opponent.defenseOperators[0] = kOpDivide;
        b.opponent.defenseOperators[1] = kOpMinus;
        b.opponent.defenseNumbers[0] = 4;
        b.opponent.defenseNumbers[1] = 2;
        b.rules.damageToOpponent = 11;
        b.rules.battlePhase = PhaseAnnounceOpponentDefense;
        std::copy(std::begin(c.shown), std::end(c.shown), b.opponent.defenseShown);
        EXPECT_EQ(row(frame(), 150), c.upper);
    }
}

TEST_F(BattleLinesTest, ComputerAttackLayoutFollowsItsHighestNumberAndItsFlags) {
    struct Case {
        int numbers[4];
        // A value of -1 reveals nothing.
        int lastFlag;  // parts 0..lastFlag shown
        int inputStep;
        std::vector<Cell> upper, lower;
    };
    // The computer's columns match the player's attack table for the same count of numbers. The
    // lower row opens with 17 at 100, 100, 50 or 35 according to inputStep.
    const Case cases[] = {
        {{5, -1, -1, -1},
         0,
         1,
         {{200, "5"}, {400, "＝"}, {400, "＝"}, {500, "17"}},
         {{100, "17"}, {400, "＝"}, {400, "＝"}, {500, "3"}}},
        {{5, 6, -1, -1},
         2,
         2,
         {{100, "5"}, {200, "＋"}, {300, "6"}, {400, "＝"}, {400, "＝"}, {500, "17"}},
         {{100, "17"}, {400, "＝"}, {400, "＝"}, {500, "3"}}},
        {{5, 6, 7, -1},
         4,
         3,
         {{50, "5"},
          {90, "＋"},
          {150, "6"},
          {190, "×"},
          {250, "7"},
          {400, "＝"},
          {400, "＝"},
          {500, "17"}},
         {{50, "17"}, {400, "＝"}, {400, "＝"}, {500, "3"}}},
        {{5, 6, 7, 8},
         6,
         5,
         {{50, "5"},
          {80, "＋"},
          {130, "6"},
          {160, "×"},
          {210, "7"},
          {240, "－"},
          {290, "8"},
          {400, "＝"},
          {400, "＝"},
          {500, "17"}},
         {{35, "17"}, {400, "＝"}, {400, "＝"}, {500, "3"}}},
        // Still being revealed: no value yet.
        {{5, 6, 7, -1},
         3,
         4,
         {{50, "5"}, {90, "＋"}, {150, "6"}, {190, "×"}, {400, "＝"}},
         {{400, "＝"}}},
        {{5, 6, 7, -1}, -1, 1, {{400, "＝"}}, {{400, "＝"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("numbers to " + std::to_string(c.lastFlag));
        fresh();
        b.rules.playerTurn = 0;
        // The defence is evaluated, so the damage of 3 follows the lower "＝".
        b.rules.battlePhase = PhaseAnnounceDefense;  // the defence evaluated
        b.rules.inputStep = c.inputStep;
        std::copy(std::begin(c.numbers), std::end(c.numbers), b.opponent.attackNumbers);
        b.opponent.attackNumbers[4] = -1;  // the computer never has a fifth number
        b.opponent.attackOperators[0] = kOpPlus;
        b.opponent.attackOperators[1] = kOpTimes;
        b.opponent.attackOperators[2] = kOpMinus;
        // Marks parts 0 to lastFlag as revealed; -1 marks none.
        for (int p = 0; p <= c.lastFlag; ++p) b.opponent.attackShown[p] = 1;
        b.opponent.shownResult = 17;
        b.rules.damageToPlayerShown = 3;
        const auto draws = frame();
        EXPECT_EQ(row(draws, 150), c.upper);
        // The defence line is empty: only the computer's value, "＝" and the damage.
        EXPECT_EQ(row(draws, 280), c.lower);
    }

    // The value opening the defence moves left as the defence grows.
    const int startX[5] = {100, 100, 50, 50, 35};
    // Every part is revealed, so the 17 is drawn at every step.
    std::fill(std::begin(b.opponent.attackShown), std::end(b.opponent.attackShown), 1);
    for (int step = 1; step <= 5; ++step) {
        b.rules.inputStep = step;
        const auto draws = frame();  // the pointer below points into it
        const Draw* start = textAt(draws, startX[step - 1], 280);
        ASSERT_NE(start, nullptr) << "inputStep " << step;
        EXPECT_EQ(start->text, "17");
    }
}

}  // namespace
