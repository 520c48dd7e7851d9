// The battle's one-line hints and the greyed operators: each shows exactly
// while the battle waits on what it explains.
#include <gtest/gtest.h>

#include <string>

#include "battle_view/battle_hints.h"
#include "core/asset_manifest.h"
#include "tests/battle_screen_fixture.h"

namespace {

class BattleHintsTest : public BattleScreenTest {};

constexpr const char* kDrawHint = "記号を クリック：1回ぶん つかって 1まい ひく";
constexpr const char* kFullHandHint = "手札が 7まい：もう ひけない（右クリックで もどる）";
constexpr const char* kNoAttackHint = "こうげきは 0：0から けいさん（ひくと かいふく）";
constexpr const char* kAttackHint = "カードと きごうで しきを つくって「決 定」";
constexpr const char* kDefenseHint = "きみの ばん！ぼうぎょ：きごうと カードで こたえよう";

TEST_F(BattleHintsTest, EachHintShowsExactlyWhileItsConditionHolds) {
    struct Case {
        const char* what;
        BattlePhase phase;
        std::int32_t handCount;
        bool opponentNumberShown;
        std::int32_t result;
        bool asleep;       // the attack input still sleeps
        bool acted;        // a card (attack) or an operator (defence) is placed
        const char* hint;  // nullptr: none
    };
    const Case cases[] = {
        {"draw mode", PhaseDrawMode, 5, false, 0, false, false, kDrawHint},
        {"draw mode from a defence", PhaseDrawMode, 6, true, 0, false, false, kDrawHint},
        {"draw mode with a full hand", PhaseDrawMode, 7, false, 0, false, false, kFullHandHint},
        {"defence against no attack", PhaseDefenseInput, 5, false, 0, false, false, kNoAttackHint},
        {"defence against no attack, an operator placed", PhaseDefenseInput, 5, false, 0, false,
         true, kNoAttackHint},
        {"defence against an attack", PhaseDefenseInput, 5, true, 0, false, false, kDefenseHint},
        {"defence with an operator placed", PhaseDefenseInput, 5, true, 0, false, true, nullptr},
        {"attack input, awake", PhaseAttackInput, 5, false, 0, false, false, kAttackHint},
        {"attack input, a card placed", PhaseAttackInput, 5, false, 0, false, true, nullptr},
        {"attack input still asleep", PhaseAttackInput, 5, false, 0, true, false, nullptr},
        {"the opponent's empty attack still being announced", PhaseAnnounceOpponentAttack, 5, false,
         0, false, false, nullptr},
        {"the defence is being evaluated", PhaseEvaluateDefense, 5, false, 0, false, false,
         nullptr},
        {"the battle is decided", PhaseDefenseInput, 5, false, OutcomePlayerWon, false, false,
         nullptr},
        {"the battle is decided in an attack", PhaseAttackInput, 5, false, OutcomePlayerLost, false,
         false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        b.rules.battlePhase = c.phase;
        b.rules.playerTurn = c.phase == PhaseAttackInput ? 1 : 0;
        b.rules.drawReturnPhase = c.phase == PhaseDrawMode ? DrawReturnDefense : DrawReturnNone;
        b.rules.handCount = c.handCount;
        b.rules.playerHand.assign(c.handCount, 4);
        b.rules.battleResult = c.result;
        b.rules.inputCooldown = c.asleep ? 40 : -1;
        b.opponent.attackNumbers[0] = c.opponentNumberShown ? 6 : -1;
        b.opponent.attackShown[0] = c.opponentNumberShown ? 1 : 0;
        if (c.acted && c.phase == PhaseAttackInput) place(1, 4);
        if (c.acted && c.phase == PhaseDefenseInput) {
            b.rules.exprOperators[0] = kCodeMinus;
            b.rules.defenseOperatorCount = 1;
            b.rules.inputStep = 2;
        }
        kit::setFontSize(40);
        const auto draws = frame();
        const Draw* hint = textAt(draws, 60, 216);
        if (c.hint == nullptr) {
            EXPECT_EQ(hint, nullptr) << hint->text;
            continue;
        }
        ASSERT_NE(hint, nullptr);
        // Clear of the plates below it (the draw and healing tags) by a few pixels.
        for (const Draw& d : draws) {
            if (d.kind != Kind::Fill || d.y2 <= hint->y || d.y >= hint->y + 40) continue;
            EXPECT_GE(d.y, hint->y + hint->fontSize + 4) << "a plate under the hint";
        }
        EXPECT_EQ(hint->text, c.hint);
        EXPECT_EQ(hint->fontSize, 22);
        EXPECT_EQ(hint->colour, kit::colour(255, 240, 150)) << "the hint colour";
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
        const Draw* stock = textAt(draws, b.layout.operatorButtons[k].x + 29, 360);
        ASSERT_NE(stock, nullptr);
        EXPECT_EQ(stock->brightness, 255) << "the count stays bright";
    }
    const auto animation = withPath(draws, assets::kOperatorAnims[3]);
    ASSERT_EQ(animation.size(), 1u);
    EXPECT_EQ(animation[0].brightness, 90);
    EXPECT_EQ(draws.back().brightness, 255) << "nothing after the operators is dimmed";
}

}  // namespace
