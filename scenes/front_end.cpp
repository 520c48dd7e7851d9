// Start-up loading, the per-game reset, and the routing of the dispatcher's
// drawing and update calls to the screen that is showing.
#include "scenes/front_end.h"

#include "core/asset_ids.h"
#include "core/asset_manifest.h"
#include "core/game_globals.h"
#include "core/input.h"
#include "core/load_queue.h"
#include "kit/kit.h"
#include "net/net_session.h"
#include "scenes/front_end_steps.h"
#include "sound/sound.h"

namespace {
bool shownOncePerGame(int index) {
    return index == picture::Win || index == picture::Lose ||
           (index >= picture::FirstBattleBackground &&
            index < picture::FirstBattleBackground + picture::BattleBackgroundCount);
}
}  // namespace

void loadFrontEnd(FrontEnd& fe) {
    FrontPictures& im = fe.images;
    // What the title and a click on it show, at once; the strip and the logo
    // of its first frame are decoded ahead of everything else.
    im.pictures[picture::TitleBackground] =
        kit::loadImage(assets::kFrontPictures[picture::TitleBackground]);
    im.pictures[picture::Logo] = kit::loadImage(assets::kFrontPictures[picture::Logo]);
    im.titleShot = kit::loadImage(assets::kTitleShot);
    im.iris = kit::loadImage(assets::kIris);
    kit::prepareImage(im.pictures[picture::TitleBackground]);
    kit::prepareImage(im.pictures[picture::Logo]);
    // The menus' pictures may come behind the title's first frames.
    for (int i = 0; i < picture::Count; ++i) {
        if (i == picture::TitleBackground || i == picture::Logo) continue;
        loadPictureLater(im.pictures[i], assets::kFrontPictures[i], !shownOncePerGame(i));
    }
    loadPictureLater(im.endRoll, assets::kEndRoll, false);
    for (int i = 0; i < button::Count; ++i)
        loadPictureLater(im.buttons[i], assets::kMenuButtons[i]);
    for (int i = 0; i < 2; ++i) loadPictureLater(im.hotseatButton[i], assets::kHotseatButton[i]);
    for (int i = 0; i < 2; ++i) loadPictureLater(im.againButton[i], assets::kAgainButton[i]);

    // The address entry of the connect screen is drawn all in black.
    const int black[17] = {};
    kit::setEntryColours(black);

    resetHandover(fe);
}

// A game shows one battle background, one result picture and the ending roll
// once each, and the battle's own pictures and voices only in it: they are
// held from the screen before them to the next reset.
void prepareBattlePictures(const FrontEnd& fe) {
    prepareVoices();
    for (int handle : fe.images.battleOnly) kit::prepareImage(handle);
    kit::prepareImage(fe.images.pictures[fe.backdrop.backgroundIndex]);
    kit::prepareImage(fe.images.pictures[picture::Win]);
    kit::prepareImage(fe.images.pictures[picture::Lose]);
}

static void releaseOncePerGamePictures(const FrontPictures& im) {
    for (int i = 0; i < picture::Count; ++i) {
        if (shownOncePerGame(i)) kit::releaseImage(im.pictures[i]);
    }
    kit::releaseImage(im.endRoll);
    for (int handle : im.battleOnly) kit::releaseImage(handle);
    releaseVoices();
}

void resetFrontEnd(FrontEnd& fe) {
    releaseOncePerGamePictures(fe.images);
    fe.title = TitleScreen{};
    fe.menu = MainMenu{};
    fe.mode = ModeSelect{};
    fe.opponent = OpponentSelect{};
    const Lobby was = fe.lobby;
    fe.lobby = Lobby{};
    fe.lobby.lastAddress = was.lastAddress;  // offered again, in the next game too
    fe.lobby.lastAddressKnown = was.lastAddressKnown;
    fe.backdrop = BattleBackdrop{};
    fe.result = ResultScreen{};
    fe.endRoll = EndRoll{};
    fe.character = FloatingCharacter{};
    useEditedDeck = 0;
    netSession.isHost = 0;
    selectedOpponent = OpponentNone;
    playMusic(track::Title);  // keeps the title track running when it already is
    // The handover carries over from the ending roll into the title, which
    // reopens the iris from where the roll left it. Every other way back (a
    // lost connection, a match the player ended) starts the title afresh: the
    // main menu may have pushed the iris far past open.
    if (fe.handover.titleReopening == 0) resetHandover(fe);
}

void drawFrontEnd(FrontEnd& fe, SceneId scene) {
    switch (scene) {
        case SceneTitle:
            drawTitle(fe);
            break;
        case SceneMenu:
            drawMainMenu(fe);
            break;
        case SceneDeck:
            drawDeckEditor(fe);
            break;
        case SceneMode:
            drawModeSelect(fe);
            break;
        case SceneOpponent:
            drawOpponentSelect(fe);
            break;
        case SceneComBattle:
        case SceneNetBattle:
        case SceneHotseat:
            drawBattleBackground(fe);
            break;
        case SceneRole:
        case SceneConnect:
        case SceneWait:
            drawLobby(fe, scene);
            break;
        case SceneResult:
            drawResultScreen(fe);
            break;
        case SceneEndRoll:
            drawEndRoll(fe);
            break;
        default:
            break;
    }
}

SceneId updateFrontEnd(FrontEnd& fe, SceneId scene) {
    refreshInput();
    floatCharacter(fe);
    switch (scene) {
        case SceneTitle:
            return updateTitle(fe);
        case SceneMenu:
            return updateMainMenu(fe);
        case SceneDeck:
            return updateDeckEditor(fe);
        case SceneMode:
            return updateModeSelect(fe);
        case SceneOpponent:
            return updateOpponentSelect(fe);
        case SceneComBattle:
        case SceneNetBattle:
        case SceneHotseat:
            return updateBattleOutcome(fe, scene);
        case SceneRole:
        case SceneConnect:
        case SceneWait:
            return updateLobby(fe, scene);
        case SceneResult:
            return updateResultScreen(fe);
        case SceneEndRoll:
            return updateEndRoll(fe);
        default:
            return scene;
    }
}
