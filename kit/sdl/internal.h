// What the parts of the SDL kit share with each other (and with its tests).
// Nothing here is part of the game's interface; the game sees only kit.h.
#pragma once

// AddressSanitizer in either compiler: gcc defines __SANITIZE_ADDRESS__,
// clang answers __has_feature. Its builds keep SDL's memory where it watches.
#if defined(__SANITIZE_ADDRESS__)
#define NUMCARD_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define NUMCARD_ASAN 1
#endif
#endif

#include <SDL.h>
#include <SDL_ttf.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "kit/kit.h"

namespace kit::sdl {

// ---- window and frame (sdl/window.cpp) ----------------------------------

// Sets an X11 window's WM_NAME so that it reads as utf8Name (sdl/x11.cpp;
// nothing on other window systems).
void nameX11Window(SDL_Window* window, const std::string& utf8Name);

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
// The game's call while a clip blocks it (kit::setWhileWaiting).
void callWhileWaiting();
// Keeps a press or release for takePointerEvents (the oldest go beyond
// kPointerEventsKept).
void notePointer(const PointerEvent& event);
// While the number entry runs it reads the mouse's buttons itself, so a
// present leaves them in SDL's queue.
void entryReadsPointer(bool reads);
// For steps that block without presenting: when the window was exposed or
// resized, shows the canvas in it again (without counting a frame).
void refreshWindowIfNeeded();
// When the last frame was put on screen (before any pacing wait).
std::chrono::steady_clock::time_point lastFrameShown();
// Sets the draw colour from 0xRRGGBB.
void setDrawColour(Colour c, std::uint8_t alpha = 255);

// ---- letter-box (sdl/letterbox.cpp) --------------------------------------

// Where the 800 x 600 picture sits in a window output of outW x outH pixels:
// as large as fits, aspect kept, centred.
struct LetterBox {
    int x = 0, y = 0, w = kScreenWidth, h = kScreenHeight;
};
LetterBox letterBox(int outW, int outH);
// A point in output pixels mapped back to 800 x 600, clamped to the picture.
void outputToLogical(const LetterBox& box, double px, double py, int& x, int& y);

// ---- touch (sdl/touch.cpp) ----------------------------------------------

// What fingers did since the last pump: mouse buttons, and the help button.
struct TouchTaps {
    int buttons = 0;
    bool help = false;
};
// Takes a finger event into taps; true when the event was a finger's (and is
// used up). A real mouse's motion gives the pointer back to the mouse.
bool touchEvent(const SDL_Event& event, TouchTaps& taps);
// Once a frame: a press held still long enough becomes a right click.
void touchFrame(TouchTaps& taps);
// Whether the pointer is a finger now, and where, in output pixels.
bool touchPointer(double& px, double& py);
// Draws the long press's ring and (without a keyboard) the help button over
// the window's output of outW x outH pixels.
void drawTouchOverlay(SDL_Renderer* renderer, int outW, int outH);

// ---- frame pacing (sdl/pacing.cpp) ---------------------------------------

// Picks vsync or the limiter for a display of the given refresh rate (0 when unknown).
bool wantVsync(int refreshHz);
void pacingReset(bool vsync);
// Called right after every present: waits when the limiter paces, and gives
// up vsync when presents come back much faster than the display's frame.
void pacingAfterPresent();
// Presents as fast as they come when off (the kit's tests); on by default.
void setFramePacing(bool on);

// ---- background loading (sdl/loader.cpp) -------------------------------

struct LoadJob;
using LoadHandle = std::shared_ptr<LoadJob>;
// Queues work for a worker thread and returns at once.
LoadHandle startLoad(std::function<void()> work);
// Returns once the work is done: runs it here when no worker has begun it.
void finishLoad(const LoadHandle& job);
bool loadDone(const LoadHandle& job);
// Puts work no worker has begun ahead of the rest.
void hurryLoad(const LoadHandle& job);
// Lets the workers begin the queued work (hurried work they take at once);
// called when the first frame is shown.
void openBackgroundLoads();
// Where the system gives no threads to decode on: runs queued work here, the
// hurried first, until budgetMs have passed (called once a frame).
void runLoadsBetweenFrames(double budgetMs);
// Drops work no worker has begun; work under way still finishes.
void cancelLoad(const LoadHandle& job);
// Ends the workers once their current work is done; queued work is dropped.
void stopLoaders();
// Jobs queued or under way.
int loadsOutstanding();

// ---- quitting without waiting for decodes (sdl/stop.cpp) -----------------

// From now on decodes under way give up (their input reads as ended) and
// their results are dropped; resumeLoads() lets decoding work again.
void abandonLoads();
void resumeLoads();
bool loadsAbandoned();
// SIGTERM and SIGINT abandon the loads too, then reach the handler that was
// there before (SDL's, which asks the game to quit); restoreSignals() undoes it.
void abandonLoadsOnSignals();
void restoreSignals();
// Whether SIGTERM or SIGINT arrived since then.
bool quitSignalled();
// A reader over bytes in memory (which must outlive it) that runs dry once
// the loads are abandoned. Closed by whoever takes it (SDL's freesrc).
SDL_RWops* abandonableReader(const unsigned char* data, std::size_t size);

// ---- message boxes (sdl/message_box.cpp) ---------------------------------

enum class MessageBoxEnd { Closed, NotShown, QuitRequested };
// Shows a box and waits until the player closes it, or until quitRequested()
// (asked every few milliseconds) says the game is to end: then the box is
// taken down at once. NotShown when no box could be shown.
MessageBoxEnd showMessageBox(const char* caption, const char* text,
                             const std::function<bool()>& quitRequested);

// ---- memory (sdl/memory.cpp) ----------------------------------------------

// Blocks from this size up are mapped on their own, on huge pages where the
// system has them, and unmapped when freed.
constexpr std::size_t kLargeBlockBytes = 256 * 1024;
void* largeAwareMalloc(std::size_t n);
void* largeAwareCalloc(std::size_t count, std::size_t size);
void* largeAwareRealloc(void* p, std::size_t n);
void largeAwareFree(void* p);
// Bytes mapped for large blocks now.
std::size_t largeBlocksMapped();
// A buffer of n bytes from the functions above, freed with it.
class LargeBuffer {
  public:
    LargeBuffer() = default;
    explicit LargeBuffer(std::size_t n)
        : data_(static_cast<char*>(largeAwareMalloc(n))), size_(data_ != nullptr ? n : 0) {}
    LargeBuffer(LargeBuffer&& other) noexcept
        : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}
    LargeBuffer& operator=(LargeBuffer&& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        return *this;
    }
    ~LargeBuffer() { largeAwareFree(data_); }
    char* data() const { return data_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

  private:
    char* data_ = nullptr;
    std::size_t size_ = 0;
};
// Hands SDL's allocations to the functions above (once, before SDL_Init;
// memory SDL took before that is told apart and freed where it came from).
void useLargeAwareMemory();

// ---- pictures (sdl/picture.cpp, sdl/draw.cpp) -----------------------

struct PictureFrame {
    // ARGB8888 pixels ready for a texture: keyed (green and alpha) unless the
    // frame is plain. Freed once the texture exists; decoded again from the
    // file's bytes if a texture must be remade.
    SDL_Surface* surface = nullptr;
    bool plain = false;  // no transparent or pure-green pixel: one texture serves both modes
    int delayMs = 0;
    SDL_Texture* keyed = nullptr;   // green key and alpha
    SDL_Texture* opaque = nullptr;  // every pixel opaque (the keyed one when plain)
};

struct PictureSource;  // one file being decoded, for a picture or the cells cut from it

struct Picture {
    std::vector<PictureFrame> frames;  // one for a still picture; empty until decoded
    int width = 0, height = 0;
    bool playing = false;
    long long startFrame = 0;  // presented frames when the animation started
    int restingFrame = 0;      // shown while not playing: the first, or the last once played
    std::shared_ptr<const std::vector<unsigned char>> bytes;  // the file, to decode again
    std::shared_ptr<PictureSource> source;                    // a decode not yet taken
    int part = 0;           // which of the source's parts this picture is
    SDL_Rect cell{};        // w == 0: the whole picture
    bool failed = false;    // the file could not be decoded: drawn as nothing
    bool released = false;  // pixels given back until drawn or prepared again
    // Frames the background step has made textures of (or tried to), first
    // to last; an animation's are spread over several presents.
    std::size_t texturedFrames = 0;
};

// The picture behind a handle, or nullptr for -1, unknown handles and
// pictures whose file could not be decoded.
Picture* picture(int handle);
// Waits until the picture's frames are decoded (decoding them here when no
// worker has begun); false when the file could not be decoded.
bool pictureReady(Picture& p);
// The texture of the frame to show now, in the wanted mode (made if needed;
// the picture is waited for, so a drawn picture is never missing).
SDL_Texture* pictureTexture(Picture& p, bool transparent);
// Makes textures of pictures decoded in the background, frame by frame, for at
// most budgetMs: an animation of many frames takes several presents.
void makeReadyTextures(double budgetMs);
// Draws of a picture with a valid handle that had nothing to show.
long long missedPictureDraws();
// Pictures whose decoding has not been taken in yet, or whose frames do not
// all have their textures yet.
int picturesPending();
// Whether a picture holds decoded pixels or textures, or is being decoded.
bool pictureHeld(int handle);
// Decoded bytes held for pictures: their textures and any pixels kept.
long long heldPictureBytes();
// Which frame of an animation shows after elapsedFrames presented frames.
int animationFrameAt(const Picture& p, long long elapsedFrames, bool& finished);
// A copy of a surface as ARGB8888 with pure green keyed out, or with every
// pixel made opaque.
SDL_Surface* keyedCopy(SDL_Surface* source);
SDL_Surface* opaqueCopy(SDL_Surface* source);
// Textures die with the renderer; surfaces stay so they can be remade.
void dropPictureTextures();
void releasePictures();
// The brightness of later drawing goes back to full.
void resetBrightness();

// One copy of a texture into the canvas, as the game's drawing asks for it.
struct TextureCopy {
    SDL_Texture* texture = nullptr;
    SDL_Rect src{};  // w == 0: the whole texture
    SDL_Rect dst{};
    double angleDegrees = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    Uint8 r = 255, g = 255, b = 255;
    SDL_BlendMode blend = SDL_BLENDMODE_NONE;
};
// Every drawing of a picture or a text goes through here. While a log is
// set, each copy is also appended to it (to measure drawing against bare SDL).
void copyTexture(const TextureCopy& copy);
void setCopyLog(std::vector<TextureCopy>* log);

// ---- text (sdl/text.cpp, sdl/font.cpp) ------------------------------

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
// Ends the typing an entry left on for the next one (and what was typed
// ahead): the frame's pump, and shut-down, call it.
void endEntryTyping();
// false when no audio device could be opened: the game then runs silently.
bool openAudio();
bool audioOpen();
// Where opening the device holds the game up (a page: its audio context) it
// opens after the first frame is shown; clips and music loaded before then
// are taken in once it has.
void openAudioLater();
void openAudioIfDue();
void releaseSounds();
// Starts the track asked for while its file was on its way, once it is here
// (called once a frame).
void startArrivedMusic();
// Decoded bytes held for clips.
long long heldClipBytes();
void closeAudio();

}  // namespace kit::sdl
