// Every way back to the title, run through the dispatcher as the game runs it:
// the title afterwards is the title of a fresh start, whatever the main menu
// did to the iris before (it opens it further every frame it is up).
#include <memory>
#include <string>

#include "app/game.h"
#include "app/game_context.h"
#include "tests/front_end_fixture.h"

namespace {

class WaysBackToTheTitle : public FrontEndTest {
  public:
    void SetUp() override {
        FrontEndTest::SetUp();
        g = std::make_unique<GameContext>();
        loadDeckEditor(g->frontEnd);
        loadFrontEnd(g->frontEnd);
        comBattleConstruct(g->com);
        netBattleConstruct(g->net);
        currentScene = SceneReset;
        step();
        ASSERT_EQ(currentScene, SceneTitle);
    }
    void TearDown() override {
        releaseBattleStorage(*g);
        g.reset();
        FrontEndTest::TearDown();
    }

    void currentSceneIs(SceneId scene) { currentScene = scene; }

    // One frame of the dispatcher with the mouse at (x, y) and these buttons held.
    SceneId step(int buttons = 0, int x = 400, int y = 300) {
        kit::headless::setMouse(x, y);
        kit::headless::setButtons(buttons);
        kit::clearScreen();
        const SceneId next = dispatchScene(*g);
        kit::present();
        currentScene = next;
        return next;
    }
    // A press, released on the next frame; the scene after the press.
    SceneId press(int buttons) {
        const SceneId next = step(buttons);
        step();
        return next;
    }

    // The main menu up for this many frames: the iris goes on opening.
    void sitOnTheMainMenu(int frames) {
        currentScene = SceneMenu;
        for (int i = 0; i < frames; ++i) step();
        ASSERT_EQ(currentScene, SceneMenu);
    }

    // A network battle in this phase, its connection lost or its peer silent
    // for long, left with this button.
    void leaveTheBattle(BattlePhase phase, bool lost, int button) {
        g->net.rules.battlePhase = phase;
        g->net.connectionLost = lost;
        g->net.peerSilentFrames = lost ? 0 : kPeerSilentFrames;
        currentScene = SceneNetBattle;
        EXPECT_EQ(press(button), SceneReset);
    }

    // Frames from a click on the title to the main menu; -1 when it never comes.
    int framesFromTitleClickToMenu() {
        if (currentScene != SceneTitle) return -1;
        step();  // the button seen up first, so the press is a click
        step(kit::kMouseLeft);
        for (int frames = 1; frames < 20000; ++frames) {
            if (step() == SceneMenu) return frames;
        }
        return -1;
    }

    std::unique_ptr<GameContext> g;
};

TEST_F(WaysBackToTheTitle, EveryWayBackOpensTheTitleAfresh) {
    const int fresh = framesFromTitleClickToMenu();
    ASSERT_GT(fresh, 200) << "the iris closes in about 245 frames";
    ASSERT_LT(fresh, 300);

    struct Path {
        const char* name;
        void (*leave)(WaysBackToTheTitle&);
    };
    const Path paths[] = {
        {"a lost connection in the lobby",
         [](WaysBackToTheTitle& t) {
             FrontEnd& fe = t.g->frontEnd;
             for (auto& typed : fe.lobby.addressTyped) typed = 1;  // the entry asks for nothing
             fe.lobby.lost = 1;
             t.currentSceneIs(SceneConnect);
             EXPECT_EQ(t.press(kit::kMouseLeft), SceneReset);
         }},
        {"a lost connection in the battle",
         [](WaysBackToTheTitle& t) { t.leaveTheBattle(PhaseAttackInput, true, kit::kMouseLeft); }},
        {"a silent peer left with a right click",
         [](WaysBackToTheTitle& t) {
             t.leaveTheBattle(PhaseOpponentAttacks, false, kit::kMouseRight);
         }},
        {"the main menu's right click",
         [](WaysBackToTheTitle& t) {
             t.currentSceneIs(SceneMenu);
             EXPECT_EQ(t.press(kit::kMouseRight), SceneTitle);
         }},
        {"the end of the ending roll",
         [](WaysBackToTheTitle& t) {
             t.currentSceneIs(SceneEndRoll);
             t.g->frontEnd.endRoll.y = -5842;
             for (int i = 0; i < 20000 && currentScene != SceneTitle; ++i) t.step();
             ASSERT_EQ(currentScene, SceneTitle);
             // The title first reopens the iris the roll closed, taking no click.
             for (int i = 0; i < 1000 && t.g->frontEnd.handover.titleReopening; ++i) t.step();
         }},
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        g->net.connectionLost = false;
        g->net.peerSilentFrames = 0;
        g->net.leaveRequested = false;
        sitOnTheMainMenu(3000);  // 50 s on the main menu
        path.leave(*this);
        if (currentScene == SceneReset) step();
        ASSERT_EQ(currentScene, SceneTitle);
        EXPECT_EQ(g->frontEnd.handover.titleIrisActive, 0) << "the live title, not its still";
        EXPECT_EQ(g->frontEnd.handover.iris.left, Iris{}.left);
        EXPECT_EQ(framesFromTitleClickToMenu(), fresh);
    }
}

}  // namespace
