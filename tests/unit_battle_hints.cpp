// The battle's one-line hints and the greyed operators: each shows exactly
// while the battle waits on what it explains.
#include <gtest/gtest.h>

#include <string>

#include "battle_view/battle_hints.h"
#include "tests/battle_screen_fixture.h"

namespace {

class BattleHintsTest : public BattleScreenTest {};

constexpr const char* kDrawHint = "記号を クリック：1回ぶん つかって 1まい ひく";
constexpr const char* kFullHandHint = "手札が 7まい：もう ひけない（右クリックで もどる）";
constexpr const char* kNoAttackHint = "あいての こうげきは なし：「決 定」で つぎへ";

TEST_F(BattleHintsTest, EachHintShowsExactlyWhileItsConditionHolds) {
    struct Case {
        const char* what;
        BattlePhase phase;
        std::int32_t handCount;
        bool opponentNumberShown;
        std::int32_t result;
        const char* hint;  // nullptr: none
    };
    const Case cases[] = {
        {"draw mode", PhaseDrawMode, 5, false, 0, kDrawHint},
        {"draw mode from a defence", PhaseDrawMode, 6, true, 0, kDrawHint},
        {"draw mode with a full hand", PhaseDrawMode, 7, false, 0, kFullHandHint},
        {"defence against no attack", PhaseDefenseInput, 5, false, 0, kNoAttackHint},
        {"defence against an attack", PhaseDefenseInput, 5, true, 0, nullptr},
        {"attack input", PhaseAttackInput, 5, false, 0, nullptr},
        {"the opponent's empty attack still being announced", PhaseAnnounceOpponentAttack, 5, false,
         0, nullptr},
        {"the defence is being evaluated", PhaseEvaluateDefense, 5, false, 0, nullptr},
        {"the battle is decided", PhaseDefenseInput, 5, false, OutcomePlayerWon, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        b.rules.battlePhase = c.phase;
        b.rules.playerTurn = c.phase == PhaseAttackInput ? 1 : 0;
        b.rules.drawReturnPhase = c.phase == PhaseDrawMode ? DrawReturnDefense : DrawReturnNone;
        b.rules.handCount = c.handCount;
        b.playerHand.assign(c.handCount, 4);
        b.rules.battleResult = c.result;
        b.opponent.attackNumbers[0] = c.opponentNumberShown ? 6 : -1;
        b.opponent.attackShown[0] = c.opponentNumberShown ? 1 : 0;
        kit::setFontSize(40);
        const auto draws = frame();
        const Draw* hint = textAt(draws, 60, 222);
        if (c.hint == nullptr) {
            EXPECT_EQ(hint, nullptr) << hint->text;
            continue;
        }
        ASSERT_NE(hint, nullptr);
        EXPECT_EQ(hint->text, c.hint);
        EXPECT_EQ(hint->fontSize, 22);
        EXPECT_EQ(kit::fontSize(), 40) << "the battle's own size is back";
    }
}

TEST_F(BattleHintsTest, OperatorsWithNoUseLeftAreGreyed) {
    b.rules.operatorStockDraft[0] = 0;
    b.rules.operatorStockDraft[1] = 3;
    b.rules.operatorStockDraft[2] = 1;
    b.rules.operatorStockDraft[3] = 0;
    input.mouseX = 485;  // over divide: its animation is greyed too
    input.mouseY = 370;
    const auto draws = frame();
    const bool spent[4] = {true, false, false, true};
    for (int k = 0; k < 4; ++k) {
        SCOPED_TRACE("operator " + std::to_string(k));
        const auto pictures = withPath(draws, assets::kOperatorCards[k]);
        ASSERT_EQ(pictures.size(), 1u);
        EXPECT_EQ(pictures[0].brightness, spent[k] ? 90 : 255);
        const Draw* stock = textAt(draws, b.layout.operatorButtons[k].x + 25, 360);
        ASSERT_NE(stock, nullptr);
        EXPECT_EQ(stock->brightness, 255) << "the count stays bright";
    }
    const auto animation = withPath(draws, assets::kOperatorAnims[3]);
    ASSERT_EQ(animation.size(), 1u);
    EXPECT_EQ(animation[0].brightness, 90);
    EXPECT_EQ(draws.back().brightness, 255) << "nothing after the operators is dimmed";
}

}  // namespace
