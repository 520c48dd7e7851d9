// What the battle says is on the board while it is said: the game's own
// frames (drawing, update, present) on the headless kit, and at the start of
// every clip that holds the game, what the window shows at that moment.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/game.h"
#include "battle/com_opponent.h"
#include "core/asset_ids.h"
#include "core/game_globals.h"
#include "core/sound_state.h"
#include "core/trace.h"
#include "kit/headless/headless.h"
#include "kit/kit.h"
#include "sound/captions.h"
#include "sound/sound.h"
#include "tests/game_battle_fixture.h"
#include "tests/test_support.h"

namespace {

using Draw = kit::headless::DrawCall;

// One clip that held the game, and the window as it stood when it began.
struct HeldClip {
    int handle;
    std::vector<Draw> window;
};

bool shows(const std::vector<Draw>& window, int x, int y, const std::string& text) {
    for (const Draw& d : window) {
        if (d.kind == Draw::Kind::Text && d.x == x && d.y == y && d.text == text) return true;
    }
    return false;
}

class BattleSpeechTest : public GameBattleFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openGame());
        kit::headless::setWaitHook([this](int handle) {
            held.push_back({handle, kit::headless::windowDraws()});
        });
        ASSERT_NO_FATAL_FAILURE(startComBattle());
    }

    void runOneFrame() override { frame(); }

    // A new battle at its attack input, with nothing heard or traced yet.
    ComBattle& freshBattle() {
        comBattleReset(g->com);
        frame();
        trace.clear();
        held.clear();
        return g->com;
    }

    // One frame as the game runs it.
    void frame(int buttons = 0) {
        kit::headless::setButtons(buttons);
        kit::clearScreen();
        currentScene = dispatchScene(*g);
        drawSoundOverlay();
        kit::present();
    }

    // A left click on p: the mouse is read in one frame, the press in the next.
    void click(int x, int y) {
        kit::headless::setMouse(x, y);
        frame();
        frame(kit::kMouseLeft);
        kit::headless::setMouse(400, 100);
        frame();
    }

    void runWhileIn(BattlePhase phase) {
        for (int n = 0; n < 2000 && g->com.rules.battlePhase == phase &&
                        g->com.rules.battleResult == OutcomeRunning;
             ++n) {
            frame();
        }
    }

    // The computer's turn: its attack of `numbers` joined by `operators`, all
    // of it on the line, coming to `result`.
    void computerAttacked(const std::vector<int>& numbers, const std::vector<int>& operators,
                          int result) {
        ComBattle& b = g->com;
        b.rules.playerTurn = 0;
        std::fill(std::begin(b.opponent.attackNumbers), std::end(b.opponent.attackNumbers), -1);
        for (std::size_t i = 0; i < numbers.size(); ++i) b.opponent.attackNumbers[i] = numbers[i];
        for (std::size_t i = 0; i < operators.size(); ++i)
            b.opponent.attackOperators[i] = operators[i];
        for (std::size_t p = 0; p < 2 * numbers.size() - 1; ++p) b.opponent.attackShown[p] = 1;
        b.mind.comExprNumberCount = static_cast<int>(numbers.size());
        b.opponent.attackResult = result;
        b.opponent.shownResult = result;
    }

    // The held clips of one voice clip or one digit, in order.
    std::vector<const HeldClip*> heldOf(int handle) const {
        std::vector<const HeldClip*> out;
        for (const HeldClip& h : held) {
            if (h.handle == handle) out.push_back(&h);
        }
        return out;
    }

    // The frame of the first trace line holding fragment, -1 if none.
    long long frameOf(const std::string& fragment) const {
        for (const std::string& line : trace) {
            if (line.find(fragment) != std::string::npos) return jsonInt(line, "f");
        }
        return -1;
    }
    long long lastFrameOf(const std::string& fragment) const {
        long long f = -1;
        for (const std::string& line : trace) {
            if (line.find(fragment) != std::string::npos) f = jsonInt(line, "f");
        }
        return f;
    }

    std::vector<HeldClip> held;
};

TEST_F(BattleSpeechTest, APickedCardIsOnTheLineWhileItIsSaid) {
    for (const bool captions : {false, true}) {
        SCOPED_TRACE(captions ? "with captions" : "without captions");
        captionsOn = captions;
        kit::keepLastFrame(captions);
        g->com.rules.inputCooldown = -1;  // the input is awake
        g->com.rules.playerHand[0] = 7;
        held.clear();
        click(60, 515);  // the first card
        ASSERT_EQ(g->com.rules.exprNumbers[0], 7);
        const auto seven = heldOf(numberVoices[7]);
        ASSERT_EQ(seven.size(), 1u);
        EXPECT_TRUE(shows(seven[0]->window, 200, 280, "7")) << "the 7 is on the line as it is said";
        if (captions) {
            EXPECT_TRUE(shows(seven[0]->window, 180, 241, "7")) << "with its caption";
        }
        // An operator is on the line as it is said too.
        held.clear();
        click(125, 370);  // plus
        const auto plus = heldOf(voiceClips[voice::FirstOperator]);
        ASSERT_EQ(plus.size(), 1u);
        EXPECT_TRUE(shows(plus[0]->window, 200, 280, "＋"));
        EXPECT_TRUE(shows(plus[0]->window, 100, 280, "7")) << "the row has moved to two numbers";
        // Both taken back for the next round.
        kit::headless::setMouse(400, 100);
        frame();
        frame(kit::kMouseRight);
        frame();
        frame(kit::kMouseRight);
        frame();
    }
}

// The board shows an expression as far as the voice has read it: each part
// appears with its clip, "＝" with イコール and the value with its reading.
TEST_F(BattleSpeechTest, TheComputersDefenceIsOnTheLineAsFarAsItIsSaid) {
    // 14 comes in; the computer answers "- 5" and says "ひく / 5 / イコール / 9".
    ComBattle& b = g->com;
    b.rules.playerResult = 14;
    b.rules.attackValue = 14;
    b.rules.damageToOpponent = 9;
    b.opponent.defenseOperators[0] = kOpMinus;
    b.opponent.defenseNumbers[0] = 5;
    b.opponent.defenseShown[0] = 1;
    b.opponent.defenseShown[1] = 1;
    b.mind.comDefenseTwoSteps = 0;
    b.rules.battlePhase = PhaseAnnounceOpponentDefense;
    runWhileIn(PhaseAnnounceOpponentDefense);
    struct Step {
        int clip;
        bool minus, five, nine;
    };
    const Step steps[] = {
        {voiceClips[voice::FirstOperator + kOpMinus], true, false, false},
        {numberVoices[5], true, true, false},
        {voiceClips[voice::Equals], true, true, false},
        {numberVoices[9], true, true, true},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE("clip " + std::to_string(st.clip));
        const auto h = heldOf(st.clip);
        ASSERT_FALSE(h.empty());
        const auto& w = h.front()->window;
        EXPECT_EQ(shows(w, 200, 150, "－"), st.minus);
        EXPECT_EQ(shows(w, 300, 150, "5"), st.five);
        EXPECT_EQ(shows(w, 500, 150, "9"), st.nine);
    }
}

TEST_F(BattleSpeechTest, TheComputersAttackIsOnTheLineAsFarAsItIsSaid) {
    // "1 + 8 ÷ 4 ＝ 3", read 1 / たす / 8 / わる / 4 / イコール / 3, then a cry.
    ComBattle& b = g->com;
    computerAttacked({1, 8, 4}, {kOpPlus, kOpDivide}, 3);
    b.rules.battlePhase = PhaseAnnounceOpponentAttack;
    runWhileIn(PhaseAnnounceOpponentAttack);
    // What of the line is on the board while each clip plays: the texts of
    // the expression left of "＝" (x < 400) on y 150, and the value at x 500.
    const auto partsOf = [](const std::vector<Draw>& w) {
        std::vector<std::string> texts;
        for (const Draw& d : w) {
            if (d.kind == Draw::Kind::Text && d.y == 150 && d.x < 400) texts.push_back(d.text);
        }
        return texts;
    };
    using Line = std::vector<std::string>;
    struct Step {
        int clip;
        Line parts;
        bool value;
    };
    const Step steps[] = {
        {numberVoices[1], Line{"1"}, false},
        {voiceClips[voice::FirstOperator + kOpPlus], Line{"1", "＋"}, false},
        {numberVoices[8], Line{"1", "＋", "8"}, false},
        {voiceClips[voice::FirstOperator + kOpDivide], Line{"1", "＋", "8", "÷"}, false},
        {numberVoices[4], Line{"1", "＋", "8", "÷", "4"}, false},
        {voiceClips[voice::Equals], Line{"1", "＋", "8", "÷", "4"}, false},
        {numberVoices[3], Line{"1", "＋", "8", "÷", "4"}, true},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE("clip " + std::to_string(st.clip));
        const auto h = heldOf(st.clip);
        ASSERT_EQ(h.size(), 1u) << "each clip once in this announcement";
        EXPECT_EQ(partsOf(h.front()->window), st.parts);
        EXPECT_EQ(shows(h.front()->window, 500, 150, "3"), st.value);
    }
}

TEST_F(BattleSpeechTest, ADefenceThatComesOutAtZeroShowsItsZeroWhileItIsSaid) {
    // The computer attacked with 1; the player answers "× 0".
    ComBattle& b = g->com;
    computerAttacked({1}, {}, 1);
    b.rules.playerHand[0] = 0;
    b.rules.exprOperators[0] = kCodeTimes;
    b.rules.exprNumbers[0] = 0;
    b.exprCardPos[0] = b.layout.playerHandSlots[0];
    b.rules.exprSlotCards[0] = {0, 1};
    b.rules.defenseOperatorCount = 1;
    b.rules.inputStep = 2;
    b.rules.exprNumberCount = 1;
    b.rules.battlePhase = PhaseEvaluateDefense;
    runWhileIn(PhaseEvaluateDefense);
    runWhileIn(PhaseAnnounceDefense);
    ASSERT_EQ(b.rules.damageToPlayer, 0);
    const auto equals = heldOf(voiceClips[voice::Equals]);
    const auto zero = heldOf(numberVoices[0]);
    ASSERT_EQ(equals.size(), 1u);
    ASSERT_EQ(zero.size(), 1u);
    for (const HeldClip* h : {equals[0], zero[0]}) {
        EXPECT_TRUE(shows(h->window, 100, 280, "1")) << "the incoming 1";
        EXPECT_TRUE(shows(h->window, 200, 280, "×"));
        EXPECT_TRUE(shows(h->window, 300, 280, "0"));
    }
    // The value after "＝" comes with its reading: not yet while イコール is said.
    EXPECT_FALSE(shows(equals[0]->window, 500, 280, "0"));
    EXPECT_TRUE(shows(zero[0]->window, 500, 280, "0")) << "＝ 0 while ゼロ is said";
}

TEST_F(BattleSpeechTest, TheFinalPointsAreShownBeforeTheResultIsSaid) {
    struct Case {
        const char* what;
        int playerHp, value;
        int resultClip;
        int finalHp;
    };
    const Case cases[] = {
        {"a loss at 0", 2, 2, voice::BattleLost, 0},
        {"a loss at 50", 47, -3, voice::BattleLost, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ComBattle& b = freshBattle();
        b.rules.playerTurn = 0;
        b.rules.playerHp = c.playerHp;
        b.anims.hpBar.playerBarEnd = 100 + 14 * c.playerHp;
        b.rules.damageToPlayer = c.value;
        b.rules.battlePhase = PhaseApplyOpponentAttack;
        runWhileIn(PhaseApplyOpponentAttack);
        ASSERT_EQ(b.rules.battleResult, OutcomePlayerLost);
        const std::string finalPoints = "\"e\":\"hp\",\"player\":" + std::to_string(c.finalHp);
        const long long lastPoint = lastFrameOf(finalPoints);
        const long long said = frameOf("\"clip\":" + std::to_string(c.resultClip) + ",");
        ASSERT_GE(lastPoint, 0);
        EXPECT_GT(said, lastPoint) << "the result comes a frame after the last point";
        const auto result = heldOf(voiceClips[c.resultClip]);
        ASSERT_EQ(result.size(), 1u);
        EXPECT_TRUE(shows(result[0]->window, 433, 403, std::to_string(c.finalHp)))
            << "the final number is on the screen while the result is said";
        bool barAtEnd = false;
        for (const Draw& d : result[0]->window) {
            if (d.kind == Draw::Kind::Stretched && d.x == 100 && d.y == 400)
                barAtEnd = d.x2 == 100 + 14 * c.finalHp;
        }
        EXPECT_TRUE(barAtEnd) << "and the bar ends at the final points";
        // Leave the decided battle before the next case.
        currentScene = SceneComBattle;
    }
}

// An attack whose value is negative raises the points of the side it was
// aimed at: that side is healed, and looks and sounds healed (the healing
// effect and words, the healing face), never hit (no hit effect, no shake,
// no cry of pain). Against the computer and against a person (the rules the
// network battle and two players at one screen count with) alike.
TEST_F(BattleSpeechTest, PointsThatGoUpAreHealedNeverHurt) {
    struct Case {
        const char* what;
        bool opponentAttacks;  // else the player's attack is applied
        int value;
        HpChangeRules rules;
        bool healed;
    };
    const Case cases[] = {
        {"the computer's attack turned negative by the defence", true, -4, HpChangeRules::Computer,
         true},
        {"the other player's attack turned negative", true, -4, HpChangeRules::Player, true},
        {"the computer's attack lands", true, 4, HpChangeRules::Computer, false},
        {"the other player's attack lands", true, 4, HpChangeRules::Player, false},
        {"the player's attack turned negative by the computer's defence", false, -3,
         HpChangeRules::Computer, true},
        {"the player's attack turned negative by the other player", false, -3,
         HpChangeRules::Player, true},
        {"the player's attack lands", false, 3, HpChangeRules::Computer, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ComBattle& b = freshBattle();
        b.rules.hpChangeRules = c.rules;
        b.rules.playerHp = 20;
        b.rules.opponentHp = 20;
        b.anims.hpBar.playerBarEnd = 100 + 14 * 20;
        b.anims.hpBar.opponentBarEnd = 700 - 14 * 20;
        const BattlePhase phase = c.opponentAttacks ? PhaseApplyOpponentAttack : PhaseApplyAttack;
        b.rules.playerTurn = c.opponentAttacks ? 0 : 1;
        if (c.opponentAttacks)
            b.rules.damageToPlayer = c.value;
        else
            b.rules.damageToOpponent = c.value;
        b.rules.battlePhase = phase;
        const std::int32_t* aimedHp = c.opponentAttacks ? &b.rules.playerHp : &b.rules.opponentHp;
        const std::uint8_t* hitFlag = c.opponentAttacks ? &b.playerHitFlag : &b.opponentHitFlag;
        bool everHit = false, recoverShown = false, attackShown = false;
        for (int n = 0; n < 400 && b.rules.battlePhase == phase; ++n) {
            frame();
            everHit = everHit || *hitFlag == 1;
            for (const Draw& d : kit::headless::frameDraws()) {
                // The aimed side's corner: the player's bottom left, the opponent's top right.
                if (d.kind != Draw::Kind::Rotated || (d.x < 400) != c.opponentAttacks) continue;
                for (int cell : b.strips.recoverCells)
                    recoverShown |= cell != -1 && d.handle == cell;
                for (int cell : b.strips.attackCells) attackShown |= cell != -1 && d.handle == cell;
            }
        }
        ASSERT_NE(b.rules.battlePhase, phase);
        EXPECT_EQ(*aimedHp, 20 - c.value) << "the points moved by the value";
        std::vector<long long> effects, voices;
        for (const std::string& line : trace) {
            if (jsonText(line, "e") == "effect") effects.push_back(jsonInt(line, "id"));
            if (jsonText(line, "e") == "voice") voices.push_back(jsonInt(line, "clip"));
        }
        const auto heard = [&voices](int lo, int hi) {
            return std::any_of(voices.begin(), voices.end(),
                               [&](long long v) { return v >= lo && v <= hi; });
        };
        const bool heal = std::count(effects.begin(), effects.end(), effect::Heal) == 1;
        const bool hit = std::count(effects.begin(), effects.end(), effect::AttackLands) == 1;
        EXPECT_EQ(heal, c.healed) << "the healing effect";
        EXPECT_EQ(hit, !c.healed) << "the hit effect";
        EXPECT_EQ(everHit, !c.healed) << "the shake and hurt face of a hit";
        EXPECT_EQ(recoverShown, c.healed) << "the healing strip at the aimed side";
        EXPECT_EQ(attackShown, !c.healed) << "the sparks of a hit at the aimed side";
        const bool pain = heard(voice::FirstOuch, voice::FirstOuch + voice::OuchChoices);
        EXPECT_FALSE(pain && c.healed) << "no cry of pain for points that went up";
        if (c.healed && c.opponentAttacks) {
            EXPECT_TRUE(heard(voice::Healed, voice::Healed))
                << "かいふく！, as the heart switch says";
        }
        if (c.healed && !c.opponentAttacks) {
            EXPECT_TRUE(heard(voice::FirstOpponentHealed,
                              voice::FirstOpponentHealed + voice::OpponentHealedChoices))
                << "the words of the opponent's healing";
        }
        currentScene = SceneComBattle;
    }
}

}  // namespace
