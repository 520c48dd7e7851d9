// Scenes 6 and 10 as far as the front end goes: the background painted under
// the battle screen, and the test that leaves a decided battle for the result.
#include "core/asset_ids.h"
#include "kit/kit.h"
#include "scenes/front_end.h"
#include "scenes/front_end_steps.h"
#include "sound/sound.h"

void drawBattleBackground(FrontEnd& fe) {
    const int index = fe.backdrop.backgroundIndex;
    if (index < 0 || index >= picture::Count) return;
    kit::drawImage(0, 0, fe.images.pictures[index], false);
}

SceneId updateBattleOutcome(FrontEnd& fe, SceneId scene) {
    if (fe.battleOutcome != OutcomePlayerLost && fe.battleOutcome != OutcomePlayerWon) return scene;
    fe.result.kind = fe.battleOutcome == OutcomePlayerLost ? ResultLose : ResultWin;
    fe.result.network = scene == SceneNetBattle ? 1 : 0;
    // At one screen the outcome is A's: somebody won either way.
    if (scene == SceneHotseat) {
        fe.result.winner = fe.result.kind == ResultWin ? 'A' : 'B';
        fe.result.kind = ResultWin;
    }
    fe.handover.fadeToBattle = 0;
    runFade(fe);
    playMusic(track::Result);  // goes on through the ending roll
    return SceneResult;
}
