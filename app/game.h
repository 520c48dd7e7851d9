// Start-up, the frame loop and shut-down of one run of the game.
#pragma once

#include "app/game_context.h"

// Runs the game in the current working directory (the data directory) until
// the window closes or Escape is down. Returns the process exit code, or
// kNoWindow when no window could be opened (nothing is loaded or written then).
inline constexpr int kNoWindow = -1;
int runGame(GameContext& g);

// After the kit is up, in this order: the title's pictures (its strip, logo,
// still and the iris), read and decoded first; the rest of the front end's
// pictures; the private font; the music, effects and voices; the deck
// editor's pictures; the two battle records and the battle's pictures, which
// the network battle then shares. Everything is loaded before it returns.
void loadGame(GameContext& g);
// The same, but the pictures after the title's go on the LoadQueue `later`
// (nullptr: none do), in the same order, for the frames behind the title's
// first; the font and the sounds are still loaded at once.
class LoadQueue;
void loadGame(GameContext& g, LoadQueue* later);
// Once a frame, before the scene: the queued loads due in this frame.
void loadDueLater(LoadQueue& later);

// One frame's scene: drawing then update; returns the next scene.
SceneId dispatchScene(GameContext& g);
// One frame of the loop after the kit's pump: the frame's press, the help or
// the scene, the sound badge, the present. false when Escape ends the game
// (nothing is drawn then).
bool runFrame(GameContext& g);
// Before a clip that holds the game: the frame is drawn again from the
// record as the update has left it (a battle's rules after their step, its
// animations as the frame began) and shown, so what is said is on the screen. Other scenes
// show what they have drawn. runGame makes it the game's speechStage.
void stageSpeech(GameContext& g);

// The battle records' dynamic storage, freed at exit and on the result screen.
void releaseBattleStorage(GameContext& g);
