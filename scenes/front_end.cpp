// Placeholder until the front-end screens land: every scene stays put.
#include "scenes/front_end.h"

#include "app/input.h"

void loadFrontEnd(GameContext&) {}
void loadDeckEditor() {}
void resetFrontEnd(GameContext&) {}
void drawFrontEnd(GameContext&, SceneId) {}
SceneId updateFrontEnd(GameContext&, SceneId scene) {
    refreshInput();
    return scene;
}
void drawMenuFrame(GameContext&) {}
void floatCharacter(GameContext&) {}
void irisReset(GameContext&) {}
void irisCloseStep(GameContext&) {}
void irisOpenStep(GameContext&) {}
bool irisClosed(const GameContext&) { return false; }
bool irisOpen(const GameContext&) { return true; }
void drawThroughIris(GameContext&, int) {}
void runFade(GameContext&) {}
