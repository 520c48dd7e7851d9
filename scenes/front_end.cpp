// Start-up loading, the per-game reset, and the routing of the dispatcher's
// drawing and update calls to the screen that is showing.
#include "scenes/front_end.h"

#include "core/asset_ids.h"
#include "core/asset_manifest.h"
#include "core/input.h"
#include "core/load_queue.h"
#include "core/sound.h"
#include "kit/kit.h"
#include "net/net_session.h"
#include "scenes/front_end_steps.h"

namespace {
bool shownOncePerGame(int index) {
    return index == picture::Win || index == picture::Lose ||
           (index >= picture::FirstBattleBackground &&
            index < picture::FirstBattleBackground + picture::BattleBackgroundCount);
}
}  // namespace

void loadFrontEnd(FrontEnd& fe) {
    // What the title and a click on it show, at once; the strip and the logo
    // of its first frame are decoded ahead of everything else.
    fe.pictures[picture::TitleBackground] =
        kit::loadImage(assets::kFrontPictures[picture::TitleBackground]);
    fe.pictures[picture::Logo] = kit::loadImage(assets::kFrontPictures[picture::Logo]);
    fe.titleShotImage = kit::loadImage(assets::kTitleShot);
    fe.irisImage = kit::loadImage(assets::kIris);
    kit::prepareImage(fe.pictures[picture::TitleBackground]);
    kit::prepareImage(fe.pictures[picture::Logo]);
    // The menus' pictures may come behind the title's first frames.
    for (int i = 0; i < picture::Count; ++i) {
        if (i == picture::TitleBackground || i == picture::Logo) continue;
        loadPictureLater(fe.pictures[i], assets::kFrontPictures[i], !shownOncePerGame(i));
    }
    loadPictureLater(fe.endRollImage, assets::kEndRoll, false);
    for (int i = 0; i < button::Count; ++i)
        loadPictureLater(fe.buttonImages[i], assets::kMenuButtons[i]);

    fe.buttonA = {190, 70};
    fe.buttonB = {210, 340};
    fe.addressBoxX = 200;
    const int boxY[4] = {120, 240, 360, 480};
    for (int i = 0; i < 4; ++i) fe.addressBoxY[i] = boxY[i];
    fe.opponentColumnX[0] = 100;
    fe.opponentColumnX[1] = 400;
    fe.opponentRowY[0] = 100;
    fe.opponentRowY[1] = 300;
    fe.opponentRowY[2] = 500;

    // The address entry of the connect screen is drawn all in black.
    const int black[17] = {};
    kit::setEntryColours(black);

    irisReset(fe);  // open; it also clears fadeToBattle, endRollDone and titleIrisActive
    fe.titleSoundArmed = 1;
    fe.titleReopening = 0;
}

// A game shows one battle background, one result picture and the ending roll
// once each, and the battle's own pictures and voices only in it: they are
// held from the screen before them to the next reset.
void prepareBattlePictures(const FrontEnd& fe) {
    prepareVoices();
    for (int handle : fe.battleOnlyImages) kit::prepareImage(handle);
    kit::prepareImage(fe.pictures[fe.battleBackgroundIndex]);
    kit::prepareImage(fe.pictures[picture::Win]);
    kit::prepareImage(fe.pictures[picture::Lose]);
}

static void releaseOncePerGamePictures(const FrontEnd& fe) {
    for (int i = 0; i < picture::Count; ++i) {
        if (shownOncePerGame(i)) kit::releaseImage(fe.pictures[i]);
    }
    kit::releaseImage(fe.endRollImage);
    for (int handle : fe.battleOnlyImages) kit::releaseImage(handle);
    releaseVoices();
}

void resetFrontEnd(FrontEnd& fe) {
    releaseOncePerGamePictures(fe);
    fe.endRollFast = 0;
    fe.titleClosing = fe.menuDeckClicked = fe.menuStartClicked = 0;
    fe.modeComClicked = fe.modePlayerClicked = fe.opponentChosen = 0;
    fe.connectDone = fe.acceptDone = 0;
    fe.resultKind = ResultNone;
    fe.resultVoiceTimer = 0;
    fe.battleBackgroundIndex = 0;
    useEditedDeck = 0;
    netSession.isHost = 0;
    selectedOpponent = OpponentNone;
    playMusic(track::Title);  // keeps the title track running when it already is
    fe.characterY = 350.0f;
    fe.characterSpeed = 0.0f;
    fe.characterAccel = 0.04f;
    fe.characterX = 600;
    fe.endRollX = 0;
    fe.endRollY = 0;
    fe.endRollSpeed = -1;
    for (auto& octet : fe.addressOctets) octet = 0;
    for (auto& typed : fe.addressTyped) typed = 0;
    fe.typedAddress = {0, 0, 0, 0};
    fe.lobbyLost = 0;
    fe.portInUse = 0;
    fe.titleScrollX = 0;
    fe.blinkCounter = 0;
    fe.logoScale = 1.0f;
    fe.logoScaleStep = 0.005f;
    // The iris and the title flags carry over from the ending roll into the
    // title, which reopens the iris from where the roll left it.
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
            return updateDeckEditor();
        case SceneMode:
            return updateModeSelect(fe);
        case SceneOpponent:
            return updateOpponentSelect(fe);
        case SceneComBattle:
        case SceneNetBattle:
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
