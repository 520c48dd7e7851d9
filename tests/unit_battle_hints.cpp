// The battle's one-line hints and the greyed operators: each shows exactly
// while the battle waits on what it explains.
#include <gtest/gtest.h>

#include <string>

#include "battle_view/battle_hints.h"
#include "core/asset_manifest.h"
#include "tests/battle_screen_fixture.h"

namespace {

// Empty subclass that gives this file's suite its name over the battle-screen fixture.
class BattleHintsTest : public BattleScreenTest {};

// Short local names for the hint texts the table expects.
constexpr const char* kDrawHint = kHintDrawMode;
constexpr const char* kFullHandHint = kHintFullHand;
constexpr const char* kNoAttackHint = kHintNoAttack;
constexpr const char* kAttackHint = kHintAttack;
constexpr const char* kDefenseHint = kHintDefense;

TEST_F(BattleHintsTest, EachHintShowsExactlyWhileItsConditionHolds) {
    struct Case {
        const char* what;
        BattlePhase phase;
        // Cards in hand; the hand is filled with that many copies of card 4.
        std::int32_t handCount;
        // Whether the computer's first attack number is shown, i.e. whether there is an attack to
        // defend.
        bool opponentNumberShown;
        // 0 while running; the decided rows expect no hint.
        std::int32_t result;
        bool asleep;           // the attack input still sleeps
        bool acted;            // a card (attack) or an operator (defence) is placed
        const char* hint;      // nullptr: none
        bool waiting = false;  // an operator placed and no card after it
    };
    // The rows cover each hint's condition and its near misses. The full-hand text replaces the
    // draw hint at 7 cards, and an awake attack input with nothing placed shows the attack hint.
    // An operator waiting for its number shows the number hint in either input.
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
        // An empty hand: how cards come, in either input.
        {"attack input with no card in hand", PhaseAttackInput, 0, false, 0, false, false,
         kHintEmptyHandAttack},
        {"attack input with no card, still asleep", PhaseAttackInput, 0, false, 0, true, false,
         nullptr},
        {"defence with no card in hand", PhaseDefenseInput, 0, true, 0, false, false,
         kHintEmptyHandDefense},
        {"defence against no attack with no card", PhaseDefenseInput, 0, false, 0, false, false,
         kHintEmptyHandDefense},
        // "17 ÷ ＝": 決 定 refuses until a card follows the operator.
        {"defence with an operator and no number", PhaseDefenseInput, 5, true, 0, false, true,
         kHintNumberAfterOperator, true},
        {"defence against no attack, an operator and no number", PhaseDefenseInput, 5, false, 0,
         false, true, kHintNumberAfterOperator, true},
        {"attack with an operator and no number after it", PhaseAttackInput, 5, false, 0, false,
         true, kHintNumberAfterOperator, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one fixture, so each begins with fresh() before its fields are set.
        fresh();
        b.rules.battlePhase = c.phase;
        // Only the attack input is the player's turn.
        b.rules.playerTurn = c.phase == PhaseAttackInput ? 1 : 0;
        // Draw-mode rows are set to return to the defence; other phases return nowhere.
        b.rules.drawReturnPhase = c.phase == PhaseDrawMode ? DrawReturnDefense : DrawReturnNone;
        b.rules.handCount = c.handCount;
        b.rules.playerHand.assign(c.handCount, 4);
        b.rules.battleResult = c.result;
        // 40 frames of cooldown keep the attack input asleep; -1 is awake.
        b.rules.inputCooldown = c.asleep ? 40 : -1;
        // -1 with the shown flag cleared is the no-attack case.
        b.opponent.attackNumbers[0] = c.opponentNumberShown ? 6 : -1;
        b.opponent.attackShown[0] = c.opponentNumberShown ? 1 : 0;
        if (c.acted && c.phase == PhaseAttackInput) place(1, 4);
        // An operator in slot 0 with the step at 2 and no second number: the expression waits on a
        // card.
        if (c.waiting && c.phase == PhaseAttackInput) {
            b.rules.exprOperators[0] = kCodePlus;
            b.rules.inputStep = 2;
        }
        // One placed defence operator; the card after it goes in exprSlotCards[0] unless the row
        // waits.
        if (c.acted && c.phase == PhaseDefenseInput) {
            b.rules.exprOperators[0] = kCodeMinus;
            b.rules.defenseOperatorCount = 1;
            b.rules.inputStep = 2;
            // A number after the operator, unless the case leaves it waiting.
            if (!c.waiting) b.rules.exprSlotCards[0] = {0, 1};
        }
        // Set to 40 before drawing, so the last check can see that the hint's size 22 was undone.
        kit::setFontSize(40);
        const auto draws = frame();
        // The hint is the text drawn at (60, 206).
        const Draw* hint = textAt(draws, 60, 206);
        if (c.hint == nullptr) {
            // The message is built only on failure, when hint is non-null, so the dereference only
            // happens when there is a hint to show.
            EXPECT_EQ(hint, nullptr) << hint->text;
            continue;
        }
        ASSERT_NE(hint, nullptr);
        // Clear of the plates below it (the draw and healing tags) by a few pixels.
        for (const Draw& d : draws) {
            // Only fills that overlap the hint's 40-pixel band are checked. Each must start at
            // least the font size plus 4 below the hint's top, e.g. 206 + 22 + 4 = 232.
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
    // Stocks 0, 3, 1, 0: plus and divide are spent.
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
        // Spent operators draw at brightness 90, the rest at full 255.
        EXPECT_EQ(pictures[0].brightness, spent[k] ? 90 : 255);
        // The stock count is the text at the button's x + 29, y 360.
        const Draw* stock = textAt(draws, b.layout.operatorButtons[k].x + 29, 360);
        ASSERT_NE(stock, nullptr);
        EXPECT_EQ(stock->brightness, 255) << "the count stays bright";
    }
    // The hovered divide's animation is dimmed along with its card.
    const auto animation = withPath(draws, assets::kOperatorAnims[3]);
    ASSERT_EQ(animation.size(), 1u);
    EXPECT_EQ(animation[0].brightness, 90);
    EXPECT_EQ(draws.back().brightness, 255) << "nothing after the operators is dimmed";
}

}  // namespace
