#include "app/game.h"

#include "battle/com_steps.h"
#include "battle_view/battle_images.h"
#include "battle_view/battle_input.h"
#include "battle_view/com_battle_view.h"
#include "battle_view/expression_lines.h"
#include "battle_view/hotseat_view.h"
#include "battle_view/leave_dialog.h"
#include "battle_view/net_battle_view.h"
#include "core/asset_ids.h"
#include "core/asset_manifest.h"
#include "core/input.h"
#include "core/load_queue.h"
#include "core/settings.h"
#include "core/tell_player.h"
#include "core/trace.h"
#include "kit/kit.h"
#include "scenes/front_end.h"
#include "scenes/help.h"
#include "sound/captions.h"
#include "sound/sound.h"

namespace {

void shutDown(GameContext& g) {
    if (!kit::removePrivateFont(assets::kFontFile)) {
        kit::messageBox("remove failure", "");
    }
    // The last match's connection ends with the game, before the kit itself.
    kit::netCloseAll();
    kit::shutdown();
    releaseBattleStorage(g);
}

// The battle's outcome as the front end reads it; traced once when it is decided.
void takeOutcome(FrontEnd& fe, std::int32_t result) {
    if (result != fe.battleOutcome && (result == OutcomePlayerLost || result == OutcomePlayerWon)) {
        traceEvent("outcome", {{"result", result == OutcomePlayerWon ? "win" : "lose"}});
    }
    fe.battleOutcome = result;
}

bool isBattleScene(SceneId scene) {
    return scene == SceneComBattle || scene == SceneNetBattle || scene == SceneHotseat;
}

// The HOST and GUEST screens take Escape as their way back (a right click).
bool escapeGoesBack(SceneId scene) {
    return scene == SceneConnect || scene == SceneWait;
}

// What a battle frame does about leaving.
enum class LeaveStep {
    Play,   // nothing asked: the battle runs
    Hold,   // the question is up: the battle waits, drawn but not run
    Leave,  // はい: back to the title through the reset
};

// Leaving a battle asks first. Escape, the やめる button or askNow (a right
// click on the hand-over screen) opens the question; while it is up the
// battle waits under it, and neither its click nor its answer reaches the
// battle.
LeaveStep leaveStep(GameContext& g, bool askNow) {
    if (!g.leaveAsked) {
        drawLeaveButton();
        const bool clicked = leaveButtonPressed();
        if (!g.escapePressed && !clicked && !askNow) return LeaveStep::Play;
        g.leaveAsked = true;
        traceEvent("leave", {{"asked", true}});
        drawLeaveQuestion();
        screenChanged();  // presses made before the question showed do not answer it
        return LeaveStep::Hold;
    }
    drawLeaveQuestion();
    const LeaveAnswer answer = readLeaveAnswer(g.escapePressed);
    if (answer == LeaveAnswer::None) return LeaveStep::Hold;
    screenChanged();  // a press made over the question is not the battle's
    g.leaveAsked = false;
    traceEvent("leave", {{"asked", false}, {"left", answer == LeaveAnswer::Leave}});
    if (answer == LeaveAnswer::Stay) return LeaveStep::Hold;
    // The other player of a network battle sees the connection end.
    if (currentScene == SceneNetBattle) netSessionClose(netSession);
    return LeaveStep::Leave;
}

// Behind the title about a hundred pictures are read and checked, 4 ms of
// each frame: done in a few frames, long before a click can reach a menu.
// (No load is seen in a trace or a frame's drawing until its screen, so the
// frame a load falls in changes nothing a run records.)
constexpr double kLoadBudgetMs = 4.0;

}  // namespace

void loadGame(GameContext& g, LoadQueue* later) {
    // The title's pictures first: they are decoded while the rest is read.
    // Pictures no screen shows in the title's first seconds go to `later`.
    collectLoads(later);
    loadFrontEnd(g.frontEnd);
    if (!kit::addPrivateFont(assets::kFontFile)) {
        tellPlayer("フォント読込失敗",
                   std::string("The game's font is missing or damaged: ") + assets::kFontFile);
    }
    loadMusic();
    loadEffects();
    loadVoices();
    loadDeckEditor(g.frontEnd);
    comBattleConstruct(g.com);
    netBattleConstruct(g.net);
    hotseatConstruct(g.hotseat);
    comBattleLoadImages(g.com);
    loadLater([&g] {
        netBattleShareImages(g.net, g.com.images, g.com.strips);
        hotseatShareImages(g.hotseat, g.com.images, g.com.strips);
        g.frontEnd.images.battleOnly = battleOnlyImages(g.com.images);
    });
    collectLoads(nullptr);
}

void loadGame(GameContext& g) {
    loadGame(g, nullptr);
}

void loadDueLater(LoadQueue& later) {
    // The menus' pictures come in behind the title, a few a frame; the help,
    // which may open at once, shows one of them.
    if (kit::keyDown(kit::Key::F1)) {
        later.runAll();
    } else {
        later.runFor(kLoadBudgetMs);
    }
}

void releaseBattleStorage(GameContext& g) {
    comBattleRelease(g.com);
    netBattleReleaseDealt(g.net);
    hotseatReleaseDealt(g.hotseat);
}

SceneId dispatchScene(GameContext& g) {
    g.clipsBegun = 0;  // this frame's announcement has not begun
    // This frame's press, for the battle and the front end alike.
    takeFrameInput();
    switch (currentScene) {
        case SceneReset:
            comBattleReset(g.com);
            netBattleReset(g.net);
            hotseatReset(g.hotseat);
            resetFrontEnd(g.frontEnd);
            return SceneTitle;
        case SceneTitle:
        case SceneMenu:
        case SceneDeck:
        case SceneMode:
        case SceneOpponent:
        case SceneRole:
        case SceneConnect:
        case SceneWait:
        case SceneEndRoll:
            drawFrontEnd(g.frontEnd, currentScene);
            return updateFrontEnd(g.frontEnd, currentScene);
        case SceneComBattle: {
            drawFrontEnd(g.frontEnd, currentScene);
            g.still = {g.com.anims, g.com.strips, g.com.rules.battlePhase};
            drawComBattle(g.com);
            const LeaveStep leave = leaveStep(g, false);
            if (leave != LeaveStep::Play)
                return leave == LeaveStep::Leave ? SceneReset : currentScene;
            comBattleFrame(g.com);
            takeOutcome(g.frontEnd, g.com.rules.battleResult);
            return updateFrontEnd(g.frontEnd, currentScene);
        }
        case SceneNetBattle: {
            drawFrontEnd(g.frontEnd, currentScene);
            g.still = {g.net.anims, g.net.strips, g.net.rules.battlePhase};
            drawNetBattle(g.net);
            const LeaveStep leave = leaveStep(g, false);
            if (leave != LeaveStep::Play)
                return leave == LeaveStep::Leave ? SceneReset : currentScene;
            netBattleUpdate(g.net, netSession, frameCommand(g.net));
            takeOutcome(g.frontEnd, g.net.rules.battleResult);
            const SceneId next = updateFrontEnd(g.frontEnd, currentScene);
            // A GUEST's peer that went before saying anything of the match:
            // back to listening, as if it had never come.
            if (g.net.backToListening) {
                netBattleReset(g.net);
                return returnToListening(g.frontEnd);
            }
            // The connection is gone and the player asked to leave: the
            // normal reset takes the game back to the title.
            return g.net.leaveRequested ? SceneReset : next;
        }
        case SceneHotseat: {
            drawFrontEnd(g.frontEnd, currentScene);
            drawHotseat(g.hotseat.rec);
            const NetBattle& acting = g.hotseat.rec.sides[g.hotseat.rec.acting];
            g.still = {acting.anims, acting.strips, acting.rules.battlePhase};
            const bool askNow = g.hotseat.rec.leaveAsked;
            g.hotseat.rec.leaveAsked = false;
            const LeaveStep leave = leaveStep(g, askNow);
            if (leave != LeaveStep::Play)
                return leave == LeaveStep::Leave ? SceneReset : currentScene;
            hotseatUpdate(g.hotseat, frameCommand(acting));
            takeOutcome(g.frontEnd, hotseatOutcome(g.hotseat.rec));
            const SceneId next = updateFrontEnd(g.frontEnd, currentScene);
            return next;
        }
        case SceneResult: {
            releaseBattleStorage(g);
            drawFrontEnd(g.frontEnd, currentScene);
            const SceneId next = updateFrontEnd(g.frontEnd, currentScene);
            // もういちど: the next network battle over the same connection.
            if (next == SceneNetBattle) {
                netBattleReset(g.net);
                g.frontEnd.battleOutcome = OutcomeRunning;
            }
            // もういちど at one screen: the players swap who moves first.
            if (next == SceneHotseat) {
                hotseatReset(g.hotseat, hotseatNextFirst(g.hotseat.rec));
                g.frontEnd.battleOutcome = OutcomeRunning;
            }
            return next;
        }
        default:
            return currentScene;
    }
}

namespace {

// A copy of the battle as it stands, with the animations as the frame began
// (the bars move with the rules, so they stay as they are now).
template <typename Battle>
Battle stillOf(const Battle& b, const BattleStill& still) {
    Battle copy = b;
    copy.anims = still.anims;
    copy.anims.hpBar = b.anims.hpBar;
    copy.strips = still.strips;
    return copy;
}

GameContext* stagedGame = nullptr;

void stageStagedGame() {
    if (stagedGame != nullptr) stageSpeech(*stagedGame);
}

}  // namespace

void stageSpeech(GameContext& g) {
    if (currentScene == SceneComBattle || currentScene == SceneNetBattle ||
        currentScene == SceneHotseat) {
        kit::clearScreen();
        drawFrontEnd(g.frontEnd, currentScene);
        // The board as far as the voice has read it, with the clip starting now.
        g.clipsBegun += 1;
        if (currentScene == SceneComBattle) {
            ComBattle still = stillOf(g.com, g.still);
            showAsFarAsRead(
                still, g.clipsBegun, g.still.phase,
                {true, g.com.mind.comExprNumberCount, g.com.mind.comDefenseTwoSteps == 1});
            drawComBattle(still);
        } else {
            // One player's record at one screen is drawn as a network battle.
            const NetBattle& b =
                currentScene == SceneNetBattle ? g.net : g.hotseat.rec.sides[g.hotseat.rec.acting];
            NetBattle still = stillOf(b, g.still);
            showAsFarAsRead(still, g.clipsBegun, g.still.phase, {});
            if (currentScene == SceneHotseat)
                drawHotseatBoard(g.hotseat.rec, still);
            else
                drawNetBattle(still);
        }
        drawLeaveButton();
    }
    kit::showDrawn();
}

bool runFrame(GameContext& g) {
    // The help pages pause the game: no scene draws or reads input, and
    // no press made over them reaches the game.
    if (helpStep(g.help, g.frontEnd)) {
        screenChanged();
        kit::present();
        return true;
    }
    // Escape ends the game at once, but in a battle it asks first.
    const bool escape = kit::keyDown(kit::Key::Escape);
    g.escapePressed = escape && !g.escapeWasDown;
    g.escapeWasDown = escape;
    if (g.escapePressed && !isBattleScene(currentScene) && !escapeGoesBack(currentScene))
        return false;  // nothing is drawn this frame
    readSoundKeys();
    if (isBattleScene(currentScene))
        kit::setHelpButtonCentre(kBattleHelpButtonX, kBattleHelpButtonY);
    else
        kit::setHelpButtonCentre(kHelpButtonX, kHelpButtonY);
    kit::clearScreen();
    const SceneId next = dispatchScene(g);
    if (next != currentScene) {
        traceEvent("scene", {{"to", next}});
        screenChanged();
    }
    currentScene = next;
    drawSoundOverlay();
    kit::present();
    return true;
}

int runGame(GameContext& g) {
    kit::setWindowCaption("るみべっく");
    kit::setWindowIcon(assets::kWindowIcon);
    takeStoredSettings();
    if (kit::initialise() != 0) return kNoWindow;
    chooseCaptions();
    stagedGame = &g;
    speechStage = stageStagedGame;
    kit::setWhileWaiting(readSoundKeysWhileWaiting);
    LoadQueue later;
    loadGame(g, &later);
    applySoundMode();

    currentScene = SceneReset;
    while (kit::processMessages() == 0) {
        loadDueLater(later);
        if (!runFrame(g)) break;
    }

    rememberSettings();  // the window as the player left it
    kit::setWhileWaiting(nullptr);
    speechStage = nullptr;
    stagedGame = nullptr;
    shutDown(g);
    return 0;
}
