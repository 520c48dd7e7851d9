// The player's side of a battle against the computer: picks, undo, the confirm
// rules, the sleeping input, the recover switch and the draw mode.
#include <array>

#include "tests/turn_fixture.h"

namespace {

using namespace turn_test;

// Copies the four draft stocks into an array so whole sets can be compared at once. The drafts
// move with each click while the expression is built; the stocks read by stocks() only change when
// a choice is committed.
std::array<int, kOperatorCount> drafts(const ComBattle& b) {
    return {b.rules.operatorStockDraft[0], b.rules.operatorStockDraft[1],
            b.rules.operatorStockDraft[2], b.rules.operatorStockDraft[3]};
}
std::array<int, kOperatorCount> stocks(const ComBattle& b) {
    return {b.rules.operators[0].stock, b.rules.operators[1].stock, b.rules.operators[2].stock,
            b.rules.operators[3].stock};
}

// Fixture for the player's input, with a helper that brings a battle to the defence.
class PlayerInput : public TurnMachineTest {
  protected:
    // Confirms an empty attack and lets the computer's turn run up to the defence input.
    void toDefense() {
        wake();
        click(kDecide);
        runUntil(PhaseDefenseInput);
        // ASSERT inside this void helper only returns from the helper, so the calling test carries
        // on after a failure here.
        ASSERT_EQ(b.rules.battlePhase, PhaseDefenseInput);
        ASSERT_EQ(b.rules.inputStep, 1);
    }
};

TEST_F(PlayerInput, PicksAreSpokenAndEachOperatorVoicedByItsIndex) {
    NUMCARD_SEED(1u);
    begin(2);
    // A fixed hand makes the values known: the first card is 7.
    arrangeHand({7, 2, 3, 4, 5});
    wake();
    std::size_t mark = trace.size();
    click(handCard(0));
    // The first pick is voiced by its value and placed in slot 0, whose card sits at x 60.
    EXPECT_EQ(soundsSince(mark), std::vector<std::string>{"n7"});
    EXPECT_EQ(b.rules.exprNumbers[0], 7);
    EXPECT_EQ(b.rules.exprSlotCards[0].handIndex, 0);
    EXPECT_EQ(b.exprCardPos[0].x, 60);

    // Buttons in card-code order; voices by operator index (plus, times, minus, divide).
    const struct {
        int button;
        int code;
        const char* voice;
    } kCases[] = {{kPlusButton, 90, "v0"},
                  {kMinusButton, 91, "v2"},
                  {kTimesButton, 92, "v1"},
                  {kDivideButton, 93, "v3"}};
    // Each operator is placed and then taken back by a right click. This brings inputStep from 2
    // back to 1, so every case starts from the same state.
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.voice);
        mark = trace.size();
        click(operatorButton(c.button));
        EXPECT_EQ(soundsSince(mark), std::vector<std::string>{c.voice});
        EXPECT_EQ(b.rules.exprOperators[0], c.code);
        EXPECT_EQ(b.rules.inputStep, 2);
        rightClick();
        EXPECT_EQ(b.rules.inputStep, 1);
        EXPECT_EQ(b.rules.exprOperators[0], -1);
    }
    EXPECT_EQ(b.rules.exprNumbers[0], 7) << "undoing the operator keeps the first number";
}

TEST_F(PlayerInput, UndoGivesBackExactlyTheUsesTaken) {
    NUMCARD_SEED(2u);
    begin(2);
    arrangeHand({1, 2, 3, 4, 5});
    // The draft is set to match the stock, so the undo can be checked to restore exactly 2 and not
    // a full 3.
    b.rules.operators[0].stock = 2;  // plus already used once in an earlier turn
    b.rules.operatorStockDraft[0] = 2;
    const auto draftBefore = drafts(b);
    const auto stockBefore = stocks(b);
    wake();
    click(handCard(0));
    click(operatorButton(kPlusButton));
    click(handCard(1));
    click(operatorButton(kTimesButton));
    click(handCard(2));
    ASSERT_EQ(b.rules.inputStep, 3);
    // Only the two operators placed lose a draft use: plus at index 0 goes from 2 to 1, and times
    // at index 2 goes from 3 to 2.
    EXPECT_EQ(drafts(b), (std::array<int, 4>{1, 3, 2, 3}));

    rightClick();  // times goes, with the third number
    EXPECT_EQ(b.rules.inputStep, 2);
    EXPECT_EQ(drafts(b), (std::array<int, 4>{1, 3, 3, 3}));
    // The operator taken back is available again with order 0. Plus keeps order 1, its one-based
    // position in the expression.
    EXPECT_EQ(b.rules.operators[2].available, 1);
    EXPECT_EQ(b.rules.operators[2].order, 0);
    EXPECT_EQ(b.rules.operators[0].order, 1);
    EXPECT_EQ(b.rules.exprOperators[1], -1);
    EXPECT_EQ(b.rules.exprNumbers[2], -1);
    EXPECT_EQ(b.rules.exprSlotCards[2].filled, 0);
    EXPECT_EQ(b.rules.exprNumbers[1], 2) << "the second number stays";

    rightClick();  // plus goes, with the second number
    EXPECT_EQ(b.rules.inputStep, 1);
    // Plus's draft returns to 2, the value it had before the expression, not to 3.
    EXPECT_EQ(drafts(b), draftBefore) << "no stock above its value before the expression";
    EXPECT_EQ(stocks(b), stockBefore);
    EXPECT_EQ(b.rules.exprNumbers[1], -1);
    EXPECT_EQ(b.exprCardPos[1].x, 0);
    EXPECT_EQ(b.rules.exprNumbers[0], 1);

    rightClick();  // at the first slot: the number itself goes
    EXPECT_EQ(b.rules.exprNumbers[0], -1);
    EXPECT_EQ(b.rules.exprSlotCards[0].filled, 0);
    EXPECT_EQ(drafts(b), draftBefore);
}

TEST_F(PlayerInput, ACardIsUsedOnceAndAnotherCardReplacesTheChoice) {
    NUMCARD_SEED(3u);
    begin(2);
    arrangeHand({4, 6, 8, 1, 2});
    wake();
    click(handCard(0));
    click(handCard(1));  // replaces the first choice
    EXPECT_EQ(b.rules.exprNumbers[0], 6);
    EXPECT_EQ(b.rules.exprSlotCards[0].handIndex, 1);
    click(operatorButton(kPlusButton));
    click(handCard(1));  // already the first number
    // A card already in slot 0 is refused for slot 1, which stays empty.
    EXPECT_EQ(b.rules.exprSlotCards[1].filled, 0);
    EXPECT_EQ(b.rules.exprNumbers[1], -1);
}

TEST_F(PlayerInput, EveryNumberIsPickedWithTheWholeCard) {
    // Each number in turn: a click just outside the card (half-sizes 50 and 75)
    // picks nothing, one just inside its corner picks it.
    NUMCARD_SEED(3u);
    begin(2);
    arrangeHand({4, 6, 8, 1, 2});
    wake();
    const int values[3] = {4, 6, 8};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE("number " + std::to_string(k + 1));
        // From the second number on, an operator goes in the gap first, using a different button
        // each time, since an operator already in the expression is refused.
        if (k > 0) click(operatorButton(kPlusButton + k - 1));
        const ScreenPoint c = handCard(k);
        // With half-sizes 50 and 75, a point 75 above the centre is on the edge and outside, while
        // 49 and 74 from the centre is just inside.
        click({c.x, c.y - 75});
        EXPECT_EQ(b.rules.exprSlotCards[k].filled, 0);
        click({c.x + 49, c.y + 74});
        EXPECT_EQ(b.rules.exprNumbers[k], values[k]);
        EXPECT_EQ(b.rules.exprSlotCards[k].handIndex, k);
    }
}

TEST_F(PlayerInput, AnOperatorNeedsANumberBeforeItACardAfterItAndAUseLeft) {
    NUMCARD_SEED(4u);
    begin(2);
    arrangeHand({3, 5});
    wake();
    click(operatorButton(kPlusButton));  // no first number yet
    EXPECT_EQ(b.rules.inputStep, 1);
    // The refused click takes no use: plus's draft stays at 3.
    EXPECT_EQ(b.rules.operatorStockDraft[0], 3);

    click(handCard(0));
    // Setting minus's draft to 0 makes its button refuse the click.
    b.rules.operatorStockDraft[1] = 0;  // minus used up
    click(operatorButton(kMinusButton));
    EXPECT_EQ(b.rules.inputStep, 1);
    click(operatorButton(kPlusButton));
    ASSERT_EQ(b.rules.inputStep, 2);
    click(handCard(1));
    click(operatorButton(kTimesButton));  // two cards, both placed: nothing follows
    EXPECT_EQ(b.rules.inputStep, 2);
    EXPECT_EQ(b.rules.operatorStockDraft[2], 3);

    // handCount and playerHand are grown together, and the card is taken from the pile, so the
    // hand and the deck stay consistent.
    b.rules.handCount = 3;  // even with a third card, plus is already in the expression
    b.rules.playerHand.push_back(b.rules.drawPile.front());
    b.rules.drawPile.pop_front();
    click(operatorButton(kPlusButton));
    EXPECT_EQ(b.rules.inputStep, 2);
    // Plus's draft is still 2 from its one placement; the second click took nothing.
    EXPECT_EQ(b.rules.operatorStockDraft[0], 2);
}

TEST_F(PlayerInput, ConfirmNeedsEveryNumberAndCommitsTheUses) {
    NUMCARD_SEED(5u);
    begin(2);
    arrangeHand({9, 2, 3, 4, 5});
    wake();
    click(handCard(0));
    click(operatorButton(kMinusButton));
    click(kDecide);  // the second number is missing
    EXPECT_EQ(b.rules.battlePhase, PhaseAttackInput);
    // A refused confirm commits nothing: minus's stock stays at 3.
    EXPECT_EQ(b.rules.operators[1].stock, 3);

    click(handCard(1));
    // A single pressed frame instead of click(), so the phase right after confirming can be seen
    // before the frame that evaluates it.
    kit::headless::setMouse(kDecide.x, kDecide.y);
    frame(kit::kMouseLeft);
    EXPECT_EQ(b.rules.battlePhase, PhaseEvaluateAttack);
    EXPECT_EQ(b.rules.exprNumberCount, 2);
    // Confirming commits the draft into the stock, from 3 to 2, and clears the operator's order.
    EXPECT_EQ(b.rules.operators[1].stock, 2);
    EXPECT_EQ(b.rules.operators[1].order, 0);
    frame();
    // 9 minus 2 gives 7.
    EXPECT_EQ(b.rules.playerResult, 7);
}

TEST_F(PlayerInput, InputSleepsForTheFirst140FramesOfTheTurn) {
    // The 140th frame of attack input still sleeps; the 141st reads the click.
    const struct {
        int idleFrames;
        bool picks;
    } kCases[] = {{139, false}, {140, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.idleFrames);
        NUMCARD_SEED(6u);
        begin(2);
        EXPECT_EQ(b.rules.inputCooldown, 140) << "the battle start does not count";
        for (int i = 0; i < c.idleFrames; ++i) frame();
        kit::headless::setMouse(handCard(0).x, handCard(0).y);
        frame(kit::kMouseLeft);
        EXPECT_EQ(b.rules.exprSlotCards[0].filled == 1, c.picks);
        // The cooldown falls by one each frame, the click frame included, so it ends at 140 minus
        // (idle plus 1): 0 after 139 idle frames and -1 after 140.
        EXPECT_EQ(b.rules.inputCooldown, 139 - c.idleFrames);
        frame();
    }
}

TEST_F(PlayerInput, TheRecoverSwitchIsAwakeWhileTheInputSleeps) {
    NUMCARD_SEED(7u);
    begin(2);
    // Checks that the input is still asleep, so the switch is tested while the sleep lasts.
    ASSERT_GT(b.rules.inputCooldown, 100);
    click(kRecover);
    EXPECT_EQ(b.rules.recoverMode, 1);
    click(kRecover);
    EXPECT_EQ(b.rules.recoverMode, 0);
    // With no healing uses left, the switch will not turn on.
    b.rules.playerRecoverUses = 0;
    click(kRecover);
    EXPECT_EQ(b.rules.recoverMode, 0) << "no healing left";
}

TEST_F(PlayerInput, DrawModeTradesOneUseForOneCardAndKeepsTheExpression) {
    NUMCARD_SEED(8u);
    begin(2);
    arrangeHand({6, 2, 3, 4, 5});
    // The front of the pile is remembered to check that it is the card drawn.
    const int front = b.rules.drawPile.front();
    wake();
    click(handCard(0));
    click(operatorButton(kPlusButton));
    click(kDraw);
    ASSERT_EQ(b.rules.battlePhase, PhaseDrawMode);
    EXPECT_EQ(b.rules.drawReturnPhase, DrawReturnAttack);

    // In draw mode, a left click on an operator with uses trades one of them for a card. Minus's
    // draft goes from 3 to 2, while plus keeps the 2 left by its placement.
    kit::headless::setMouse(operatorButton(kMinusButton).x, operatorButton(kMinusButton).y);
    frame(kit::kMouseLeft);
    EXPECT_EQ(b.rules.battlePhase, PhaseAttackInput);
    EXPECT_EQ(b.rules.drawReturnPhase, DrawReturnNone);
    // The hand grows from 5 to 6 with the pile's front card.
    EXPECT_EQ(b.rules.handCount, 6);
    EXPECT_EQ(b.rules.playerHand.back(), front);
    EXPECT_EQ(b.rules.lastDrawCount, 1);
    EXPECT_EQ(b.rules.pendingDraw, 0);
    EXPECT_EQ(drafts(b), (std::array<int, 4>{2, 2, 3, 3}));
    EXPECT_EQ(stocks(b), drafts(b)) << "the trade is committed at once";
    // The expression is as it was.
    EXPECT_EQ(b.rules.inputStep, 2);
    EXPECT_EQ(b.rules.exprNumbers[0], 6);
    EXPECT_EQ(b.rules.exprSlotCards[0].handIndex, 0);
    EXPECT_EQ(b.rules.exprOperators[0], 90);
    EXPECT_EQ(b.rules.operators[0].order, 1);
    // The trade neither makes nor loses a card.
    EXPECT_EQ(cardsInPlay(), defaultDeck());
    frame();

    // Taking plus back and confirming: only the traded use is gone.
    rightClick();
    click(kDecide);
    EXPECT_EQ(stocks(b), (std::array<int, 4>{3, 2, 3, 3}));
}

TEST_F(PlayerInput, DrawModeLeavesWithoutATrade) {
    struct Case {
        const char* name;
        ScreenPoint at;
        int button;
        // The value given to both minus's draft and its stock; 0 makes the left click on minus a
        // click on an operator without uses.
        int minusDraft;
    };
    const Case kCases[] = {
        {"right click", operatorButton(kMinusButton), kit::kMouseRight, 3},
        {"left click elsewhere", kNowhere, kit::kMouseLeft, 3},
        {"operator without uses", operatorButton(kMinusButton), kit::kMouseLeft, 0}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        NUMCARD_SEED(9u);
        begin(2);
        wake();
        b.rules.operatorStockDraft[1] = c.minusDraft;
        b.rules.operators[1].stock = c.minusDraft;
        click(kDraw);
        ASSERT_EQ(b.rules.battlePhase, PhaseDrawMode);
        kit::headless::setMouse(c.at.x, c.at.y);
        frame(c.button);
        EXPECT_EQ(b.rules.battlePhase, PhaseAttackInput);
        // In every case the hand stays at 5 and minus's draft is unchanged.
        EXPECT_EQ(b.rules.handCount, 5);
        EXPECT_EQ(b.rules.operatorStockDraft[1], c.minusDraft);
        frame();
    }
}

TEST_F(PlayerInput, DrawModeWithAFullHandWaitsForARightClick) {
    NUMCARD_SEED(10u);
    begin(2);
    // Seven cards, the hand limit used by the checks of whole battles.
    arrangeHand({1, 2, 3, 4, 5, 6, 7});
    wake();
    click(kDraw);
    click(operatorButton(kPlusButton));
    EXPECT_EQ(b.rules.battlePhase, PhaseDrawMode) << "a left click does nothing with 7 cards";
    EXPECT_EQ(b.rules.operatorStockDraft[0], 3);
    EXPECT_EQ(b.rules.handCount, 7);
    rightClick();
    EXPECT_EQ(b.rules.battlePhase, PhaseAttackInput);
}

TEST_F(PlayerInput, AOneOperatorDefenseWithoutANumberIsRefused) {
    NUMCARD_SEED(11u);
    begin(3);
    toDefense();
    arrangeHand({4, 1, 2, 3, 5});
    // The computer's attack value, saved to check what the defence adds to it.
    const int incoming = b.opponent.attackResult;
    click(handCard(0));  // a defence starts with an operator
    EXPECT_EQ(b.rules.exprSlotCards[0].filled, 0);
    click(operatorButton(kPlusButton));
    // The operator is placed first, and the input waits for its number.
    EXPECT_EQ(b.rules.defenseOperatorCount, 1);
    EXPECT_EQ(b.rules.inputStep, 2);
    click(kDecide);
    EXPECT_EQ(b.rules.battlePhase, PhaseDefenseInput) << "the operator has no number";

    // After the operator, the same card is accepted as its number.
    click(handCard(0));
    EXPECT_EQ(b.rules.exprNumbers[0], 4);
    kit::headless::setMouse(kDecide.x, kDecide.y);
    frame(kit::kMouseLeft);
    EXPECT_EQ(b.rules.battlePhase, PhaseEvaluateDefense);
    EXPECT_EQ(b.rules.exprNumberCount, 1);
    EXPECT_EQ(b.rules.playerDefendedEmpty, 0);
    // Confirming commits plus's use: its stock goes from 3 to 2.
    EXPECT_EQ(b.rules.operators[0].stock, 2);
    frame();
    // A defence of plus 4 adds 4 to the computer's attack, and the value shown matches the value
    // applied.
    EXPECT_EQ(b.rules.damageToPlayer, incoming + 4);
    EXPECT_EQ(b.damageToPlayerShown, b.rules.damageToPlayer);
}

TEST_F(PlayerInput, DefenseUndoAndTheLimitOfTheHand) {
    NUMCARD_SEED(12u);
    begin(3);
    toDefense();
    // A hand of two cards, so only two operators can get a number.
    arrangeHand({4, 1});
    click(operatorButton(kPlusButton));
    click(handCard(0));
    click(operatorButton(kMinusButton));  // its number needs the second card
    click(handCard(1));
    ASSERT_EQ(b.rules.inputStep, 3);
    click(operatorButton(kTimesButton));  // no third card
    // The third operator is refused: the count stays at 2 and times keeps its 3 uses.
    EXPECT_EQ(b.rules.defenseOperatorCount, 2);
    EXPECT_EQ(b.rules.operatorStockDraft[2], 3);

    // Undo removes the last operator together with its number, and minus gets its draft use back.
    rightClick();
    EXPECT_EQ(b.rules.inputStep, 2);
    EXPECT_EQ(b.rules.defenseOperatorCount, 1);
    EXPECT_EQ(b.rules.exprOperators[1], -1);
    EXPECT_EQ(b.rules.exprNumbers[1], -1);
    EXPECT_EQ(b.rules.operatorStockDraft[1], 3);
    EXPECT_EQ(b.rules.exprNumbers[0], 4);
    rightClick();
    EXPECT_EQ(b.rules.inputStep, 1);
    EXPECT_EQ(b.rules.defenseOperatorCount, 0);
    EXPECT_EQ(b.rules.exprNumbers[0], -1);
    // With everything taken back, all four drafts are full again.
    EXPECT_EQ(drafts(b), (std::array<int, 4>{3, 3, 3, 3}));
}

TEST_F(PlayerInput, DrawModeDuringTheDefenseReturnsToTheDefense) {
    NUMCARD_SEED(13u);
    begin(3);
    toDefense();
    arrangeHand({4, 1, 2});
    click(operatorButton(kPlusButton));
    click(handCard(0));
    click(kDraw);
    ASSERT_EQ(b.rules.battlePhase, PhaseDrawMode);
    EXPECT_EQ(b.rules.drawReturnPhase, DrawReturnDefense);
    // Trading divide draws a card, 3 to 4, and returns to the defence with the operator and its
    // number still in place.
    kit::headless::setMouse(operatorButton(kDivideButton).x, operatorButton(kDivideButton).y);
    frame(kit::kMouseLeft);
    EXPECT_EQ(b.rules.battlePhase, PhaseDefenseInput);
    EXPECT_EQ(b.rules.handCount, 4);
    EXPECT_EQ(b.rules.exprNumbers[0], 4);
    EXPECT_EQ(b.rules.defenseOperatorCount, 1);
    frame();
}

TEST_F(PlayerInput, AStockTradedAwayWhileAnOperatorWasPlacedIsKeptByAnEmptyDefense) {
    // Plus placed, a trade commits the stocks, plus taken back, empty defence:
    // the stock must again match what the player holds.
    NUMCARD_SEED(14u);
    begin(3);
    toDefense();
    arrangeHand({4, 1, 2});
    // Plus has one use left, held in both stock and draft.
    b.rules.operators[0].stock = 1;
    b.rules.operatorStockDraft[0] = 1;
    // Placing plus takes its draft to 0. The trade that follows commits the drafts, so plus's
    // stock becomes 0 even though plus is only placed.
    click(operatorButton(kPlusButton));
    click(kDraw);
    click(operatorButton(kMinusButton));
    ASSERT_EQ(b.rules.battlePhase, PhaseDefenseInput);
    EXPECT_EQ(b.rules.operators[0].stock, 0);
    rightClick();
    // Taking plus back restores the draft to 1 while the stock stays at 0. The empty defence then
    // copies the drafts into the stocks, bringing plus back to 1.
    EXPECT_EQ(b.rules.operatorStockDraft[0], 1);
    click(kDecide);
    EXPECT_EQ(b.rules.playerDefendedEmpty, 1);
    EXPECT_EQ(stocks(b), drafts(b));
    EXPECT_EQ(b.rules.operators[0].stock, 1);
    runUntil(PhaseAttackInput);
    EXPECT_EQ(b.rules.operators[0].refillPending, 0) << "plus still has a use: no refill due";
}

}  // namespace
