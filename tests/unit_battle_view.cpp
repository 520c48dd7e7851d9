// The battle screen against the computer on the headless kit: what one frame
// draws, where, in which colour and in which order, from the battle record.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/asset_manifest.h"
#include "app/globals.h"
#include "app/input.h"
#include "battle/com_battle.h"
#include "battle/com_opponent.h"
#include "battle/effect_strips.h"
#include "battle_view/com_battle_view.h"
#include "kit/kit_headless.h"
#include "tests/battle_screen_fixture.h"
#include "tests/test_support.h"

namespace {

using Cell = std::pair<int, std::string>;  // x and text of one item on a line

const kit::Colour kWhite = kit::colour(255, 255, 255);


bool pathStartsWith(const Draw& d, const std::string& prefix) {
    return pathOf(d).rfind(prefix, 0) == 0;
}

// The texts drawn on one row, sorted by x.
std::vector<Cell> row(const std::vector<Draw>& draws, int y) {
    std::vector<Cell> out;
    for (const Draw& d : draws) {
        if (d.kind == Kind::Text && d.y == y) out.emplace_back(d.x, d.text);
    }
    std::sort(out.begin(), out.end());
    return out;
}

const Draw* textAt(const std::vector<Draw>& draws, int x, int y) {
    for (const Draw& d : draws) {
        if (d.kind == Kind::Text && d.x == x && d.y == y) return &d;
    }
    return nullptr;
}

class BattleViewTest : public BattleScreenTest {
protected:
    // Number slot k (1..5) holds a card taken from hand slot k - 1.
    void place(int k, int value) {
        b.exprNumbers[k - 1] = value;
        b.exprCardPos[k - 1] = b.playerHandSlots[k - 1];
        b.exprSlotCards[k - 1] = {k - 1, 1};
    }

};

// ---- hit-point bars ------------------------------------------------------------------

TEST_F(BattleViewTest, LifeBarTurnsToTheWarningPictureOutsideElevenToThirtyNine) {
    struct Case {
        int hp;
        const char* bar;
    };
    const Case cases[] = {{10, assets::kLifeBars[1]}, {11, assets::kLifeBars[0]},
                          {39, assets::kLifeBars[0]}, {40, assets::kLifeBars[1]},
                          {1, assets::kLifeBars[1]},  {49, assets::kLifeBars[1]}};
    for (const Case& c : cases) {
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE("hp " + std::to_string(c.hp) + (side == 0 ? " player" : " computer"));
            b.playerHp = side == 0 ? c.hp : 25;
            b.comHp = side == 1 ? c.hp : 25;
            b.hpBar.playerBarEnd = 100 + 14 * b.playerHp;
            b.hpBar.comBarEnd = 700 - 14 * b.comHp;
            const auto draws = frame();
            std::vector<Draw> bars;
            for (const Draw& d : draws) {
                if (d.kind == Kind::Stretched && pathStartsWith(d, "Graph/Button/Life")) {
                    bars.push_back(d);
                }
            }
            ASSERT_EQ(bars.size(), 2u);
            const Draw& player = bars[0];
            const Draw& com = bars[1];
            EXPECT_EQ(pathOf(side == 0 ? player : com), c.bar);
            EXPECT_EQ(pathOf(side == 0 ? com : player), assets::kLifeBars[0]);
            EXPECT_EQ(player.x, 100);
            EXPECT_EQ(player.y, 400);
            EXPECT_EQ(player.x2, 100 + 14 * b.playerHp);
            EXPECT_EQ(player.y2, 432);
            EXPECT_EQ(com.x, 700 - 14 * b.comHp);
            EXPECT_EQ(com.y, 0);
            EXPECT_EQ(com.x2, 700);
            EXPECT_EQ(com.y2, 32);
            const Draw* playerNumber = textAt(draws, 425, 396);
            const Draw* comNumber = textAt(draws, 325, -3);
            ASSERT_NE(playerNumber, nullptr);
            ASSERT_NE(comNumber, nullptr);
            EXPECT_EQ(playerNumber->text, std::to_string(b.playerHp));
            EXPECT_EQ(comNumber->text, std::to_string(b.comHp));
            EXPECT_EQ(playerNumber->colour, kit::colour(0, 0, 0));
        }
    }
}

TEST_F(BattleViewTest, BarsSitBetweenTheirBackAndFrame) {
    const auto draws = frame();
    std::vector<std::pair<std::string, std::pair<int, int>>> firstSix;
    for (size_t i = 0; i < 6 && i < draws.size(); ++i) {
        firstSix.push_back({pathOf(draws[i]), {draws[i].x, draws[i].y}});
    }
    using P = std::pair<int, int>;
    const std::vector<std::pair<std::string, P>> expected = {
        {assets::kHpBack, P{100, 400}},      {assets::kHpBack, P{0, 0}},
        {assets::kLifeBars[0], P{100, 400}}, {assets::kLifeBars[0], P{350, 0}},
        {assets::kHpFrame, P{100, 400}},     {assets::kHpFrame, P{0, 0}},
    };
    EXPECT_EQ(firstSix, expected);
    EXPECT_FALSE(draws[0].transparent);
    EXPECT_TRUE(draws[4].transparent);
    EXPECT_TRUE(draws[5].transparent);
}

// ---- portraits ----------------------------------------------------------------------

TEST_F(BattleViewTest, OpponentPortraitFollowsTheTypeAndNoneIsDrawnOutsideOneToSix) {
    for (int type = -1; type <= 7; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        selectedOpponent = type;
        const auto draws = frame();
        std::vector<Draw> enemy;
        for (const Draw& d : draws) {
            if (pathStartsWith(d, "Graph/Character/敵/")) enemy.push_back(d);
        }
        if (type < 1 || type > 6) {
            EXPECT_TRUE(enemy.empty());
            // Everything else is still there.
            EXPECT_EQ(withPath(draws, assets::kHeroPoses[0]).size(), 1u);
            EXPECT_EQ(withPath(draws, assets::kCardBack).size(), 5u);
            EXPECT_EQ(withPath(draws, assets::kTurnBadges[0]).size(), 1u);
            continue;
        }
        ASSERT_EQ(enemy.size(), 2u);
        EXPECT_EQ(pathOf(enemy[0]), assets::kOpponentPoses[(type - 1) * 3]);
        EXPECT_EQ(pathOf(enemy[1]), assets::kPortraitFrame);
        for (const Draw& d : enemy) {
            EXPECT_EQ(d.kind, Kind::Image);
            EXPECT_EQ(d.x, 700);
            EXPECT_EQ(d.y, 0);
        }
        EXPECT_FALSE(enemy[0].transparent);
        EXPECT_TRUE(enemy[1].transparent);
    }
}

TEST_F(BattleViewTest, PosePickedByHitPointsIsPaintedUnderThePortraitAtTheSamePoint) {
    struct Case {
        int playerHp, comHp;
        std::uint8_t recoverMode, comRecovering;
        int heroUnder, comUnder;  // pose 1..3 under the portrait, 0 for none
    };
    const Case cases[] = {
        {25, 25, 0, 0, 0, 0}, {9, 25, 0, 0, 2, 3},  {41, 25, 0, 0, 2, 0}, {10, 40, 0, 0, 0, 0},
        {25, 9, 0, 0, 3, 2},  {25, 25, 1, 0, 3, 0}, {25, 25, 0, 1, 0, 3}, {5, 45, 1, 1, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.playerHp) + " / " + std::to_string(c.comHp));
        b.playerHp = c.playerHp;
        b.comHp = c.comHp;
        b.recoverMode = c.recoverMode;
        b.comRecovering = c.comRecovering;
        const auto draws = frame();
        std::vector<std::string> hero, enemy;
        for (const Draw& d : draws) {
            if (pathStartsWith(d, "Graph/Character/主人公/")) {
                hero.push_back(pathOf(d));
                EXPECT_EQ(d.x, 0);
                EXPECT_EQ(d.y, 340);
            }
            if (pathStartsWith(d, "Graph/Character/敵/")) enemy.push_back(pathOf(d));
        }
        std::vector<std::string> heroWant, enemyWant;
        if (c.heroUnder) heroWant.push_back(assets::kHeroPoses[c.heroUnder - 1]);
        heroWant.push_back(assets::kHeroPoses[0]);
        if (c.comUnder) {
            enemyWant.push_back(assets::kOpponentPoses[c.comUnder - 1]);
            enemyWant.push_back(assets::kPortraitFrame);
        }
        enemyWant.push_back(assets::kOpponentPoses[0]);
        enemyWant.push_back(assets::kPortraitFrame);
        EXPECT_EQ(hero, heroWant);
        EXPECT_EQ(enemy, enemyWant);
    }
}

// ---- frame order ------------------------------------------------------------------------

TEST_F(BattleViewTest, OneFramePaintsItsPartsBackToFront) {
    b.playerHitFlag = 1;
    b.comHitFlag = 1;
    b.lastDrawCount = 1;
    playerHand = {1, 2, 3, 4, 5, 6};
    b.handCount = 6;
    b.drawAnim.cardFlipping = 1;  // an earlier card still turning while this one slides
    b.drawAnim.flipRect = {560, 440, 660, 590};
    place(1, 7);
    b.drawReturnPhase = 1;
    b.drawAnim.badgeFlipping = 0;
    const auto draws = frame();

    auto firstIndex = [&](auto pred) {
        for (size_t i = 0; i < draws.size(); ++i) {
            if (pred(draws[i])) return static_cast<int>(i);
        }
        return -1;
    };
    auto path = [&](std::string p) { return [p](const Draw& d) { return pathOf(d) == p; }; };
    auto text = [&](std::string t) {
        return [t](const Draw& d) { return d.kind == Kind::Text && d.text == t; };
    };
    const std::vector<std::pair<const char*, int>> order = {
        {"bars", firstIndex(path(assets::kHpBack))},
        {"hero", firstIndex(path(assets::kHeroPoses[1]))},
        {"opponent", firstIndex(path(assets::kOpponentPoses[1]))},
        {"effects", firstIndex(path(std::string(assets::kAttackStrip) + "#0"))},
        {"hand", firstIndex(path(assets::kCardFaces[1]))},
        {"turn-over",
         firstIndex([](const Draw& d) { return d.kind == Kind::Stretched && d.y == 440; })},
        {"computer's cards",
         firstIndex([](const Draw& d) { return d.kind == Kind::Rotated && d.y == 75; })},
        {"operators", firstIndex(path(assets::kOperatorCards[0]))},
        {"attack line", firstIndex(text("7"))},
        {"marker", firstIndex(path(assets::kUsedCard))},
        {"equals", firstIndex(text("＝"))},
        {"confirm", firstIndex(path(assets::kDecideButton[0]))},
        {"switch", firstIndex(path(assets::kAttackSwitch[0]))},
        {"draw", firstIndex(path(assets::kDrawSwitch[0]))},
        {"status", firstIndex(text("ドロー"))},
        {"banner", firstIndex(path(assets::kTurnFrames[0]))},
        {"badge", firstIndex(path(assets::kTurnBadges[0]))},
    };
    for (size_t i = 0; i < order.size(); ++i) {
        ASSERT_GE(order[i].second, 0) << order[i].first << " is missing";
        if (i > 0) {
            EXPECT_LT(order[i - 1].second, order[i].second)
                << order[i - 1].first << " must come before " << order[i].first;
        }
    }
    EXPECT_EQ(static_cast<int>(draws.size()) - 1, order.back().second);
}

// ---- the player's lines --------------------------------------------------------------------

TEST_F(BattleViewTest, AttackLineColumnsAtEveryStep) {
    const int numbers[5] = {7, 8, 9, 6, 3};
    const int codes[4] = {kCodePlus, kCodeTimes, kCodeMinus, kCodeDivide};
    const char* glyphs[4] = {"＋", "×", "－", "÷"};
    const std::vector<std::vector<int>> columns = {
        {200},
        {100, 200, 300},
        {50, 100, 150, 200, 250},
        {50, 90, 130, 170, 210, 250, 290},
        {35, 70, 105, 140, 175, 210, 245, 280, 315},
    };
    for (int step = 1; step <= 5; ++step) {
        SCOPED_TRACE("inputStep " + std::to_string(step));
        fresh();
        b.attackValue = 42;
        b.inputStep = step;
        for (int k = 1; k <= 5; ++k) place(k, numbers[k - 1]);
        for (int k = 0; k < 4; ++k) b.exprOperators[k] = codes[k];
        const auto draws = frame();
        std::vector<Cell> want;
        for (int i = 0; i < 2 * step - 1; ++i) {
            want.emplace_back(columns[step - 1][i],
                              i % 2 == 0 ? std::to_string(numbers[i / 2]) : glyphs[i / 2]);
        }
        want.emplace_back(400, "＝");
        want.emplace_back(500, "42");
        std::sort(want.begin(), want.end());
        EXPECT_EQ(row(draws, 280), want);
        EXPECT_EQ(row(draws, 150), (std::vector<Cell>{{100, "42"}, {400, "＝"}}));
        // One marker per placed slot of the row, over the hand card it came from.
        const auto markers = withPath(draws, assets::kUsedCard);
        ASSERT_EQ(markers.size(), static_cast<size_t>(step));
        for (int k = 0; k < step; ++k) {
            EXPECT_EQ(markers[k].x, b.playerHandSlots[k].x);
            EXPECT_EQ(markers[k].y, 515);
            EXPECT_TRUE(markers[k].transparent);
            EXPECT_DOUBLE_EQ(markers[k].scale, 1.0);
        }
    }
}

TEST_F(BattleViewTest, DefenseLineColumnsAtEveryStep) {
    const int numbers[4] = {4, 5, 6, 2};
    const int codes[4] = {kCodeDivide, kCodeMinus, kCodePlus, kCodeTimes};
    const char* glyphs[4] = {"÷", "－", "＋", "×"};
    const std::vector<std::vector<int>> columns = {
        {},
        {200, 300},
        {100, 150, 200, 250},
        {90, 130, 170, 210, 250, 290},
        {70, 105, 140, 175, 210, 245, 280, 315},
    };
    b.playerTurn = 0;
    b.attackValue = 42;  // left over; the attack line is not drawn in this turn
    for (int step = 1; step <= 5; ++step) {
        SCOPED_TRACE("inputStep " + std::to_string(step));
        b.inputStep = step;
        for (int k = 1; k <= 4; ++k) place(k, numbers[k - 1]);
        for (int k = 0; k < 4; ++k) b.exprOperators[k] = codes[k];
        const auto draws = frame();
        std::vector<Cell> want;
        for (int i = 0; i < 2 * (step - 1); ++i) {
            want.emplace_back(columns[step - 1][i],
                              i % 2 == 0 ? glyphs[i / 2] : std::to_string(numbers[i / 2]));
        }
        want.emplace_back(400, "＝");
        std::sort(want.begin(), want.end());
        EXPECT_EQ(row(draws, 280), want);
        EXPECT_EQ(row(draws, 150), (std::vector<Cell>{{400, "＝"}}));
    }
}

TEST_F(BattleViewTest, OperatorGlyphsHaveTheirColoursOnBothLines) {
    struct Case {
        int code;
        const char* text;
        kit::Colour colour;
        int index;
    };
    const Case cases[] = {
        {kCodePlus, "＋", kit::colour(0, 255, 255), 0},
        {kCodeMinus, "－", kit::colour(255, 255, 0), 2},
        {kCodeTimes, "×", kit::colour(255, 0, 0), 1},
        {kCodeDivide, "÷", kit::colour(0, 255, 0), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        b.inputStep = 2;
        place(1, 1);
        b.exprOperators[0] = c.code;
        b.lastOperatorIndex = -7;
        auto draws = frame();
        const Draw* glyph = textAt(draws, 200, 280);
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph->text, c.text);
        EXPECT_EQ(glyph->colour, c.colour);
        EXPECT_EQ(b.lastOperatorIndex, c.index);

        // The computer's operators are operator indices already.
        b.playerTurn = 0;
        b.comNumbers[0] = 1;
        b.comNumbers[1] = 2;
        b.comNumbers[2] = -1;
        b.comNumbers[3] = -1;
        b.comOperators[0] = c.index;
        b.comAttackShown[1] = 1;
        draws = frame();
        glyph = textAt(draws, 200, 150);
        ASSERT_NE(glyph, nullptr);
        EXPECT_EQ(glyph->text, c.text);
        EXPECT_EQ(glyph->colour, c.colour);
        b.playerTurn = 1;
    }
}

TEST_F(BattleViewTest, SlotWithoutACardPositionShowsNeitherNumberNorMarker) {
    struct Case {
        ScreenPoint pos;
        std::uint8_t filled;
        bool number, marker;
    };
    const Case cases[] = {
        {{60, 515}, 1, true, true}, {{0, 515}, 1, false, false}, {{60, 0}, 1, false, false},
        {{0, 0}, 1, false, false},  {{60, 515}, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pos.x) + "," + std::to_string(c.pos.y) + " filled " +
                     std::to_string(c.filled));
        b.exprNumbers[0] = 7;
        b.exprCardPos[0] = c.pos;
        b.exprSlotCards[0] = {0, c.filled};
        b.attackValue = 7;
        const auto draws = frame();
        EXPECT_EQ(textAt(draws, 200, 280) != nullptr, c.number);
        EXPECT_EQ(textAt(draws, 500, 280) != nullptr, c.number);
        EXPECT_EQ(withPath(draws, assets::kUsedCard).size(), c.marker ? 1u : 0u);
    }
}

TEST_F(BattleViewTest, EmptyOperatorSlotLeavesItsColumnEmpty) {
    b.inputStep = 3;
    place(1, 1);
    place(2, 2);
    place(3, 3);
    b.exprOperators[0] = -1;
    b.exprOperators[1] = kCodeTimes;
    b.attackValue = 5;
    auto draws = frame();
    EXPECT_EQ(row(draws, 280),
              (std::vector<Cell>{
                  {50, "1"}, {150, "2"}, {200, "×"}, {250, "3"}, {400, "＝"}, {500, "5"}}));

    // A code that is no operator draws nothing either, on the defence line too.
    b.playerTurn = 0;
    b.exprOperators[0] = 94;
    draws = frame();
    EXPECT_EQ(row(draws, 280),
              (std::vector<Cell>{{150, "1"}, {200, "×"}, {250, "2"}, {400, "＝"}}));
}

TEST_F(BattleViewTest, AttackTextsOnlyInThePlayersTurnExceptTheZeroOfAnEmptyAttack) {
    struct Case {
        std::uint8_t playerTurn;
        bool withCard;
        std::vector<Cell> lower, upper;
    };
    const Case cases[] = {
        {1, true, {{200, "7"}, {400, "＝"}, {500, "9"}}, {{100, "9"}, {400, "＝"}}},
        {0, true, {{400, "＝"}}, {{400, "＝"}}},
        // Confirmed without a card: slot 1 holds 0 and no position.
        {1, false, {{200, "0"}, {400, "＝"}, {500, "9"}}, {{100, "9"}, {400, "＝"}}},
        {0, false, {{200, "0"}, {400, "＝"}, {500, "9"}}, {{100, "9"}, {400, "＝"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("playerTurn " + std::to_string(c.playerTurn) +
                     (c.withCard ? " card" : " no card"));
        fresh();
        b.playerTurn = c.playerTurn;
        b.attackValue = 9;
        b.inputStep = 1;
        if (c.withCard) {
            place(1, 7);
        } else {
            b.exprNumbers[0] = 0;
            b.exprCardPos[0] = {};
            b.exprSlotCards[0] = {};
        }
        const auto draws = frame();
        EXPECT_EQ(row(draws, 280), c.lower);
        EXPECT_EQ(row(draws, 150), c.upper);
        // Markers stay whoever's turn it is.
        EXPECT_EQ(withPath(draws, assets::kUsedCard).size(), c.withCard ? 1u : 0u);
    }
    // An empty slot 1 (-1) is not the zero attack.
    b.exprNumbers[0] = -1;
    b.exprCardPos[0] = {};
    EXPECT_EQ(row(frame(), 280), (std::vector<Cell>{{400, "＝"}}));
}

TEST_F(BattleViewTest, MarkerOverTheHoveredCardPulsesWithIt) {
    b.inputStep = 2;
    place(1, 1);
    input.mouseX = 60;
    input.mouseY = 515;
    frame();
    auto draws = frame();
    auto markers = withPath(draws, assets::kUsedCard);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_DOUBLE_EQ(markers[0].scale, static_cast<double>(b.handCardScale[0]));
    EXPECT_NE(markers[0].scale, 1.0);

    input.mouseX = 170;  // the next card pulses; the marker's card does not
    draws = frame();
    markers = withPath(draws, assets::kUsedCard);
    ASSERT_EQ(markers.size(), 1u);
    EXPECT_DOUBLE_EQ(markers[0].scale, 1.0);
}

// ---- the computer's line -------------------------------------------------------------------

TEST_F(BattleViewTest, ComputerDefenceAppearsPartByPart) {
    struct Case {
        std::uint8_t twoSteps;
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
        comDefenseTwoSteps = c.twoSteps;
        b.inputStep = 0;  // keep the attack line out of the row
        b.comDefenseOperators[0] = kOpDivide;
        b.comDefenseOperators[1] = kOpMinus;
        b.comDefenseNumbers[0] = 4;
        b.comDefenseNumbers[1] = 2;
        b.damageToCom = 11;
        std::copy(std::begin(c.shown), std::end(c.shown), b.comDefenseShown);
        EXPECT_EQ(row(frame(), 150), c.upper);
    }
}

TEST_F(BattleViewTest, ComputerAttackLayoutFollowsItsHighestNumberAndItsFlags) {
    struct Case {
        int numbers[4];
        int lastFlag;  // parts 0..lastFlag shown
        int inputStep;
        std::vector<Cell> upper, lower;
    };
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
          {100, "＋"},
          {150, "6"},
          {200, "×"},
          {250, "7"},
          {400, "＝"},
          {400, "＝"},
          {500, "17"}},
         {{50, "17"}, {400, "＝"}, {400, "＝"}, {500, "3"}}},
        {{5, 6, 7, 8},
         6,
         5,
         {{50, "5"},
          {90, "＋"},
          {130, "6"},
          {170, "×"},
          {210, "7"},
          {250, "－"},
          {290, "8"},
          {400, "＝"},
          {400, "＝"},
          {500, "17"}},
         {{35, "17"}, {400, "＝"}, {400, "＝"}, {500, "3"}}},
        // Still being revealed: no value yet.
        {{5, 6, 7, -1},
         3,
         4,
         {{50, "5"}, {100, "＋"}, {150, "6"}, {200, "×"}, {400, "＝"}},
         {{400, "＝"}}},
        {{5, 6, 7, -1}, -1, 1, {{400, "＝"}}, {{400, "＝"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("numbers to " + std::to_string(c.lastFlag));
        fresh();
        b.playerTurn = 0;
        b.inputStep = c.inputStep;
        std::copy(std::begin(c.numbers), std::end(c.numbers), b.comNumbers);
        b.comOperators[0] = kOpPlus;
        b.comOperators[1] = kOpTimes;
        b.comOperators[2] = kOpMinus;
        for (int p = 0; p <= c.lastFlag; ++p) b.comAttackShown[p] = 1;
        b.comShownResult = 17;
        b.damageToPlayerShown = 3;
        const auto draws = frame();
        EXPECT_EQ(row(draws, 150), c.upper);
        // The defence line is empty: only the computer's value, "＝" and the damage.
        EXPECT_EQ(row(draws, 280), c.lower);
    }

    // The value opening the defence moves left as the defence grows.
    const int startX[5] = {100, 100, 50, 50, 35};
    std::fill(std::begin(b.comAttackShown), std::end(b.comAttackShown), 1);
    for (int step = 1; step <= 5; ++step) {
        b.inputStep = step;
        const auto draws = frame();  // the pointer below points into it
        const Draw* start = textAt(draws, startX[step - 1], 280);
        ASSERT_NE(start, nullptr) << "inputStep " << step;
        EXPECT_EQ(start->text, "17");
    }
}

// ---- hands ------------------------------------------------------------------------------

TEST_F(BattleViewTest, HandsStayInsideTheirTables) {
    struct Case {
        std::vector<std::int32_t> hand;
        int handCount;
        int comHandCount;
        std::vector<int> shown;  // values drawn, slot by slot
        int comShown;
    };
    const Case cases[] = {
        {{3, 0, 9, 4, 5}, 5, 5, {3, 0, 9, 4, 5}, 5},
        {{3, 0, 9}, 5, 9, {3, 0, 9}, 7},            // count above the hand's length
        {{3, 12, -1, 4}, 4, 0, {3, -1, -1, 4}, 0},  // values outside 0..9 draw nothing
        {{1, 2, 3, 4, 5, 6, 7, 8}, 9, -2, {1, 2, 3, 4, 5, 6, 7}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("hand count " + std::to_string(c.handCount));
        playerHand = c.hand;
        b.handCount = c.handCount;
        b.comHandCount = c.comHandCount;
        const auto draws = frame();
        std::vector<Draw> faces, backs;
        for (const Draw& d : draws) {
            if (pathStartsWith(d, "Graph/Card/No") && d.y == 515) faces.push_back(d);
            if (pathOf(d) == assets::kCardBack && d.y == 75) backs.push_back(d);
        }
        size_t next = 0;
        for (size_t i = 0; i < c.shown.size(); ++i) {
            if (c.shown[i] < 0) continue;
            ASSERT_LT(next, faces.size());
            EXPECT_EQ(pathOf(faces[next]), assets::kCardFaces[c.shown[i]]);
            EXPECT_EQ(faces[next].x, 60 + 110 * static_cast<int>(i));
            EXPECT_DOUBLE_EQ(faces[next].scale, 1.0);
            EXPECT_FALSE(faces[next].transparent);
            ++next;
        }
        EXPECT_EQ(next, faces.size());
        ASSERT_EQ(backs.size(), static_cast<size_t>(c.comShown));
        for (int i = 0; i < c.comShown; ++i) {
            EXPECT_EQ(backs[i].x, 490 + 30 * i);
            EXPECT_DOUBLE_EQ(backs[i].scale, 0.5);
        }
    }
}

// ---- buttons and words -------------------------------------------------------------------

TEST_F(BattleViewTest, OperatorButtonsShowTheirDraftUsesAndPlayTheirAnimationWhenHovered) {
    b.operatorStockDraft[0] = 3;
    b.operatorStockDraft[1] = 0;
    b.operatorStockDraft[2] = 2;
    b.operatorStockDraft[3] = 1;
    const int xs[4] = {125, 245, 365, 485};
    for (int hovered = -1; hovered < 4; ++hovered) {
        SCOPED_TRACE("hovered " + std::to_string(hovered));
        input.mouseX = hovered < 0 ? 800 : xs[hovered] + 24;
        input.mouseY = 370 - 24;
        const auto draws = frame();
        for (int k = 0; k < 4; ++k) {
            const auto image = withPath(draws, assets::kOperatorCards[k]);
            ASSERT_EQ(image.size(), 1u);
            EXPECT_EQ(image[0].x, xs[k]);
            EXPECT_EQ(image[0].y, 370);
            EXPECT_DOUBLE_EQ(image[0].scale, 0.5);
            const Draw* uses = textAt(draws, xs[k] + 25, 360);
            ASSERT_NE(uses, nullptr);
            EXPECT_EQ(uses->text, std::to_string(b.operatorStockDraft[k]));
            EXPECT_EQ(uses->colour, kWhite);
            EXPECT_EQ(withPath(draws, assets::kOperatorAnims[k]).size(), k == hovered ? 1u : 0u);
        }
    }
}

TEST_F(BattleViewTest, ActionButtonsFollowTheSwitchAndColourTheRecoveriesLeft) {
    struct Case {
        std::uint8_t recoverMode;
        int uses;
        const char* switchImage;
        kit::Colour colour;
    };
    const Case cases[] = {
        {0, 2, assets::kAttackSwitch[0], kit::colour(50, 50, 255)},
        {1, 1, assets::kRecoverSwitch[0], kit::colour(200, 200, 50)},
        {0, 0, assets::kAttackSwitch[0], kit::colour(255, 50, 50)},
        // Outside 0..2 the colour table is not read past its ends.
        {0, -1, assets::kAttackSwitch[0], kit::colour(255, 50, 50)},
        {0, 3, assets::kAttackSwitch[0], kit::colour(50, 50, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("uses " + std::to_string(c.uses));
        b.recoverMode = c.recoverMode;
        b.playerRecoverUses = c.uses;
        const auto draws = frame();
        const auto sw = withPath(draws, c.switchImage);
        ASSERT_EQ(sw.size(), 1u);
        EXPECT_EQ(sw[0].x, 670);
        EXPECT_EQ(sw[0].y, 250);
        const Draw* uses = textAt(draws, 657, 255);
        ASSERT_NE(uses, nullptr);
        EXPECT_EQ(uses->text, std::to_string(c.uses));
        EXPECT_EQ(uses->colour, c.colour);
        const Draw* decide = textAt(draws, 648, 327);
        ASSERT_NE(decide, nullptr);
        EXPECT_EQ(decide->text, "決 定");
        EXPECT_EQ(decide->colour, kit::colour(255, 0, 0));
    }

    // Hover images, each inside its own strict box only.
    struct Hover {
        int x, y;
        const char* image;
    };
    b.recoverMode = 1;
    const Hover hovers[] = {{774, 381, assets::kDecideButton[1]},
                            {694, 299, assets::kRecoverSwitch[1]},
                            {706, 201, assets::kDrawSwitch[1]}};
    for (const Hover& h : hovers) {
        input.mouseX = h.x;
        input.mouseY = h.y;
        const auto draws = frame();
        int hoverImages = 0;
        for (const char* p : {assets::kDecideButton[1], assets::kRecoverSwitch[1],
                              assets::kDrawSwitch[1], assets::kAttackSwitch[1]}) {
            hoverImages += static_cast<int>(withPath(draws, p).size());
        }
        EXPECT_EQ(hoverImages, 1) << h.image;
        EXPECT_EQ(withPath(draws, h.image).size(), 1u) << h.image;
    }
    input.mouseX = 775;  // on the confirm button's edge
    input.mouseY = 350;
    EXPECT_TRUE(withPath(frame(), assets::kDecideButton[1]).empty());
}

TEST_F(BattleViewTest, StatusWordsForDrawModeAndHealing) {
    struct Case {
        int drawReturnPhase;
        std::uint8_t recoverMode, comRecovering;
        std::vector<std::pair<std::pair<int, int>, std::string>> words;
    };
    const kit::Colour drawColour = kit::colour(180, 200, 0);
    const Case cases[] = {
        {0, 0, 0, {}},
        {1, 0, 0, {{{10, 300}, "ドロー"}}},
        {2, 1, 0, {{{10, 260}, "ドロー"}, {{10, 300}, "回復"}}},
        {0, 0, 1, {{{710, 100}, "回復"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawReturnPhase);
        b.drawReturnPhase = c.drawReturnPhase;
        b.recoverMode = c.recoverMode;
        b.comRecovering = c.comRecovering;
        const auto draws = frame();
        std::vector<std::pair<std::pair<int, int>, std::string>> words;
        for (const Draw& d : draws) {
            if (d.kind == Kind::Text && (d.text == "ドロー" || d.text == "回復")) {
                words.push_back({{d.x, d.y}, d.text});
                EXPECT_EQ(d.colour, d.text == "ドロー" ? drawColour : kit::colour(0, 255, 50));
            }
        }
        EXPECT_EQ(words, c.words);
    }
}

}  // namespace
