// Scenes 6 and 10 as far as the front end goes: the background painted under
// the battle screen, and the test that leaves a decided battle for the result.
#include "core/asset_ids.h"
#include "core/sound.h"
#include "kit/kit.h"
#include "scenes/front_end.h"
#include "scenes/front_end_steps.h"

void drawBattleBackground(GameContext& g) {
    const int index = g.battleBackgroundIndex;
    if (index < 0 || index >= picture::Count) return;
    kit::drawImage(0, 0, g.pictures[index], false);
}

SceneId updateBattleOutcome(GameContext& g, SceneId scene) {
    if (g.battleOutcome != OutcomePlayerLost && g.battleOutcome != OutcomePlayerWon) return scene;
    g.resultKind = g.battleOutcome == OutcomePlayerLost ? ResultLose : ResultWin;
    g.fadeToBattle = 0;
    runFade(g);
    playMusic(track::Result);  // goes on through the ending roll
    return SceneResult;
}
