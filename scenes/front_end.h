// The front end: every screen outside a battle, and the machinery they share
// (menu frame, floating character, iris, blocking fades).
#pragma once

#include "app/game_context.h"

// Start-up loaders.
void loadFrontEnd(GameContext& g);
void loadDeckEditor();

// Scene 0: the per-game reset of the front-end fields.
void resetFrontEnd(GameContext& g);

// The drawing and update steps of scenes 1..12. The update runs the common
// prologue (input snapshot, floating character) and returns the next scene.
void drawFrontEnd(GameContext& g, SceneId scene);
SceneId updateFrontEnd(GameContext& g, SceneId scene);

void drawMenuFrame(GameContext& g);
void floatCharacter(GameContext& g);

void irisReset(GameContext& g);
void irisCloseStep(GameContext& g);
void irisOpenStep(GameContext& g);
bool irisClosed(const GameContext& g);
bool irisOpen(const GameContext& g);
void drawThroughIris(GameContext& g, int picture);

// Blocks while it presents its own frames: into a battle (fadeToBattle = 1,
// 102 frames) or into the result picture (fadeToBattle = 0, 306 frames).
void runFade(GameContext& g);
