// The battle's rules driven by commands alone: no mouse, no layout, no kit
// but its random numbers, no sound. This program links only the rules
// (numcard_battle_rules): what the player does goes in as PlayerCommand,
// what changed comes back in the record and the acts, what is to be said in
// the cues.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "battle/com_battle.h"
#include "battle/com_steps.h"
#include "battle/player_steps.h"
#include "battle/turn_machine.h"
#include "core/asset_ids.h"
#include "core/cues.h"
#include "core/game_globals.h"
#include "kit/kit.h"

namespace {

using Cmd = PlayerCommand::What;

PlayerCommand card(int i) {
    return {Cmd::HandCard, i, ScreenPoint{100 + i, 500}};
}
PlayerCommand op(int j) {
    return {Cmd::Operator, j};
}
PlayerCommand of(Cmd what) {
    return {what};
}

class RulesByCommands : public ::testing::Test {
  protected:
    void SetUp() override {
        kit::seedRandom(7);
        b = ComBattle{};
        b.playerHand.clear();
        b.drawPile.clear();
        for (int v : {3, 4, 5, 6, 7, 8, 9, 1, 2, 0, 3, 4, 5, 6, 7, 8, 9, 1, 2, 0, 1, 2, 3, 4, 5})
            b.drawPile.push_back(v);
        step(of(Cmd::None));         // the battle start deals the opening hand
        b.rules.inputCooldown = -1;  // the input awake at once
        b.cues.items.clear();
    }

    // One frame of the rules; returns the cues it left.
    Cues step(const PlayerCommand& c) {
        acts = PlayerActs{};
        runOwnPhase(b, c, &acts);
        return std::exchange(b.cues, Cues{});
    }

    ComBattle b;
    PlayerActs acts;
};

TEST_F(RulesByCommands, TheBattleStartDealsAndNotesTheTurn) {
    ComBattle fresh{};
    fresh.drawPile = {1, 2, 3, 4, 5, 6};
    runOwnPhase(fresh, of(Cmd::None));
    EXPECT_EQ(fresh.rules.battlePhase, PhaseAttackInput);
    EXPECT_EQ(fresh.playerHand, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    ASSERT_EQ(fresh.cues.items.size(), 1u);
    EXPECT_EQ(fresh.cues.items[0].what, Cue::What::TurnStart);
    EXPECT_EQ(fresh.cues.items[0].numbers[0], 1);  // turn 1, the player attacking
    EXPECT_EQ(fresh.cues.items[0].numbers[1], 1);
}

// One command on a fresh attack input: what it changes, what it cues, what it tells.
TEST_F(RulesByCommands, EachCommandOfTheAttackInput) {
    struct Case {
        const char* name;
        PlayerCommand command;
        BattlePhase phaseAfter;
        int numberPicked;  // exprNumbers[0] after, -1 none
        int recoverModeAfter;
        std::vector<Cue::What> cues;
        int actsTold;
    };
    const Case cases[] = {
        {"no press", of(Cmd::None), PhaseAttackInput, -1, 0, {}, 0},
        {"a card", card(2), PhaseAttackInput, 5, 0, {Cue::What::Number}, 1},
        {"a card not held", card(6), PhaseAttackInput, -1, 0, {}, 0},
        {"an operator before any number", op(0), PhaseAttackInput, -1, 0, {}, 0},
        {"confirm with nothing", of(Cmd::Confirm), PhaseEvaluateAttack, 0, 0, {}, 0},
        {"the switch", of(Cmd::RecoverSwitch), PhaseAttackInput, -1, 1, {}, 1},
        {"draw", of(Cmd::DrawButton), PhaseDrawMode, -1, 0, {}, 0},
        {"elsewhere", of(Cmd::Elsewhere), PhaseAttackInput, -1, 0, {}, 0},
        {"take back with nothing", of(Cmd::TakeBack), PhaseAttackInput, -1, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        const Cues cues = step(c.command);
        EXPECT_EQ(b.rules.battlePhase, c.phaseAfter);
        EXPECT_EQ(b.rules.exprNumbers[0], c.numberPicked);
        EXPECT_EQ(b.rules.recoverMode, c.recoverModeAfter);
        ASSERT_EQ(cues.items.size(), c.cues.size());
        for (std::size_t i = 0; i < c.cues.size(); ++i) EXPECT_EQ(cues.items[i].what, c.cues[i]);
        EXPECT_EQ(acts.count, c.actsTold);
    }
}

TEST_F(RulesByCommands, AnAttackBuiltTakenBackAndConfirmedSaysWhatItDoes) {
    // 3 + 4: each pick is cued once, where it is taken.
    Cues cues = step(card(0));
    ASSERT_EQ(cues.items.size(), 1u);
    EXPECT_EQ(cues.items[0].what, Cue::What::Number);
    EXPECT_EQ(cues.items[0].value, 3);
    EXPECT_EQ(b.rules.exprCardPos[0].x, 100) << "the card's place as the command gave it";
    cues = step(op(0));  // plus, card-code order 0
    ASSERT_EQ(cues.items.size(), 1u);
    EXPECT_EQ(cues.items[0].what, Cue::What::VoiceWait);
    EXPECT_EQ(cues.items[0].value, voice::FirstOperator + kOpPlus);
    EXPECT_EQ(b.rules.inputStep, 2);
    cues = step(card(0));  // the same card twice is refused
    EXPECT_TRUE(cues.empty());
    EXPECT_EQ(b.rules.exprNumbers[1], -1);
    step(card(1));
    EXPECT_EQ(b.rules.exprNumbers[1], 4);

    // A take-back gives the operator back with the number after it.
    step(of(Cmd::TakeBack));
    EXPECT_EQ(b.rules.inputStep, 1);
    EXPECT_EQ(b.rules.exprNumbers[1], -1);
    EXPECT_EQ(b.rules.operatorStockDraft[0], kStartStock);
    ASSERT_EQ(acts.count, 1);
    EXPECT_EQ(acts.items[0].what, PlayerAct::What::Undo);

    step(op(2));  // times
    step(card(1));
    step(of(Cmd::Confirm));
    EXPECT_EQ(b.rules.battlePhase, PhaseEvaluateAttack);
    EXPECT_EQ(b.rules.operators[2].stock, kStartStock - 1);
    step(of(Cmd::None));
    EXPECT_EQ(b.rules.playerResult, 12);
    cues = step(of(Cmd::None));  // the announcement: "=", 12, a cry
    ASSERT_EQ(cues.items.size(), 3u);
    EXPECT_EQ(cues.items[0].value, voice::Equals);
    EXPECT_EQ(cues.items[1].what, Cue::What::Value);
    EXPECT_EQ(cues.items[1].value, 12);
    EXPECT_GE(cues.items[2].value, voice::FirstCry);
    EXPECT_EQ(b.rules.battlePhase, PhaseOpponentDefends);
}

TEST_F(RulesByCommands, TheInputSleepsButTheSwitchesDoNot) {
    b.rules.inputCooldown = 5;
    step(card(0));
    EXPECT_EQ(b.rules.exprNumbers[0], -1);
    step(of(Cmd::RecoverSwitch));
    EXPECT_EQ(b.rules.recoverMode, 1);
}

TEST_F(RulesByCommands, DrawModeTradesAnOperatorOrLeavesOnAnythingElse) {
    step(of(Cmd::DrawButton));
    ASSERT_EQ(b.rules.battlePhase, PhaseDrawMode);
    step(card(0));  // a card is not an operator: back, no trade
    EXPECT_EQ(b.rules.battlePhase, PhaseAttackInput);
    EXPECT_EQ(b.rules.handCount, kOpeningHand);

    step(of(Cmd::DrawButton));
    step(op(3));
    EXPECT_EQ(b.rules.battlePhase, PhaseAttackInput);
    EXPECT_EQ(b.rules.handCount, kOpeningHand + 1);
    EXPECT_EQ(b.rules.operators[3].stock, kStartStock - 1);
    ASSERT_EQ(acts.count, 1);
    EXPECT_EQ(acts.items[0].what, PlayerAct::What::PaidDraw);
    EXPECT_EQ(acts.items[0].value, 3);
}

TEST_F(RulesByCommands, ADefenceOperatorFirstThenItsNumber) {
    b.rules.battlePhase = PhaseDefenseInput;
    b.rules.inputStep = 1;
    step(card(0));  // a number before an operator: nothing
    EXPECT_EQ(b.rules.exprNumbers[0], -1);
    Cues cues = step(op(1));  // minus
    EXPECT_EQ(cues.items.size(), 1u);
    step(card(0));
    EXPECT_EQ(b.rules.exprNumbers[0], 3);
    step(of(Cmd::DrawButton));
    EXPECT_EQ(b.rules.battlePhase, PhaseDrawMode);
    step(of(Cmd::TakeBack));
    EXPECT_EQ(b.rules.battlePhase, PhaseDefenseInput);
    step(of(Cmd::Confirm));
    EXPECT_EQ(b.rules.battlePhase, PhaseEvaluateDefense);
    EXPECT_EQ(b.rules.exprNumberCount, 1);
}

// The computer's turn through the same door: its phases cue its words and
// wait for nothing, and the turn pair ends in the player's next turn or in a
// decided battle, for every seed.
TEST_F(RulesByCommands, AWholeTurnPairRunsOnCommandsAndCues) {
    selectedOpponent = OpponentPlain;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        SetUp();
        kit::seedRandom(seed);
        step(card(0));
        step(of(Cmd::Confirm));
        std::vector<Cue> all;
        for (int frame = 0;
             frame < 3000 && b.rules.turnNumber == 1 && b.rules.battleResult == OutcomeRunning;
             ++frame) {
            // The screen's part: the banner passes at once.
            b.anims.bannerAnim.opponentBannerActive = 0;
            // An empty defence when the computer attacks.
            comBattleUpdate(
                b, of(b.rules.battlePhase == PhaseDefenseInput ? Cmd::Confirm : Cmd::None));
            for (Cue& c : b.cues.items) all.push_back(std::move(c));
            b.cues.items.clear();
        }
        std::vector<int> attackers;
        std::vector<int> lastPoints{kStartHp, kStartHp};
        int decided = 0;
        for (const Cue& c : all) {
            if (c.what == Cue::What::TurnStart) attackers.push_back(c.numbers.at(1));
            if (c.what == Cue::What::HitPoints) lastPoints = c.numbers;
            decided += c.what == Cue::What::Effect && c.value == effect::BattleDecided;
        }
        EXPECT_EQ(lastPoints, (std::vector<int>{b.rules.playerHp, b.rules.opponentHp}))
            << "every point moved is noted";
        if (b.rules.battleResult == OutcomeRunning) {
            EXPECT_EQ(b.rules.turnNumber, 2);
            EXPECT_EQ(b.rules.battlePhase, PhaseAttackInput);
            EXPECT_EQ(attackers, (std::vector<int>{0, 1})) << "then the player's";
            EXPECT_EQ(decided, 0);
        } else {
            EXPECT_EQ(decided, 1) << "a decided battle says so once";
        }
    }
}

}  // namespace
