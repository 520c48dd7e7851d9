// The player bot: plays whole games through the mouse, the way a person
// would. It looks at the screen's state, decides one click, and presses and
// releases over two frames so that every click is a clean edge.
#include <random>
#include <string>
#include <vector>

#include "core/asset_ids.h"
#include "core/input.h"
#include "headless/bot_battle.h"
#include "headless/bots.h"
#include "headless/options.h"
#include "kit/headless/headless.h"
#include "net/net_session.h"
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
    // --net: the role it takes in the lobby, and as HOST the address it types.
    std::string net;
    kit::NetAddress hostAddress{};
    int queuedOctet = -1;       // the octet handed to the number entry, not yet taken
    bool hotseat = false;       // --hotseat: both players at one screen
    bool handoverSeen = false;  // the hand-over screen has been looked at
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
    if (scene == SceneComBattle || scene == SceneNetBattle || scene == SceneHotseat)
        botBattleNewGame();
    bot.queuedOctet = -1;
}

void stepDeckEditor(const DeckEditor& deck) {
    // A few edits, then make sure the deck can be confirmed, then Enter.
    if (bot.deckEdits < 6) {
        ++bot.deckEdits;
        const int card = roll(0, kCardKinds - 1);
        const IntPoint slot = deckCardSlot(card);
        click(roll(0, 2) == 0 ? kit::kMouseRight : kit::kMouseLeft, slot.x, slot.y);
        return;
    }
    if (deck.deckTotal < kMinConfirmedDeck) {
        click(kit::kMouseLeft, kDeckResetButton.x, kDeckResetButton.y);
        return;
    }
    click(kit::kMouseLeft, kDeckEnterButton.x, kDeckEnterButton.y);
}

void stepOpponentChoice() {
    const int type =
        bot.opponent != OpponentNone ? bot.opponent : roll(OpponentPlain, OpponentDeft);
    const int column = (type - OpponentPlain) / 3, row = (type - OpponentPlain) % 3;
    click(kit::kMouseLeft, kOpponentColumnX[column], kOpponentRowY[row]);
}

template <class Battle>
void stepBattle(const Battle& b) {
    BotClick c;
    if (botBattleDecide(b, c)) click(c.button, c.x, c.y);
}

void stepRole() {
    const IntPoint role = bot.hotseat         ? kHotseatButton
                          : bot.net == "host" ? kHostButton
                                              : kGuestButton;
    click(kit::kMouseLeft, role.x, role.y);
}

// The HOST types one octet at a time, as the entry asks for it.
void typeNextOctet(const FrontEnd& fe) {
    int next = 0;
    while (next < 4 && fe.lobby.addressTyped[next] != 0) ++next;
    if (next == 4 || next == bot.queuedOctet) return;
    kit::headless::queueEntry(bot.hostAddress[next]);
    bot.queuedOctet = next;
    bot.waitFrames = roll(2, 8);
}

// HOST and GUEST screens: type (HOST) or wait; after a lost connection, click
// on to the title (after another version's greeting, back to the role screen).
void stepLobby(const FrontEnd& fe) {
    if (fe.lobby.lost || fe.lobby.wrongVersion) {
        click(kit::kMouseLeft, 400, 300);
    } else if (bot.net.empty()) {
        click(kit::kMouseRight, 400, 300);  // not meant to play over the network: go back
    } else if (currentScene == SceneConnect) {
        typeNextOctet(fe);
    }
}

}  // namespace

void botPlayerInit(const HeadlessOptions& options) {
    bot = BotState{};
    bot.rng.seed(options.seed ^ 0x5bd1e995u);
    bot.opponent = options.opponent;
    bot.net = options.netMode;
    bot.hotseat = options.hotseat;
    bot.hostAddress = options.hostAddress;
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
            if (!fe.handover.titleReopening && !fe.title.closing)
                click(kit::kMouseLeft, roll(100, 700), roll(100, 500));
            break;
        case SceneMenu:
            if (!irisOpen(fe)) break;
            if (bot.editDeckThisGame && bot.deckEdits == 0) {
                click(kit::kMouseLeft, kUpperButton.x, kUpperButton.y);
            } else {
                click(kit::kMouseLeft, kLowerButton.x, kLowerButton.y);
            }
            break;
        case SceneDeck:
            stepDeckEditor(fe.deck);
            bot.waitFrames = roll(1, 6);
            break;
        case SceneMode:
            if (bot.net.empty() && !bot.hotseat) {
                click(kit::kMouseLeft, kUpperButton.x, kUpperButton.y);
            } else {
                click(kit::kMouseLeft, kLowerButton.x, kLowerButton.y);
            }
            break;
        case SceneOpponent:
            stepOpponentChoice();
            break;
        case SceneComBattle:
            stepBattle(g.com);
            break;
        case SceneRole:
            if (bot.net.empty() && !bot.hotseat) {
                click(kit::kMouseRight, 400, 300);
            } else {
                stepRole();
            }
            break;
        case SceneConnect:
        case SceneWait:
            stepLobby(fe);
            break;
        case SceneNetBattle:
            stepBattle(g.net);
            break;
        case SceneHotseat:
            // The next player looks at the hand-over screen a moment, then clicks.
            if (g.hotseat.rec.handoverShown && !bot.handoverSeen) {
                bot.handoverSeen = true;
                bot.waitFrames = roll(10, 40);
            } else if (g.hotseat.rec.handoverShown) {
                bot.handoverSeen = false;
                click(kit::kMouseLeft, 400, 300);
            } else {
                stepBattle(g.hotseat.rec.sides[g.hotseat.rec.acting]);
            }
            break;
        case SceneResult:
            // Stay long enough to hear a line, then go on to the roll, or
            // after a network battle ask for another over the same connection
            // and wait for the other player (going on if it has gone).
            if (bot.framesInScene <= 130) break;
            if (bot.net.empty() || fe.result.network == 0 ||
                kit::netLost(netSession.netConnection)) {
                click(kit::kMouseLeft, 400, 300);
            } else if (fe.result.againAsked == 0) {
                click(kit::kMouseLeft, kAgainButton.x, kAgainButton.y);
            }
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
