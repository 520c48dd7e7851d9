// What the parts of the SDL kit share with each other (and with its tests).
// Nothing here is part of the game's interface; the game sees only kit.h.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "kit/kit.h"

namespace kit::sdl {

// ---- window and frame (kit_sdl_window.cpp) ----------------------------------

// The renderer, or nullptr before initialise() and after shutdown().
SDL_Renderer* renderer();
// The 800 x 600 render target every drawing goes into; it stays the current
// target between presents, so reading pixels reads the game's picture.
SDL_Texture* canvas();
// Handles window-wide events (close, full-screen keys, lost render targets).
// true when the event was used up and nobody else should see it.
bool handleCommonEvent(const SDL_Event& event);
// Pumps events for steps that block: the window stays alive and can be
// closed, but no input is gathered for the game.
void pumpWindowEvents();
// The same while a clip blocks the game: keys and buttons pressed meanwhile
// read as down in the game's next frame, as they would after a fade.
void pumpWindowEventsKeepingTaps();
// For steps that block without presenting: when the window was exposed or
// resized, shows the canvas in it again (without counting a frame).
void refreshWindowIfNeeded();
// Sets the draw colour from 0xRRGGBB.
void setDrawColour(Colour c, std::uint8_t alpha = 255);

// ---- letter-box (kit_sdl_letterbox.cpp) --------------------------------------

// Where the 800 x 600 picture sits in a window output of outW x outH pixels:
// as large as fits, aspect kept, centred.
struct LetterBox {
    int x = 0, y = 0, w = kScreenWidth, h = kScreenHeight;
};
LetterBox letterBox(int outW, int outH);
// A point in output pixels mapped back to 800 x 600, clamped to the picture.
void outputToLogical(const LetterBox& box, double px, double py, int& x, int& y);

// ---- frame pacing (kit_sdl_pacing.cpp) ---------------------------------------

// Picks vsync or the limiter for a display of the given refresh rate (0 when unknown).
bool wantVsync(int refreshHz);
void pacingReset(bool vsync);
// Called right after every present: waits when the limiter paces, and gives
// up vsync when presents come back much faster than the display's frame.
void pacingAfterPresent();
bool pacingUsesVsync();

// ---- pictures (kit_sdl_picture.cpp, kit_sdl_draw.cpp) -----------------------

struct PictureFrame {
    SDL_Surface* surface = nullptr;  // ARGB8888, as loaded
    int delayMs = 0;
    SDL_Texture* keyed = nullptr;   // green key and alpha, made on first use
    SDL_Texture* opaque = nullptr;  // every pixel opaque, made on first use
};

struct Picture {
    std::vector<PictureFrame> frames;  // one for a still picture
    int width = 0, height = 0;
    bool playing = false;
    long long startFrame = 0;  // presented frames when the animation started
    int restingFrame = 0;      // shown while not playing: the first, or the last once played
};

// The picture behind a handle, or nullptr for -1 and unknown handles.
Picture* picture(int handle);
// The texture of the frame to show now, in the wanted mode (made if needed).
SDL_Texture* pictureTexture(Picture& p, bool transparent);
// Which frame of an animation shows after elapsedFrames presented frames.
int animationFrameAt(const Picture& p, long long elapsedFrames, bool& finished);
// A copy of a surface as ARGB8888 with pure green keyed out, or with every
// pixel made opaque.
SDL_Surface* keyedCopy(SDL_Surface* source);
SDL_Surface* opaqueCopy(SDL_Surface* source);
// Textures die with the renderer; surfaces stay so they can be remade.
void dropPictureTextures();
void releasePictures();
// The brightness of later drawing, applied as a colour modulation.
void applyBrightness(SDL_Texture* texture);
void resetBrightness();

// ---- text (kit_sdl_text.cpp, kit_sdl_font.cpp) ------------------------------

// The face in use: the private font if one was added, else a Japanese-capable
// system font. Empty when none could be found.
struct FontFace {
    std::string path;
    int index = 0;  // the face inside a collection (.ttc)
};
FontFace currentFace();
// The open font of the current face at the current size (each size opened once).
TTF_Font* currentFont();
void closeFonts();
// The Japanese-capable system font fontconfig offers; path empty when none.
FontFace findFallbackFace();
// The texture of a rendered string, from the cache; nullptr for empty text.
SDL_Texture* textTexture(std::string_view text, int size, Colour c, int& w, int& h);
// How many strings were rendered since start-up (the cache's hits render nothing).
long long textRenderCount();
int textCacheSize();
// Forgets every rendered string (the face changed, or the renderer lost its textures).
void clearTextCache();
void releaseText();

// ---- number entry and sound -------------------------------------------------

void releaseEntry();
// false when no audio device could be opened: the game then runs silently.
bool openAudio();
bool audioOpen();
void releaseSounds();
void closeAudio();

}  // namespace kit::sdl
