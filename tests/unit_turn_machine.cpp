// The turn machine of a battle against the computer, through whole turns:
// attacks and healing from the input, the turn ends, draws, the refill, the
// trace, and whole battles of random clicks.
#include <cstdlib>
#include <functional>
#include <random>

#include "tests/turn_fixture.h"

namespace {

using namespace turn_test;

// ---- whole turns through the player's input ----------------------------------------

TEST_F(TurnMachine, AnAttackWithoutACardIsZeroAndKeepsEveryCard) {
    NUMCARD_SEED(33u);
    begin(3);
    // The hand and pile are saved to show that an empty attack moves no card.
    const std::vector<int> handBefore = hand(), pileBefore = pile();
    wake();
    const std::size_t mark = trace.size();
    click(kDecide);
    EXPECT_EQ(b.rules.exprNumberCount, 0);
    // An empty attack is counted as zero numbers, with 0 in the first slot and a result of 0.
    EXPECT_EQ(b.rules.exprNumbers[0], 0);
    EXPECT_EQ(b.rules.playerResult, 0);
    runUntil(PhaseOpponentDefends);
    const auto sounds = soundsSince(mark);
    ASSERT_GE(sounds.size(), 3u);
    // Only the first three sounds are compared; later phases add more.
    expectSounds({sounds.begin(), sounds.begin() + 3}, {"v9", "n0", "v10..12"});
    frame();  // the computer defends against 0 like against any value
    EXPECT_EQ(b.rules.attackValue, 0);
    runUntil(PhaseOpponentAttacks);
    // The hand and pile are unchanged and still hold 5 cards.
    EXPECT_EQ(hand(), handBefore);
    EXPECT_EQ(pile(), pileBefore);
    EXPECT_EQ(b.rules.handCount, 5);
}

TEST_F(TurnMachine, HealingFrom45By9LosesTheBattle) {
    NUMCARD_SEED(34u);
    begin(2);
    arrangeHand({9, 1, 2, 3, 4});
    b.rules.playerHp = 45;
    // The bar end is set from the points, 100 plus 14 per point, so the bar matches 45.
    b.anims.hpBar.playerBarEnd = 100 + 14 * 45;
    const int comCards = b.opponent.handCount;
    wake();
    // The recover switch turns on before a single card of 9 is picked and confirmed.
    click(kRecover);
    click(handCard(0));
    const std::size_t mark = trace.size();
    click(kDecide);
    runUntil(PhaseApplyAttack);
    expectSounds(soundsSince(mark), {"v9", "n9", "v10..12"});
    EXPECT_EQ(b.rules.damageToOpponent, 9);
    EXPECT_EQ(b.opponent.handCount, comCards) << "healing is not defended";
    runWhileIn(PhaseApplyAttack);
    // 45 plus 9 is capped at 50, which decides the battle with result 1.
    EXPECT_EQ(b.rules.playerHp, 50);
    EXPECT_EQ(b.rules.battleResult, 1);

    // Decided: nothing moves any more, whatever is clicked.
    const std::size_t traced = trace.size();
    const std::vector<int> handAfter = hand();
    // Every target gets a left and a right click after the decision. An unchanged trace size means
    // no new trace lines were written.
    for (ScreenPoint p : {kDecide, kRecover, kDraw, handCard(0), operatorButton(0)}) {
        click(p);
        rightClick();
    }
    EXPECT_EQ(trace.size(), traced);
    EXPECT_EQ(b.rules.battlePhase, PhaseApplyAttack);
    EXPECT_EQ(b.rules.playerHp, 50);
    EXPECT_EQ(b.rules.battleResult, 1);
    EXPECT_EQ(hand(), handAfter);
}

TEST_F(TurnMachine, ANegativeAttackRaisesTheComputerTo50AndWins) {
    NUMCARD_SEED(35u);
    begin(2);  // defends with 0..4: -71 stays at -17 or below whatever it picks
    arrangeHand({1, 9, 8, 2, 3});
    b.rules.opponentHp = 45;
    b.anims.hpBar.opponentBarEnd = 700 - 14 * 45;
    wake();
    click(handCard(0));
    click(operatorButton(kMinusButton));
    click(handCard(1));
    click(operatorButton(kTimesButton));
    click(handCard(2));
    const std::size_t mark = trace.size();
    click(kDecide);
    runUntil(PhaseOpponentDefends);
    // Times is applied before minus: 1 minus 9 times 8 is 1 minus 72, which is -71.
    EXPECT_EQ(b.rules.playerResult, -71);
    expectSounds(soundsSince(mark), {"v9", "v34", "n71", "v10..12"});
    runUntil(PhaseApplyAttack);
    // Any damage of -5 or lower takes the computer from 45 to 50.
    EXPECT_LE(b.rules.damageToOpponent, -5);
    runWhileIn(PhaseApplyAttack);
    EXPECT_EQ(b.rules.opponentHp, 50);
    EXPECT_EQ(b.rules.battleResult, 2);
}

TEST_F(TurnMachine, TheFirstCardOfEachValueLeavesAndGoesToTheBackOfThePile) {
    NUMCARD_SEED(36u);
    begin(3);
    // The hand holds two 3s. The click picks the 3 at index 2, yet the 3 at index 0 is the one
    // removed.
    arrangeHand({3, 5, 3, 7, 1});
    const std::vector<int> pileBefore = pile();
    wake();
    click(handCard(2));
    click(operatorButton(kPlusButton));
    click(handCard(4));
    click(kDecide);
    runUntil(PhaseOpponentAttacks);
    // The 3 at index 0 and the 1 have left the hand, and the order of the rest is kept.
    EXPECT_EQ(hand(), (std::vector<int>{5, 3, 7}));
    EXPECT_EQ(b.rules.handCount, 3);
    std::vector<int> pileAfter = pileBefore;
    // The cards go to the back of the pile in expression order: the 3, then the 1.
    pileAfter.push_back(3);
    pileAfter.push_back(1);
    EXPECT_EQ(pile(), pileAfter);
    // The expression is cleared for the computer's turn.
    for (int s = 0; s < kExprSlotCount; ++s) {
        EXPECT_EQ(b.rules.exprNumbers[s], -1);
        EXPECT_EQ(b.rules.exprSlotCards[s].filled, 0);
    }
    EXPECT_EQ(b.rules.exprOperators[0], -1);
    EXPECT_EQ(b.rules.operators[0].available, 1);
    // The turn passes to the computer, and its banner starts.
    EXPECT_EQ(b.rules.playerTurn, 0);
    EXPECT_EQ(b.anims.bannerAnim.opponentBannerActive, 1);
}

TEST_F(TurnMachine, AnEmptyDefenseDrawsTwoCardsAtTheEndOfTheTurn) {
    NUMCARD_SEED(37u);
    begin(3);
    wake();
    click(kDecide);
    runUntil(PhaseDefenseInput);
    ASSERT_EQ(b.rules.handCount, 5);
    // The two front cards of the pile, which the end of the turn should draw.
    const int first = b.drawPile[0], second = b.drawPile[1];
    click(kDecide);
    EXPECT_EQ(b.rules.playerDefendedEmpty, 1);
    runUntil(PhaseAttackInput);
    // The hand goes from 5 to 7, and the turn number moves on to 2.
    EXPECT_EQ(b.rules.handCount, 7);
    EXPECT_EQ(b.rules.lastDrawCount, 2);
    EXPECT_EQ(b.anims.drawAnim.drawnValues[0], first);
    EXPECT_EQ(b.anims.drawAnim.drawnValues[1], second);
    EXPECT_EQ(b.rules.pendingDraw, 0);
    EXPECT_EQ(b.rules.playerDefendedEmpty, 0);
    EXPECT_EQ(b.rules.turnNumber, 2);
}

TEST_F(TurnMachine, AnOperatorUsedUpIsRefilledAtTheEndOfTheNextComputerTurn) {
    NUMCARD_SEED(38u);
    begin(3);  // small attacks: the player survives two turns undefended
    // Plus has a single use, so this attack uses it up.
    b.rules.operators[0].stock = 1;
    b.rules.operatorStockDraft[0] = 1;
    wake();
    click(handCard(0));
    click(operatorButton(kPlusButton));
    click(handCard(1));
    click(kDecide);
    // The confirm commits plus's stock to 0.
    EXPECT_EQ(b.rules.operators[0].stock, 0);
    runUntil(PhaseDefenseInput);
    click(kDecide);
    runUntil(PhaseAttackInput);
    ASSERT_EQ(b.rules.battleResult, 0);
    EXPECT_EQ(b.rules.operators[0].stock, 0) << "not at the end of this computer turn";
    // The end of this computer turn only flags plus for a refill.
    EXPECT_EQ(b.rules.operators[0].refillPending, 1);

    wake();
    click(handCard(0));
    click(operatorButton(kPlusButton));
    // Plus stays empty through the next attack, so its button is refused.
    EXPECT_EQ(b.rules.inputStep, 1) << "plus has no use during the next turn";
    click(kDecide);
    runUntil(PhaseDefenseInput);
    EXPECT_EQ(b.rules.operators[0].stock, 0);
    click(kDecide);
    runUntil(PhaseAttackInput);
    ASSERT_EQ(b.rules.battleResult, 0);
    // The end of the second computer turn refills plus to 3 in both stock and draft and clears the
    // flag.
    EXPECT_EQ(b.rules.operators[0].stock, 3);
    EXPECT_EQ(b.rules.operatorStockDraft[0], 3);
    EXPECT_EQ(b.rules.operators[0].refillPending, 0);
}

TEST_F(TurnMachine, RefillFlagsAtOneTurnEndAndFillsAtTheNextForBothSides) {
    NUMCARD_SEED(39u);
    begin(3);
    b.rules.operators[1].stock = 0;
    b.rules.operatorStockDraft[1] = 0;
    b.rules.operators[2].stock = 0;
    b.rules.operatorStockDraft[2] = 0;
    // Times starts empty and already flagged, while minus starts empty without a flag.
    b.rules.operators[2].refillPending = 1;
    // The computer's stocks and flags by index: index 0 is empty and flagged, index 2 is empty
    // without a flag, and index 3 holds -1.
    const int comStock[4] = {0, 1, 0, -1};
    const int comFlag[4] = {1, 0, 0, 0};
    for (int j = 0; j < 4; ++j) {
        b.mind.comOperatorStock[j] = comStock[j];
        b.mind.comRefillPending[j] = comFlag[j];
    }
    // The frame of PhaseEndOpponentTurn refills both sides.
    const auto endOpponentTurnFrame = [this] {
        b.rules.battlePhase = PhaseEndOpponentTurn;
        frame();
        ASSERT_EQ(b.rules.battlePhase, PhaseAttackInput);
    };
    endOpponentTurnFrame();
    EXPECT_EQ(b.rules.operators[1].stock, 0);
    EXPECT_EQ(b.rules.operators[1].refillPending, 1);
    EXPECT_EQ(b.rules.operators[2].stock, 3);
    EXPECT_EQ(b.rules.operatorStockDraft[2], 3);
    EXPECT_EQ(b.rules.operators[2].refillPending, 0);
    // After one turn end, flagged empty operators are refilled to 3, unflagged empty ones are
    // flagged, and the stock of 1 and the -1 are left alone without a flag.
    EXPECT_EQ(std::vector<int>(b.mind.comOperatorStock, b.mind.comOperatorStock + 4),
              (std::vector<int>{3, 1, 0, -1}));
    EXPECT_EQ(std::vector<int>(b.mind.comRefillPending, b.mind.comRefillPending + 4),
              (std::vector<int>{0, 0, 1, 0}));
    // The second turn end fills the operators flagged by the first.
    endOpponentTurnFrame();
    EXPECT_EQ(b.rules.operators[1].stock, 3);
    EXPECT_EQ(b.rules.operatorStockDraft[1], 3);
    EXPECT_EQ(b.mind.comOperatorStock[2], 3);
}

// ---- draws -----------------------------------------------------------------------------

TEST_F(TurnMachine, DrawStepTable) {
    const struct {
        int handSize, pending, drawn, lastDrawCount;
    } kCases[] = {{5, 2, 2, 2}, {6, 2, 1, 1}, {7, 2, 0, 0},
                  {6, 1, 1, 1}, {7, 1, 0, 0}, {4, 0, 0, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE("hand " + std::to_string(c.handSize) + ", pending " +
                     std::to_string(c.pending));
        NUMCARD_SEED(40u);
        begin(3);
        // The hand is made of the first cards of the default deck, so the rest of the deck stays
        // in the pile.
        arrangeHand(
            std::vector<int>(std::begin(kDefaultDeck), std::begin(kDefaultDeck) + c.handSize));
        const std::vector<int> handBefore = hand(), pileBefore = pile();
        b.rules.pendingDraw = c.pending;
        b.rules.lastDrawCount = 0;
        // drawStep is called directly, outside any frame.
        drawStep(b);
        EXPECT_EQ(b.rules.handCount, c.handSize + c.drawn);
        EXPECT_EQ(static_cast<int>(b.playerHand.size()), b.rules.handCount);
        EXPECT_EQ(b.rules.lastDrawCount, c.lastDrawCount);
        // pendingDraw is cleared even when the hand had room for fewer cards.
        EXPECT_EQ(b.rules.pendingDraw, 0);
        std::vector<int> expected = handBefore;
        expected.insert(expected.end(), pileBefore.begin(), pileBefore.begin() + c.drawn);
        EXPECT_EQ(hand(), expected) << "cards come from the front of the pile";
        if (c.drawn == 2) {
            EXPECT_EQ(b.anims.drawAnim.drawnValues[0], pileBefore[0]);
            EXPECT_EQ(b.anims.drawAnim.drawnValues[1], pileBefore[1]);
        }
        EXPECT_EQ(cardsInPlay(), defaultDeck());
    }
}

// ---- the trace ----------------------------------------------------------------------------

TEST_F(TurnMachine, EveryTurnStartIsTraced) {
    NUMCARD_SEED(44u);
    begin(3);
    auto turns = events("turn");
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(jsonInt(turns[0], "n"), 1);
    EXPECT_EQ(jsonText(turns[0], "attacker"), "player");
    EXPECT_EQ(jsonInt(turns[0], "player"), 25);
    EXPECT_EQ(jsonInt(turns[0], "opponent"), 25);
    EXPECT_EQ(jsonInt(turns[0], "hand"), 5);
    // Five cards in the hand and 20 in the pile at the start.
    EXPECT_EQ(jsonInt(turns[0], "pile"), 20);
    EXPECT_EQ(jsonInts(turns[0], "cards"), hand());

    wake();
    click(handCard(0));
    click(kDecide);
    runUntil(PhaseOpponentAttacks);
    turns = events("turn");
    ASSERT_EQ(turns.size(), 2u);
    // The computer's half of the turn keeps turn number 1; the number only grows with the player's
    // next attack.
    EXPECT_EQ(jsonInt(turns[1], "n"), 1);
    EXPECT_EQ(jsonText(turns[1], "attacker"), "opponent");
    // The attack used one card, which moved from the hand to the pile: 4 and 21.
    EXPECT_EQ(jsonInt(turns[1], "hand"), 4);
    EXPECT_EQ(jsonInt(turns[1], "pile"), 21);
    EXPECT_EQ(jsonInt(turns[1], "opponent"), b.rules.opponentHp);
    EXPECT_EQ(jsonInts(turns[1], "cards"), hand());

    runUntil(PhaseDefenseInput);
    click(kDecide);
    runUntil(PhaseAttackInput);
    turns = events("turn");
    ASSERT_EQ(turns.size(), 3u);
    EXPECT_EQ(jsonInt(turns[2], "n"), 2);
    EXPECT_EQ(jsonText(turns[2], "attacker"), "player");
    EXPECT_EQ(jsonInt(turns[2], "player"), b.rules.playerHp);
    EXPECT_EQ(jsonInt(turns[2], "hand"), b.rules.handCount);
    EXPECT_EQ(jsonInt(turns[2], "pile"), static_cast<int>(b.drawPile.size()));
    EXPECT_EQ(jsonInts(turns[2], "cards"), hand());
}

// ---- whole battles of random clicks ------------------------------------------------------

class RandomClicks : public TurnMachine {
  protected:
    // The first broken rule of the record, or "" when all hold.
    std::string breach() const {
        if (cardsInPlay() != defaultDeck()) return "cards not conserved";
        if (static_cast<int>(b.playerHand.size()) != b.rules.handCount)
            return "handCount differs from hand";
        if (b.rules.handCount < 0 || b.rules.handCount > kHandLimit) return "hand outside 0..7";
        for (int j = 0; j < kOperatorCount; ++j) {
            if (b.rules.operators[j].stock < 0 || b.rules.operators[j].stock > 3)
                return "stock outside 0..3";
            if (b.rules.operatorStockDraft[j] < 0 || b.rules.operatorStockDraft[j] > 3)
                return "draft outside 0..3";
        }
        // The computer may end at -1; the player never goes below 0.
        if (b.rules.playerHp < 0 || b.rules.playerHp > 50 || b.rules.opponentHp < -1 ||
            b.rules.opponentHp > 50)
            return "points";
        if (b.rules.battlePhase < PhaseStart || b.rules.battlePhase > PhaseDrawMode) return "phase";
        // A decided battle must have at least one side at or beyond 0 or 50.
        if (b.rules.battleResult != 0 && b.rules.playerHp >= 1 && b.rules.playerHp <= 49 &&
            b.rules.opponentHp >= 1 && b.rules.opponentHp <= 49) {
            return "decided with both sides alive";
        }
        // The expression is only checked while it is being built.
        const bool building = b.rules.battlePhase == PhaseAttackInput ||
                              b.rules.battlePhase == PhaseDefenseInput ||
                              b.rules.battlePhase == PhaseDrawMode;
        if (!building) return "";
        int placed = 0;
        for (const OperatorSlot& op : b.rules.operators) {
            if (op.order == 0) continue;
            ++placed;
            // An operator's order is its one-based position in exprOperators, and it can be no
            // higher than 4.
            if (op.order > 4 || b.rules.exprOperators[op.order - 1] != op.code)
                return "operator slot";
        }
        // Each operator placed has taken one input step, so their count is inputStep minus 1.
        if (placed != b.rules.inputStep - 1) return "operators placed differ from inputStep";
        for (int s = 0; s < kExprSlotCount; ++s) {
            const ExprSlotCard& card = b.rules.exprSlotCards[s];
            if (card.filled != 1) continue;
            if (card.handIndex < 0 || card.handIndex >= b.rules.handCount)
                return "slot card outside hand";
            // A filled slot must point into the hand at a card of the slot's value.
            if (b.playerHand[static_cast<std::size_t>(card.handIndex)] != b.rules.exprNumbers[s]) {
                return "slot value differs from its card";
            }
        }
        return "";
    }
};

TEST_F(RandomClicks, CardsAndExpressionStaySoundThroughWholeBattles) {
    // kDecide appears three times, so it is drawn more often than the other targets.
    const std::vector<ScreenPoint> targets = {
        handCard(0),       handCard(1),       handCard(2),       handCard(3),
        handCard(4),       handCard(5),       handCard(6),       operatorButton(0),
        operatorButton(1), operatorButton(2), operatorButton(3), kDecide,
        kDecide,           kDecide,           kRecover,          kDraw};
    int decided = 0, turns = 0;
    for (int type = 1; type <= 6; ++type) {
        for (std::uint32_t seed : {51u, 52u}) {
            SCOPED_TRACE("opponent " + std::to_string(type));
            // Each opponent kind and seed gets its own game seed.
            NUMCARD_SEED(seed * 10 + static_cast<std::uint32_t>(type));
            begin(type);
            bannerLength = 30;
            std::string first;
            // The hook runs a breach check and keeps only the first rule found broken.
            afterFrame = [&] {
                if (first.empty()) first = breach();
            };
            // The clicks come from their own generator, apart from the game's seed.
            std::mt19937 bot(seed + static_cast<std::uint32_t>(type));
            // A battle stops after 30000 frames, when it is decided, or at the first broken rule.
            for (int f = 0; f < 30000 && b.rules.battleResult == 0 && first.empty(); ++f) {
                const bool building = b.rules.battlePhase == PhaseAttackInput ||
                                      b.rules.battlePhase == PhaseDefenseInput ||
                                      b.rules.battlePhase == PhaseDrawMode;
                // While the expression is being built, a roll under 8 right-clicks, 8 to 39
                // left-clicks a random target and the rest just advance a frame. Outside those
                // phases every step is a plain frame.
                const int roll = static_cast<int>(bot() % 100);
                if (!building || roll >= 40) {
                    frame();
                } else if (roll < 8) {
                    rightClick();
                } else {
                    click(targets[bot() % targets.size()]);
                }
            }
            // The hook captures first by reference, so it is cleared before first goes out of
            // scope.
            afterFrame = nullptr;
            EXPECT_EQ(first, "") << "turn " << b.rules.turnNumber << ", phase "
                                 << b.rules.battlePhase;
            decided += b.rules.battleResult != 0 ? 1 : 0;
            turns += b.rules.turnNumber;
        }
    }
    // Across the 12 battles, at least one is played to a decision.
    EXPECT_GT(decided, 0) << "some battles are played to the end";
    EXPECT_GT(turns, 30) << "the clicks drive whole turns";
}

// A second battle kind runs the player's own phases through runOwnPhase and
// its opponent's phases itself: the shared step must leave those alone.
TEST_F(TurnMachine, OwnPhasesLeaveTheOpponentsPhasesToTheBattleKind) {
    begin(1);
    // Every phase is checked: isOpponentPhase is true for exactly the four computer phases listed.
    for (int p = PhaseStart; p < kPhaseCount; ++p) {
        const BattlePhase phase = static_cast<BattlePhase>(p);
        const bool opponents =
            phase == PhaseOpponentDefends || phase == PhaseAnnounceOpponentDefense ||
            phase == PhaseOpponentAttacks || phase == PhaseAnnounceOpponentAttack;
        EXPECT_EQ(isOpponentPhase(phase), opponents) << "phase " << p;
        if (!opponents) continue;
        // The copy taken before the step is used to show that the computer's hand and the damage
        // are unchanged.
        const ComBattle before = b;
        const std::size_t mark = trace.size();
        b.rules.battlePhase = phase;
        // runOwnPhase with a click elsewhere must leave a computer phase as it is, with no sound
        // and no cue.
        runOwnPhase(b, PlayerCommand{PlayerCommand::What::Elsewhere});
        EXPECT_EQ(b.rules.battlePhase, phase);
        EXPECT_EQ(b.opponent.handCount, before.opponent.handCount);
        EXPECT_EQ(b.rules.damageToOpponent, before.rules.damageToOpponent);
        EXPECT_TRUE(soundsSince(mark).empty()) << "phase " << p;
        EXPECT_TRUE(b.cues.empty()) << "phase " << p;
    }
}

}  // namespace
