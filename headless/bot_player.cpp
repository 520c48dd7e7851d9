// The player bot: plays whole games through the mouse, the way a person
// would. It looks at the screen's state, decides one click, and presses and
// releases over two frames so that every click is a clean edge.
#include <random>
#include <vector>

#include "core/asset_ids.h"
#include "core/input.h"
#include "headless/bot_battle.h"
#include "headless/bots.h"
#include "headless/options.h"
#include "kit/kit_headless.h"
#include "scenes/deck_editor.h"
#include "scenes/front_end.h"

namespace {

struct BotState {
    std::mt19937 rng;
    int opponent = OpponentNone;  // fixed type, or a new random one each game
    int pressed = 0;              // button held since the last frame, released next
    int waitFrames = 0;           // frames to stay idle
    SceneId lastScene = -1;
    int framesInScene = 0;
    bool editDeckThisGame = false;
    int deckEdits = 0;
    bool rollSpedUp = false;
};

BotState bot;

int roll(int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(bot.rng);
}

void click(int button, int x, int y) {
    kit::headless::setMouse(x, y);
    kit::headless::setButtons(button);
    bot.pressed = button;
}

void onSceneEntered(SceneId scene) {
    bot.framesInScene = 0;
    bot.waitFrames = roll(2, 12);  // a person takes a moment to look
    if (scene == SceneTitle) {
        bot.editDeckThisGame = roll(0, 3) == 0;
        bot.deckEdits = 0;
        bot.rollSpedUp = false;
    }
    if (scene == SceneComBattle) botBattleNewGame();
}

void stepDeckEditor() {
    // A few edits, then make sure the deck can be confirmed, then Enter.
    if (bot.deckEdits < 6) {
        ++bot.deckEdits;
        const int card = roll(0, kCardKinds - 1);
        const IntPoint slot = deckEditor.cardSlots[card];
        click(roll(0, 2) == 0 ? kit::kMouseRight : kit::kMouseLeft, slot.x, slot.y);
        return;
    }
    if (deckEditor.deckTotal < kMinConfirmedDeck) {
        const IntPoint reset = resetCentre(deckEditor);
        click(kit::kMouseLeft, reset.x, reset.y);
        return;
    }
    click(kit::kMouseLeft, deckEditor.enterCentre.x, deckEditor.enterCentre.y);
}

void stepOpponentChoice(const FrontEnd& fe) {
    const int type =
        bot.opponent != OpponentNone ? bot.opponent : roll(OpponentPlain, OpponentDeft);
    const int column = (type - OpponentPlain) / 3, row = (type - OpponentPlain) % 3;
    click(kit::kMouseLeft, fe.opponentColumnX[column], fe.opponentRowY[row]);
}

}  // namespace

void botPlayerInit(const HeadlessOptions& options) {
    bot = BotState{};
    bot.rng.seed(options.seed ^ 0x5bd1e995u);
    bot.opponent = options.opponent;
    botBattleInit(options.seed);
}

void botPlayerStep(GameContext& g) {
    const FrontEnd& fe = g.frontEnd;
    if (bot.pressed != 0) {  // finish the click begun last frame
        kit::headless::setButtons(0);
        bot.pressed = 0;
        return;
    }
    if (currentScene != bot.lastScene) {
        bot.lastScene = currentScene;
        onSceneEntered(currentScene);
    }
    ++bot.framesInScene;
    if (bot.waitFrames > 0) {
        --bot.waitFrames;
        return;
    }
    switch (currentScene) {
        case SceneTitle:
            if (!fe.titleReopening && !fe.titleClosing)
                click(kit::kMouseLeft, roll(100, 700), roll(100, 500));
            break;
        case SceneMenu:
            if (!irisOpen(fe)) break;
            if (bot.editDeckThisGame && bot.deckEdits == 0) {
                click(kit::kMouseLeft, fe.buttonA.x, fe.buttonA.y);
            } else {
                click(kit::kMouseLeft, fe.buttonB.x, fe.buttonB.y);
            }
            break;
        case SceneDeck:
            stepDeckEditor();
            bot.waitFrames = roll(1, 6);
            break;
        case SceneMode:
            click(kit::kMouseLeft, fe.buttonA.x, fe.buttonA.y);
            break;
        case SceneOpponent:
            stepOpponentChoice(fe);
            break;
        case SceneComBattle: {
            BotClick c;
            if (botBattleDecide(g.com, c)) click(c.button, c.x, c.y);
            break;
        }
        case SceneRole:
        case SceneConnect:
        case SceneWait:
            click(kit::kMouseRight, 400, 300);  // the network game is coming: go back
            break;
        case SceneResult:
            // Stay long enough to hear a line, then go on to the roll.
            if (bot.framesInScene > 130) click(kit::kMouseLeft, 400, 300);
            break;
        case SceneEndRoll:
            if (!bot.rollSpedUp && bot.framesInScene > 60) {
                bot.rollSpedUp = true;
                click(kit::kMouseLeft, 400, 300);
            }
            break;
        default:
            break;
    }
}
