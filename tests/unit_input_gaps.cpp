// Every click counts, through the headless kit and the game's own frame
// (runFrame): a press made as the pointer jumps, a quick tap, a press while
// a picked number is said, a press during the fade into the result screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/game.h"
#include "battle/com_opponent.h"
#include "battle_view/leave_dialog.h"
#include "core/asset_ids.h"
#include "core/game_globals.h"
#include "core/input.h"
#include "core/trace.h"
#include "kit/headless/headless.h"
#include "kit/kit.h"
#include "sound/sound.h"
#include "tests/game_battle_fixture.h"
#include "tests/test_support.h"

namespace {

class InputGaps : public GameBattleFixture {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openGame());
        ASSERT_NO_FATAL_FAILURE(startComBattle());
        g->com.rules.inputCooldown = -1;  // the input is awake
        for (int i = 0; i < kOpeningHand; ++i) g->com.rules.playerHand[i] = i + 1;  // 1 2 3 4 5
    }

    void runOneFrame() override { frame(); }

    // One frame as the game's loop runs it.
    void frame() {
        kit::processMessages();
        ASSERT_TRUE(runFrame(*g));
    }

    static ScreenPoint cardAt(const ComBattle& b, int i) { return b.layout.playerHandSlots[i]; }

    // A click: down and up before the next frame, at p.
    static void clickAt(ScreenPoint p, int button = kit::kMouseLeft) {
        kit::headless::setMouse(p.x, p.y);
        kit::headless::setButtons(button);
        kit::headless::setButtons(0);
    }

    // The numbers said, in order.
    std::vector<long long> said() const {
        std::vector<long long> out;
        for (const std::string& line : trace) {
            if (jsonText(line, "e") == "say") out.push_back(jsonInt(line, "n"));
        }
        return out;
    }
};

TEST_F(InputGaps, APressAsThePointerJumpsPicksTheCardUnderThePointer) {
    ComBattle& b = g->com;
    for (int to = 1; to < kOpeningHand; ++to) {
        SCOPED_TRACE(to);
        // The pointer rests on the card before, and in one frame jumps and presses.
        kit::headless::setMouse(cardAt(b, to - 1).x, cardAt(b, to - 1).y);
        frame();
        trace.clear();
        kit::headless::setMouse(cardAt(b, to).x, cardAt(b, to).y);
        kit::headless::setButtons(kit::kMouseLeft);
        frame();
        kit::headless::setButtons(0);
        frame();
        EXPECT_EQ(b.rules.exprNumbers[0], to + 1);
        EXPECT_EQ(said(), (std::vector<long long>{to + 1}));
    }
}

TEST_F(InputGaps, AQuickTapActsWhereItWentDown) {
    ComBattle& b = g->com;
    for (int i : {2, 0, 4}) {
        SCOPED_TRACE(i);
        trace.clear();
        clickAt(cardAt(b, i));
        kit::headless::setMouse(400, 100);  // lifted and moved on within the frame
        frame();
        EXPECT_EQ(b.rules.exprNumbers[0], i + 1);
        EXPECT_EQ(said(), (std::vector<long long>{i + 1}));
    }
}

TEST_F(InputGaps, APressWhileAPickedNumberIsSaidActsAfterTheClip) {
    ComBattle& b = g->com;
    // While the first card is said, the player clicks plus and then the second card.
    int clips = 0;
    kit::headless::setWaitHook([&](int) {
        if (++clips != 1) return;
        clickAt(b.layout.operatorButtons[0]);
        clickAt(cardAt(b, 1));
        kit::headless::setMouse(400, 100);
    });
    clickAt(cardAt(b, 0));
    frame();
    EXPECT_EQ(b.rules.exprNumbers[0], 1);
    EXPECT_EQ(b.rules.inputStep, 1) << "the press waits for the frame after the clip";
    frame();
    EXPECT_EQ(b.rules.exprOperators[0], kCodePlus);
    EXPECT_EQ(b.rules.inputStep, 2);
    frame();
    EXPECT_EQ(b.rules.exprNumbers[1], 2) << "and the next, in order, in the frame after";
    EXPECT_EQ(said(), (std::vector<long long>{1, 2}));
    frame();
    EXPECT_EQ(b.rules.exprNumbers[2], -1) << "every press acts once";
}

TEST_F(InputGaps, APressDuringTheFadeIntoTheResultNeverSkipsTheResult) {
    for (const bool during : {true, false}) {
        SCOPED_TRACE(during ? "during the fade" : "after the result shows");
        // The battle is won: the frame fades into the result screen.
        int presents = 0;
        kit::headless::setPresentHook([&] {
            if (during && currentScene == SceneComBattle && g->frontEnd.battleOutcome != 0 &&
                ++presents == 3) {
                clickAt(ScreenPoint{400, 300});
            }
        });
        g->com.rules.battleResult = OutcomePlayerWon;
        frame();
        kit::headless::setPresentHook(nullptr);
        ASSERT_EQ(currentScene, SceneResult);
        if (during) {
            EXPECT_GE(presents, 3) << "the fade presented its frames";
        }
        for (int n = 0; n < 30; ++n) frame();
        EXPECT_EQ(currentScene, SceneResult) << "the result screen stays";
        if (during) {
            // A click made on the result screen leaves it, as ever.
            clickAt(ScreenPoint{400, 300});
            frame();
            EXPECT_EQ(currentScene, SceneEndRoll);
        }
        // Back into a battle for the other case.
        currentScene = SceneComBattle;
        g->frontEnd.battleOutcome = 0;
        comBattleReset(g->com);
        frame();
        screenChanged();
        frame();
        frame();
    }
}

// Leaving a battle asks first. The question takes its answer from the press
// that lands on it, and no press of the question's reaches the battle.
TEST_F(InputGaps, TheLeaveQuestionTakesItsAnswerAndNoneOfItsPressesReachTheBattle) {
    struct Case {
        const char* way;
        bool byEscape;       // asked by Escape (else by the やめる button)
        ScreenPoint answer;  // where the answer is clicked
        SceneId after;       // where the game is after the answer
    };
    const Case cases[] = {
        {"Escape, いいえ", true, {kLeaveNoX, kLeaveAnswerY}, SceneComBattle},
        {"やめる, いいえ", false, {kLeaveNoX, kLeaveAnswerY}, SceneComBattle},
        {"Escape, はい", true, {kLeaveYesX, kLeaveAnswerY}, SceneTitle},
        {"やめる, はい", false, {kLeaveYesX, kLeaveAnswerY}, SceneTitle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        ComBattle& b = g->com;
        currentScene = SceneComBattle;
        const int handBefore = b.rules.handCount;
        if (c.byEscape) {
            kit::headless::setKey(kit::Key::Escape, true);
            frame();
            kit::headless::setKey(kit::Key::Escape, false);
        } else {
            clickAt({kLeaveButtonX, kLeaveButtonY});
            frame();
        }
        ASSERT_TRUE(g->leaveAsked);
        // A click on a card while the question is up picks nothing.
        clickAt(cardAt(b, 0));
        frame();
        EXPECT_TRUE(g->leaveAsked) << "a press beside the answers leaves the question up";
        EXPECT_EQ(b.rules.exprNumberCount, 0);
        // The answer, with the pointer then resting on a card.
        clickAt(c.answer);
        kit::headless::setMouse(cardAt(b, 1).x, cardAt(b, 1).y);
        frame();
        frame();
        EXPECT_FALSE(g->leaveAsked);
        frame();
        EXPECT_EQ(currentScene, c.after);
        if (c.after == SceneComBattle) {
            EXPECT_EQ(b.rules.exprNumberCount, 0) << "the answer picked no card";
            EXPECT_EQ(b.rules.handCount, handBefore);
            // The battle takes clicks again.
            clickAt(cardAt(b, 2));
            frame();
            EXPECT_EQ(b.rules.exprNumbers[0], 3);
            kit::headless::setMouse(400, 100);
            kit::headless::setButtons(kit::kMouseRight);  // taken back for the next case
            kit::headless::setButtons(0);
            frame();
            frame();
            ASSERT_EQ(b.rules.exprNumberCount, 0);
        } else {
            // Back for the next case: a fresh battle in the attack input.
            currentScene = SceneComBattle;
            comBattleReset(b);
            frame();
            ASSERT_EQ(b.rules.battlePhase, PhaseAttackInput);
            b.rules.inputCooldown = -1;
            for (int i = 0; i < kOpeningHand; ++i) b.rules.playerHand[i] = i + 1;
        }
    }
}

}  // namespace
