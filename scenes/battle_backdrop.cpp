// Scenes 6 and 10 as far as the front end goes: the background painted under
// the battle screen, and the test that leaves a decided battle for the result.
#include "core/sound.h"
#include "kit/kit.h"
#include "scenes/front_end.h"
#include "scenes/front_end_steps.h"

namespace {
constexpr int kOutcomeLost = 1;
constexpr int kOutcomeWon = 2;
constexpr int kResultWin = 1;
constexpr int kResultLose = 2;
constexpr int kResultTrack = 14;
}  // namespace

void drawBattleBackground(GameContext& g) {
    const int index = g.battleBackgroundIndex;
    if (index < 0 || index >= 13) return;
    kit::drawImage(0, 0, g.pictures[index], false);
}

SceneId updateBattleOutcome(GameContext& g, SceneId scene) {
    if (g.battleOutcome != kOutcomeLost && g.battleOutcome != kOutcomeWon) return scene;
    g.resultKind = g.battleOutcome == kOutcomeLost ? kResultLose : kResultWin;
    g.fadeToBattle = 0;
    runFade(g);
    playMusic(kResultTrack);  // goes on through the ending roll
    return SceneResult;
}
