// The computer's side of the turn machine and every announcement: paying for
// a defence, skipping one, the healing decision, and what is read aloud.
#include <cstdlib>
#include <functional>

#include "tests/turn_fixture.h"

namespace {

using namespace turn_test;

// The computer skips its defence at 30 points and defends at 45. A fixed seed makes its choices
// the same on every run.
TEST_F(TurnMachine, TheComputerPaysForADefenceAndGainsTwoCardsWhenItSkips) {
    const struct {
        const char* name;
        int comHp;
        bool skips;
    } kCases[] = {{"defends at 45", 45, false}, {"skips at 30", 30, true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        NUMCARD_SEED(41u);
        begin(2);
        b.rules.opponentHp = c.comHp;
        b.opponent.handCount = 5;  // no card to gain
        b.rules.playerResult = 10;
        b.rules.battlePhase = PhaseOpponentDefends;
        // One frame in PhaseOpponentDefends makes the decision, copies playerResult into
        // attackValue and moves on to the announcement.
        frame();
        ASSERT_EQ(b.rules.battlePhase, PhaseAnnounceOpponentDefense);
        EXPECT_EQ(b.rules.attackValue, 10);
        EXPECT_EQ(b.rules.opponentDefendedEmpty, c.skips ? 1 : 0);
        // An operator is chosen even when the defence is skipped; its stock shows whether it was
        // spent.
        const int op = b.opponent.defenseOperators[0];
        ASSERT_TRUE(isOperatorIndex(op));
        // Only the sounds made after this mark, that is by the announcing frame, are compared.
        const std::size_t mark = trace.size();
        frame();
        if (c.skips) {
            // Skipping takes the hand from 5 to 7 cards, uses no expression numbers, keeps the
            // operator stock at 3 and lets all 10 points through as damage.
            EXPECT_EQ(b.opponent.handCount, 7);
            EXPECT_EQ(b.mind.comExprNumberCount, 0);
            EXPECT_EQ(b.rules.damageToOpponent, 10);
            EXPECT_EQ(b.mind.comOperatorStock[op], 3);
            // A defence that was not played is neither shown nor read out.
            for (int k = 0; k < 4; ++k) EXPECT_EQ(b.opponent.defenseShown[k], 0);
            expectSounds(soundsSince(mark), {"v9", "n10"});
        } else {
            // Defending spends one number card (5 to 4) and one of the chosen operator (3 to 2),
            // then reads that operator, the number, voice 9 and the damage that is left.
            EXPECT_EQ(b.opponent.handCount, 4);
            EXPECT_EQ(b.mind.comExprNumberCount, 1);
            EXPECT_EQ(b.mind.comOperatorStock[op], 2);
            EXPECT_EQ(b.opponent.defenseShown[0], 1);
            expectSounds(soundsSince(mark), {"v" + std::to_string(op),
                                             "n" + std::to_string(b.opponent.defenseNumbers[0]),
                                             "v9", "n" + std::to_string(b.rules.damageToOpponent)});
        }
        EXPECT_EQ(b.rules.battlePhase, PhaseApplyAttack);
    }
}

TEST_F(TurnMachine, AnnouncementsReadEveryTermThenTheValue) {
    struct Case {
        const char* name;
        BattlePhase phase;
        std::function<void(ComBattle&)> set;
        std::vector<std::string> sounds;
        BattlePhase nextPhase;
    };
    // Each case starts in an announcing phase, fills in state through its lambda, and names the
    // sounds expected from that one frame and the phase that follows.
    const Case kCases[] = {
        {"player's negative value",
         PhaseAnnounceAttack,
         [](ComBattle& r) { r.rules.playerResult = -12; },
         {"v9", "v34", "n12", "v10..12"},
         PhaseOpponentDefends},
        {"player's value of 100 and more",
         PhaseAnnounceAttack,
         [](ComBattle& r) { r.rules.playerResult = 729; },
         {"v9", "n729", "v10..12"},
         PhaseOpponentDefends},
        {"computer, three numbers",
         PhaseAnnounceOpponentAttack,
         [](ComBattle& r) {
             // The announcement reads the stored attackResult instead of working it out: 4 + 0 × 2
             // is read with plus as v0 and times as v1, followed by v9 and n4.
             r.mind.comExprNumberCount = 3;
             r.opponent.attackNumbers[0] = 4;
             r.opponent.attackNumbers[1] = 0;
             r.opponent.attackNumbers[2] = 2;
             r.opponent.attackOperators[0] = kOpPlus;
             r.opponent.attackOperators[1] = kOpTimes;
             r.opponent.attackResult = 4;
         },
         {"n4", "v0", "n0", "v1", "n2", "v9", "n4", "v10..12"},
         PhaseDefenseInput},
        {"computer, negative tactic",
         PhaseAnnounceOpponentAttack,
         [](ComBattle& r) {
             // 1 − 5 is read with minus as v2. The result −4 is then read as v34 followed by its
             // magnitude n4, just as the player's −12 is read as v34 and n12.
             r.mind.comExprNumberCount = 2;
             r.opponent.attackNumbers[0] = 1;
             r.opponent.attackNumbers[1] = 5;
             r.opponent.attackOperators[0] = kOpMinus;
             r.opponent.attackResult = -4;
         },
         {"n1", "v2", "n5", "v9", "v34", "n4", "v10..12"},
         PhaseDefenseInput},
        {"computer, no expression",
         PhaseAnnounceOpponentAttack,
         [](ComBattle& r) {
             // With no expression, only the value 0 and the closing token are heard.
             r.mind.comExprNumberCount = 0;
             r.opponent.attackResult = 0;
         },
         {"n0", "v10..12"},
         PhaseDefenseInput},
        {"computer heals",
         PhaseAnnounceOpponentAttack,
         [](ComBattle& r) {
             // A healing is read like an attack, but it skips the player's defence input.
             r.rules.opponentRecovering = 1;
             r.mind.comExprNumberCount = 2;
             r.opponent.attackNumbers[0] = 3;
             r.opponent.attackNumbers[1] = 8;
             r.opponent.attackOperators[0] = kOpPlus;
             r.opponent.attackResult = 11;
         },
         {"n3", "v0", "n8", "v9", "n11", "v10..12"},
         PhaseApplyOpponentAttack},
        {"computer's two-step defence",
         PhaseAnnounceOpponentDefense,
         [](ComBattle& r) {
             // Both operator-and-number pairs of a two-step defence are read, then v9 and
             // damageToOpponent, with no closing token after them.
             r.mind.comDefenseTwoSteps = 1;
             r.opponent.defenseOperators[0] = kOpMinus;
             r.opponent.defenseOperators[1] = kOpTimes;
             r.opponent.defenseNumbers[0] = 3;
             r.opponent.defenseNumbers[1] = 4;
             r.rules.damageToOpponent = 8;
         },
         {"v2", "n3", "v1", "n4", "v9", "n8"},
         PhaseApplyAttack},
        {"player's defence value",
         PhaseAnnounceDefense,
         [](ComBattle& r) { r.rules.damageToPlayer = -6; },
         {"v9", "v34", "n6"},
         PhaseApplyOpponentAttack},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        NUMCARD_SEED(42u);
        begin(3);
        // Only the two-step case sets this flag, so it is cleared before every case.
        b.mind.comDefenseTwoSteps = 0;
        b.rules.battlePhase = c.phase;
        // This depends on the enum order: every phase from PhaseOpponentAttacks to
        // PhaseEndOpponentTurn belongs to the computer's turn.
        if (c.phase >= PhaseOpponentAttacks && c.phase <= PhaseEndOpponentTurn)
            b.rules.playerTurn = 0;
        // The case's state is set after begin so that it overrides whatever begin left.
        c.set(b);
        const std::size_t mark = trace.size();
        frame();
        expectSounds(soundsSince(mark), c.sounds);
        EXPECT_EQ(b.rules.battlePhase, c.nextPhase);
        // Only the healing case meets both conditions. Its 11 points go straight to
        // damageToPlayer.
        if (c.nextPhase == PhaseApplyOpponentAttack && c.phase == PhaseAnnounceOpponentAttack) {
            EXPECT_EQ(b.rules.damageToPlayer, 11);
        }
    }
}

// Healing needs at most 16 points (17 is too many), at least one use left and at least one card in
// hand; each case breaks one of these conditions or meets all of them.
TEST_F(TurnMachine, TheComputerHealsOnlyWhenLowWithUsesAndCards) {
    const struct {
        int comHp, uses, cards;
        bool heals;
    } kCases[] = {{16, 2, 5, true}, {17, 2, 5, false}, {16, 0, 5, false}, {16, 2, 0, false}};
    for (const auto& c : kCases) {
        SCOPED_TRACE("points " + std::to_string(c.comHp) + ", uses " + std::to_string(c.uses) +
                     ", cards " + std::to_string(c.cards));
        NUMCARD_SEED(43u);
        begin(3);
        b.rules.battlePhase = PhaseOpponentAttacks;
        b.rules.playerTurn = 0;
        b.rules.opponentHp = c.comHp;
        b.rules.opponentRecoverUses = c.uses;
        b.opponent.handCount = c.cards;
        // With the hit flag raised and a banner 5 frames long, the computer must not act until the
        // banner ends.
        b.opponentHitFlag = 1;
        b.anims.bannerAnim.opponentBannerActive = 1;
        bannerLength = 5;
        EXPECT_EQ(runWhileIn(PhaseOpponentAttacks), 5) << "the computer waits for its banner";
        EXPECT_EQ(b.opponentHitFlag, 0);
        EXPECT_EQ(b.rules.opponentRecovering, c.heals ? 1 : 0);
        // The shown result matches the computed one whether the computer heals or attacks.
        EXPECT_EQ(b.opponent.shownResult, b.opponent.attackResult);
        if (c.heals) {
            // A healing is always a sum of two numbers with a first term from 1 to 9, and it uses
            // two number cards (5 to 3).
            EXPECT_EQ(b.mind.comExprNumberCount, 2);
            EXPECT_EQ(b.opponent.attackOperators[0], kOpPlus);
            EXPECT_GE(b.opponent.attackNumbers[0], 1);
            EXPECT_LE(b.opponent.attackNumbers[0], 9);
            EXPECT_EQ(b.opponent.attackResult,
                      b.opponent.attackNumbers[0] + b.opponent.attackNumbers[1]);
            EXPECT_EQ(b.opponent.handCount, 3);
            for (int k = 0; k < 3; ++k) EXPECT_EQ(b.opponent.attackShown[k], 1);
            frame();
            EXPECT_EQ(b.rules.battlePhase, PhaseApplyOpponentAttack) << "a healing is not defended";
            EXPECT_EQ(b.rules.damageToPlayer, b.opponent.attackResult);
        } else {
            // Without a healing, no recovery use is spent.
            EXPECT_EQ(b.rules.opponentRecoverUses, c.uses);
        }
    }
}

}  // namespace
