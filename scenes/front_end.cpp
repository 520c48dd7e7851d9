// Start-up loading, the per-game reset, and the routing of the dispatcher's
// drawing and update calls to the screen that is showing.
#include "scenes/front_end.h"

#include "core/asset_ids.h"
#include "core/asset_manifest.h"
#include "core/input.h"
#include "core/sound.h"
#include "kit/kit.h"
#include "scenes/front_end_steps.h"

void loadFrontEnd(GameContext& g) {
    for (int i = 0; i < picture::Count; ++i)
        g.pictures[i] = kit::loadImage(assets::kFrontPictures[i]);
    g.endRollImage = kit::loadImage(assets::kEndRoll);
    for (int i = 0; i < button::Count; ++i)
        g.buttonImages[i] = kit::loadImage(assets::kMenuButtons[i]);

    g.buttonA = {190, 70};
    g.buttonB = {210, 340};
    g.addressBoxX = 200;
    const int boxY[4] = {120, 240, 360, 480};
    for (int i = 0; i < 4; ++i) g.addressBoxY[i] = boxY[i];
    g.opponentColumnX[0] = 100;
    g.opponentColumnX[1] = 400;
    g.opponentRowY[0] = 100;
    g.opponentRowY[1] = 300;
    g.opponentRowY[2] = 500;

    // The address entry of the connect screen is drawn all in black.
    const int black[17] = {};
    kit::setEntryColours(black);

    g.titleShotImage = kit::loadImage(assets::kTitleShot);
    g.irisImage = kit::loadImage(assets::kIris);
    irisReset(g);
    g.fadeToBattle = 0;
    g.endRollDone = 0;
    g.titleSoundArmed = 1;
    g.titleReopening = 0;
    g.titleIrisActive = 0;
}

void resetFrontEnd(GameContext& g) {
    g.endRollFast = 0;
    g.titleClosing = g.menuDeckClicked = g.menuStartClicked = 0;
    g.modeComClicked = g.modePlayerClicked = g.opponentChosen = 0;
    g.connectDone = g.acceptDone = 0;
    g.resultKind = ResultNone;
    g.resultVoiceTimer = 0;
    g.battleBackgroundIndex = 0;
    useEditedDeck = 0;
    selectedOpponent = OpponentNone;
    playMusic(track::Title);  // keeps the title track running when it already is
    g.characterY = 350.0f;
    g.characterSpeed = 0.0f;
    g.characterAccel = 0.04f;
    g.characterX = 600;
    g.endRollX = 0;
    g.endRollY = 0;
    g.endRollSpeed = -1;
    for (auto& octet : g.addressOctets) octet = 0;
    g.titleScrollX = 0;
    g.blinkCounter = 0;
    g.logoScale = 1.0f;
    g.logoScaleStep = 0.005f;
    // The iris and the title flags carry over from the ending roll into the
    // title, which reopens the iris from where the roll left it.
}

void drawFrontEnd(GameContext& g, SceneId scene) {
    switch (scene) {
        case SceneTitle:
            drawTitle(g);
            break;
        case SceneMenu:
            drawMainMenu(g);
            break;
        case SceneDeck:
            drawDeckEditor(g);
            break;
        case SceneMode:
            drawModeSelect(g);
            break;
        case SceneOpponent:
            drawOpponentSelect(g);
            break;
        case SceneComBattle:
        case SceneNetBattle:
            drawBattleBackground(g);
            break;
        case SceneRole:
        case SceneConnect:
        case SceneWait:
            drawLobby(g, scene);
            break;
        case SceneResult:
            drawResultScreen(g);
            break;
        case SceneEndRoll:
            drawEndRoll(g);
            break;
        default:
            break;
    }
}

SceneId updateFrontEnd(GameContext& g, SceneId scene) {
    refreshInput();
    floatCharacter(g);
    switch (scene) {
        case SceneTitle:
            return updateTitle(g);
        case SceneMenu:
            return updateMainMenu(g);
        case SceneDeck:
            return updateDeckEditor();
        case SceneMode:
            return updateModeSelect(g);
        case SceneOpponent:
            return updateOpponentSelect(g);
        case SceneComBattle:
        case SceneNetBattle:
            return updateBattleOutcome(g, scene);
        case SceneRole:
        case SceneConnect:
        case SceneWait:
            return updateLobby(g, scene);
        case SceneResult:
            return updateResultScreen(g);
        case SceneEndRoll:
            return updateEndRoll(g);
        default:
            return scene;
    }
}
