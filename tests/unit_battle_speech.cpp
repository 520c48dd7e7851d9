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
            EXPECT_TRUE(shows(seven[0]->window, 12, 241, "7")) << "with its caption";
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

TEST_F(BattleSpeechTest, TheComputersDefenceIsOnTheLineWhileItIsSaid) {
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
    const int clips[] = {voiceClips[voice::FirstOperator + kOpMinus], numberVoices[5],
                         voiceClips[voice::Equals], numberVoices[9]};
    for (int clip : clips) {
        const auto h = heldOf(clip);
        ASSERT_FALSE(h.empty()) << "clip " << clip;
        const auto& w = h.front()->window;
        EXPECT_TRUE(shows(w, 200, 150, "－")) << "clip " << clip;
        EXPECT_TRUE(shows(w, 300, 150, "5")) << "clip " << clip;
        EXPECT_TRUE(shows(w, 500, 150, "9")) << "clip " << clip;
    }
}

TEST_F(BattleSpeechTest, ADefenceThatComesOutAtZeroShowsItsZeroWhileItIsSaid) {
    // The computer attacked with 1; the player answers "× 0".
    ComBattle& b = g->com;
    b.rules.playerTurn = 0;
    std::fill(std::begin(b.opponent.attackNumbers), std::end(b.opponent.attackNumbers), -1);
    b.opponent.attackNumbers[0] = 1;
    b.opponent.attackShown[0] = 1;
    b.opponent.attackResult = 1;
    b.opponent.shownResult = 1;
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
        EXPECT_TRUE(shows(h->window, 500, 280, "0")) << "＝ 0 while イコール、ゼロ is said";
    }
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
        ComBattle& b = g->com;
        comBattleReset(b);
        frame();
        trace.clear();
        held.clear();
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

}  // namespace
