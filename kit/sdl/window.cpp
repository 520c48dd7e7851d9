// The window, its events and input, and the present that ends every frame.
// The game draws into an 800 x 600 target; present() copies it letter-boxed
// into a window the player may resize or make full-screen.
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

#include "kit/common/files.h"
#include "kit/common/window_size.h"
#include "kit/platform/platform.h"
#include "kit/sdl/internal.h"

namespace kit {
namespace {

// Main-thread time per frame for making textures of background-decoded
// pictures: a small part of a 16.7 ms frame.
constexpr double kTextureBudgetMs = 4.0;
// Where there are no threads to decode on: main-thread time per frame for it.
constexpr double kDecodeBudgetMs = 6.0;
constexpr SDL_Scancode kKeyCodes[] = {SDL_SCANCODE_ESCAPE, SDL_SCANCODE_SPACE, SDL_SCANCODE_F1,
                                      SDL_SCANCODE_M, SDL_SCANCODE_C};
constexpr int kKeyCount = static_cast<int>(std::size(kKeyCodes));
static_assert(static_cast<int>(Key::C) == kKeyCount - 1, "every key has its scancode");

// Presses seen by one pump: a press released within a frame still reads as
// down for that frame.
struct Taps {
    int buttons = 0;
    bool keys[kKeyCount] = {};
    bool anyKey = false;  // any key but the window's own (full screen)
};

struct WindowState {
    std::string caption = "numcard";
    std::string iconPath;
    std::string failure;  // why the last initialise failed
    bool initialised = false;
    bool closed = false;
    bool needsRefresh = false;
    std::chrono::steady_clock::time_point lastShown{};  // the last frame put on screen
    // Atomic so a test's timer thread may watch frames go by.
    std::atomic<long long> frames = 0;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* canvas = nullptr;
    SDL_Texture* shown = nullptr;  // the last presented picture, for holdLastFrame
    bool keepShown = false;        // whether presents copy the picture into it
    bool shownIsLast = false;      // whether it holds the picture on screen
    void (*whileWaiting)() = nullptr;
    bool waiting = false;  // inside whileWaiting: keyDown reads waitKeys, not the frame's taps
    bool waitKeys[kKeyCount] = {};  // tapped since whileWaiting was last called
    // The window's size in output pixels, kept from the last present or
    // resize: while the canvas is the render target SDL reports its size instead.
    int outW = kScreenWidth, outH = kScreenHeight;
    // Buttons and keys pressed during the last pump: a tap shorter than a
    // frame (a touchpad tap, xdotool) still reads as down for one frame.
    Taps quick;
    // Taps made while a clip blocked the game, handed to the next frame.
    Taps held;
    // Every press and release, in order, until the game takes them.
    std::vector<PointerEvent> pointer;
    bool entryReadsPointer = false;  // the number entry reads the buttons itself
    WindowSettings settings;         // how the window opens
    // Full screen as a plain window covering the display (no window manager),
    // and where the window was before it.
    bool coveringDisplay = false;
    bool maximisedBeforeFullScreen = false;
    int windowedX = 0, windowedY = 0, windowedW = kScreenWidth, windowedH = kScreenHeight;
};
WindowState gWin;

void applyIcon() {
    if (gWin.window == nullptr || !assetFileOpenable(gWin.iconPath.c_str(), AssetKind::Picture))
        return;
    SDL_Surface* icon = IMG_Load(gWin.iconPath.c_str());
    if (icon == nullptr) return;
    SDL_SetWindowIcon(gWin.window, icon);
    SDL_FreeSurface(icon);
}

bool makeCanvas() {
    gWin.canvas = SDL_CreateTexture(gWin.renderer, SDL_PIXELFORMAT_ARGB8888,
                                    SDL_TEXTUREACCESS_TARGET, kScreenWidth, kScreenHeight);
    gWin.shown = SDL_CreateTexture(gWin.renderer, SDL_PIXELFORMAT_ARGB8888,
                                   SDL_TEXTUREACCESS_TARGET, kScreenWidth, kScreenHeight);
    gWin.shownIsLast = false;
    if (gWin.canvas == nullptr) return false;
    if (gWin.shown != nullptr) SDL_SetTextureBlendMode(gWin.shown, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(gWin.canvas, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(gWin.canvas, SDL_BLENDMODE_NONE);
    if (SDL_SetRenderTarget(gWin.renderer, gWin.canvas) != 0) return false;
    sdl::setDrawColour(0);
    SDL_RenderClear(gWin.renderer);
    return true;
}

SDL_Renderer* makeRenderer(bool vsync) {
    const Uint32 flags = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    SDL_Renderer* r = SDL_CreateRenderer(gWin.window, -1, flags | SDL_RENDERER_ACCELERATED);
    if (r == nullptr) r = SDL_CreateRenderer(gWin.window, -1, flags | SDL_RENDERER_SOFTWARE);
    return r;
}

void updateOutputSize() {
    SDL_SetRenderTarget(gWin.renderer, nullptr);
    SDL_GetRendererOutputSize(gWin.renderer, &gWin.outW, &gWin.outH);
    SDL_SetRenderTarget(gWin.renderer, gWin.canvas);
}

bool isFullScreen() {
    return gWin.window != nullptr &&
           (gWin.coveringDisplay || (SDL_GetWindowFlags(gWin.window) & SDL_WINDOW_FULLSCREEN) != 0);
}

// A window manager frames its windows; with none (a bare X server) nothing
// answers a full-screen request and SDL's idea of the window's size goes wrong.
bool windowManagerFrames() {
    int top = 0, left = 0, bottom = 0, right = 0;
    return SDL_GetWindowBordersSize(gWin.window, &top, &left, &bottom, &right) == 0 &&
           (top > 0 || left > 0 || bottom > 0 || right > 0);
}

void setFullScreen(bool on) {
    if (on == isFullScreen()) return;
    if (on && !windowManagerFrames()) {
        // Cover the display with a plain window instead: it is moved and sized
        // directly, so its real size is the one SDL reports.
        SDL_GetWindowPosition(gWin.window, &gWin.windowedX, &gWin.windowedY);
        SDL_GetWindowSize(gWin.window, &gWin.windowedW, &gWin.windowedH);
        SDL_Rect bounds{0, 0, 0, 0};
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(gWin.window), &bounds) != 0) return;
        SDL_SetWindowBordered(gWin.window, SDL_FALSE);
        SDL_SetWindowPosition(gWin.window, bounds.x, bounds.y);
        SDL_SetWindowSize(gWin.window, bounds.w, bounds.h);
        gWin.coveringDisplay = true;
    } else if (!on && gWin.coveringDisplay) {
        SDL_SetWindowSize(gWin.window, gWin.windowedW, gWin.windowedH);
        SDL_SetWindowPosition(gWin.window, gWin.windowedX, gWin.windowedY);
        SDL_SetWindowBordered(gWin.window, SDL_TRUE);
        gWin.coveringDisplay = false;
    } else {
        // A maximised window comes back maximised: SDL leaves full screen
        // to the window's normal size.
        if (on)
            gWin.maximisedBeforeFullScreen =
                (SDL_GetWindowFlags(gWin.window) & SDL_WINDOW_MAXIMIZED) != 0;
        SDL_SetWindowFullscreen(gWin.window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (!on && gWin.maximisedBeforeFullScreen) SDL_MaximizeWindow(gWin.window);
    }
    // No resize event may follow: the letter-box takes the new size at once.
    updateOutputSize();
    gWin.needsRefresh = true;
}

void toggleFullScreen() {
    setFullScreen(!isFullScreen());
}

// A point in window coordinates (SDL's mouse events and state) in the 800 x 600 picture.
void windowToLogical(int wx, int wy, int& x, int& y) {
    int winW = 0, winH = 0;
    SDL_GetWindowSize(gWin.window, &winW, &winH);
    // Window points to output pixels (they differ on high-density displays).
    const double px = winW > 0 ? (wx + 0.5) * gWin.outW / winW : wx;
    const double py = winH > 0 ? (wy + 0.5) * gWin.outH / winH : wy;
    sdl::outputToLogical(sdl::letterBox(gWin.outW, gWin.outH), px, py, x, y);
}

void noteMouseButton(const SDL_MouseButtonEvent& e) {
    const int button = e.button == SDL_BUTTON_LEFT    ? kMouseLeft
                       : e.button == SDL_BUTTON_RIGHT ? kMouseRight
                                                      : 0;
    if (button == 0 || gWin.window == nullptr) return;
    PointerEvent p;
    p.button = button;
    p.down = e.type == SDL_MOUSEBUTTONDOWN;
    windowToLogical(e.x, e.y, p.x, p.y);
    p.frame = gWin.frames.load(std::memory_order_relaxed);
    sdl::notePointer(p);
}

void takeTouchTaps(const sdl::TouchTaps& touch, Taps& taps) {
    taps.buttons |= touch.buttons;
    if (touch.help) taps.keys[static_cast<int>(Key::F1)] = true;
}

// Marks a key or button pressed by an event (windowKey: the window took it).
void noteTap(const SDL_Event& e, bool windowKey, Taps& taps) {
    sdl::TouchTaps touch;
    if (sdl::touchEvent(e, touch)) {
        takeTouchTaps(touch, taps);
        return;
    }
    if (e.type == SDL_MOUSEBUTTONUP) {
        noteMouseButton(e.button);
        return;
    }
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        noteMouseButton(e.button);
        if (e.button.button == SDL_BUTTON_LEFT) taps.buttons |= kMouseLeft;
        if (e.button.button == SDL_BUTTON_RIGHT) taps.buttons |= kMouseRight;
        return;
    }
    if (e.type != SDL_KEYDOWN) return;
    for (int k = 0; k < kKeyCount; ++k) taps.keys[k] |= e.key.keysym.scancode == kKeyCodes[k];
    if (!windowKey && e.key.repeat == 0) taps.anyKey = true;
}

// Copies the canvas into the window, letter-boxed, and shows it.
void showCanvas() {
    SDL_SetRenderTarget(gWin.renderer, nullptr);
    SDL_GetRendererOutputSize(gWin.renderer, &gWin.outW, &gWin.outH);
    const sdl::LetterBox box = sdl::letterBox(gWin.outW, gWin.outH);
    const SDL_Rect dst{box.x, box.y, box.w, box.h};
    sdl::setDrawColour(0);
    SDL_RenderClear(gWin.renderer);
    SDL_RenderCopy(gWin.renderer, gWin.canvas, nullptr, &dst);
    sdl::drawTouchOverlay(gWin.renderer, gWin.outW, gWin.outH);
    SDL_RenderPresent(gWin.renderer);
    gWin.lastShown = std::chrono::steady_clock::now();
    SDL_SetRenderTarget(gWin.renderer, gWin.canvas);
    gWin.needsRefresh = false;
}

// A copy of what was just presented: the canvas is drawn over from the next frame on.
void keepShownPicture() {
    gWin.shownIsLast = gWin.shown != nullptr && gWin.keepShown;
    if (!gWin.shownIsLast) return;
    SDL_SetRenderTarget(gWin.renderer, gWin.shown);
    SDL_RenderCopy(gWin.renderer, gWin.canvas, nullptr, nullptr);
    SDL_SetRenderTarget(gWin.renderer, gWin.canvas);
}

// A blocking step's frames (a fade) pump no events for the game: the presses
// and releases made meanwhile are taken here, stamped with the frame on the
// screen, and their taps handed to the game's next frame. Other events stay
// queued for it.
void takePointerEventsOfFrame() {
    if (gWin.entryReadsPointer) return;
    SDL_PumpEvents();
    SDL_Event events[32];
    for (const auto& range : {std::pair{SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP},
                              std::pair{SDL_FINGERDOWN, SDL_FINGERMOTION}}) {
        int n = 0;
        while ((n = SDL_PeepEvents(events, 32, SDL_GETEVENT, range.first, range.second)) > 0) {
            for (int i = 0; i < n; ++i) noteTap(events[i], false, gWin.held);
        }
    }
}

void destroyWindow() {
    if (gWin.canvas != nullptr) SDL_DestroyTexture(gWin.canvas);
    if (gWin.shown != nullptr) SDL_DestroyTexture(gWin.shown);
    gWin.shown = nullptr;
    if (gWin.renderer != nullptr) SDL_DestroyRenderer(gWin.renderer);
    if (gWin.window != nullptr) SDL_DestroyWindow(gWin.window);
    gWin.canvas = nullptr;
    gWin.renderer = nullptr;
    gWin.window = nullptr;
    gWin.coveringDisplay = false;
}

// With no display SDL falls back on its offscreen driver, and the game would
// run where no one can see it. That driver, or the dummy one, only when asked
// for by name (SDL_VIDEODRIVER, as the kit's own tests do).
// Without a display named (and no driver named either) there is nothing to
// open a window on; trying would only let the window systems' libraries
// complain on standard error.
bool displayNamed() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        const char* value = SDL_getenv(name);
        if (value != nullptr && *value != '\0') return true;
    }
    return false;
}

// Why no window could open for want of a display: the display named, when
// one is, could not be reached (a server gone, a typo); else none is named.
std::string noDisplayReason() {
    std::string named;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = SDL_getenv(name);
        if (value == nullptr || *value == '\0') continue;
        if (!named.empty()) named += ", ";
        named += std::string(name) + "=" + value;
    }
    if (named.empty()) return "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
    return "cannot open the display (" + named + ")";
}

bool visibleVideoDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (driver == nullptr) return false;
    const std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    return asked != nullptr && std::string(asked).find(name) != std::string::npos;
}

// The windowed size asked for when it is a sensible window on this display,
// else the default.
void windowedSize(int& width, int& height) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
    const WindowSize size =
        sensibleWindowSize(gWin.settings.width, gWin.settings.height, usable.w, usable.h);
    width = size.width;
    height = size.height;
}

}  // namespace

namespace sdl {

SDL_Renderer* renderer() {
    return gWin.renderer;
}
SDL_Texture* canvas() {
    return gWin.canvas;
}

void setDrawColour(Colour c, std::uint8_t alpha) {
    if (gWin.renderer == nullptr) return;
    SDL_SetRenderDrawColor(gWin.renderer, (c >> 16) & 255, (c >> 8) & 255, c & 255, alpha);
}

void notePointer(const PointerEvent& event) {
    if (gWin.pointer.size() >= static_cast<std::size_t>(kPointerEventsKept))
        gWin.pointer.erase(gWin.pointer.begin());
    gWin.pointer.push_back(event);
}

void entryReadsPointer(bool reads) {
    gWin.entryReadsPointer = reads;
}

bool handleCommonEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            gWin.closed = true;
            return true;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) gWin.closed = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && gWin.canvas != nullptr) {
                updateOutputSize();  // mouse positions map through the new size at once
            }
            // The windowed size to remember; full screen keeps the last one.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && !isFullScreen()) {
                gWin.settings.width = e.window.data1;
                gWin.settings.height = e.window.data2;
            }
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                gWin.needsRefresh = true;
            }
            return true;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = e.key.keysym.sym;
            const bool altEnter =
                (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT);
            if (!altEnter && key != SDLK_F11) return false;
            if (e.key.repeat == 0 && gWin.window != nullptr) toggleFullScreen();
            return true;
        }
        case SDL_RENDER_TARGETS_RESET:
            // The canvas lost its content; the next frame draws it again.
            if (gWin.canvas != nullptr) {
                setDrawColour(0);
                SDL_RenderClear(gWin.renderer);
            }
            return true;
        case SDL_RENDER_DEVICE_RESET:
            // Every texture is gone. Pictures and text keep their surfaces or
            // strings and remake their textures on their next draw.
            dropPictureTextures();
            clearTextCache();
            releaseEntry();
            if (gWin.canvas != nullptr) SDL_DestroyTexture(gWin.canvas);
            if (gWin.shown != nullptr) SDL_DestroyTexture(gWin.shown);
            gWin.canvas = gWin.shown = nullptr;
            if (gWin.renderer != nullptr) makeCanvas();
            return true;
        default:
            return false;
    }
}

void pumpWindowEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleCommonEvent(e);
}

void pumpWindowEventsKeepingTaps() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (handleCommonEvent(e)) continue;
        noteTap(e, false, gWin.held);
        if (e.type != SDL_KEYDOWN) continue;
        for (int k = 0; k < kKeyCount; ++k)
            gWin.waitKeys[k] |= e.key.keysym.scancode == kKeyCodes[k];
    }
    sdl::TouchTaps touch;
    sdl::touchFrame(touch);
    takeTouchTaps(touch, gWin.held);
}

void callWhileWaiting() {
    if (gWin.whileWaiting == nullptr || gWin.waiting) return;
    gWin.waiting = true;
    gWin.whileWaiting();
    gWin.waiting = false;
    std::fill(std::begin(gWin.waitKeys), std::end(gWin.waitKeys), false);
}

void refreshWindowIfNeeded() {
    if (gWin.needsRefresh && gWin.canvas != nullptr) showCanvas();
}

}  // namespace sdl

void setWindowCaption(const char* utf8Caption) {
    gWin.caption = utf8Caption != nullptr ? utf8Caption : "";
    if (gWin.window != nullptr) {
        SDL_SetWindowTitle(gWin.window, gWin.caption.c_str());
        sdl::nameX11Window(gWin.window, gWin.caption);
    }
}

void setWindowIcon(const char* pngPath) {
    gWin.iconPath = pngPath != nullptr ? pngPath : "";
    applyIcon();
}

void setWindowSettings(const WindowSettings& settings) {
    gWin.settings = settings;
}

WindowSettings windowSettings() {
    WindowSettings now = gWin.settings;
    if (gWin.window == nullptr) return now;
    now.fullScreen = isFullScreen();
    // Full screen keeps the windowed size the player had.
    if (!now.fullScreen) SDL_GetWindowSize(gWin.window, &now.width, &now.height);
    return now;
}

int initialise() {
    if (gWin.initialised) return 0;
    sdl::useLargeAwareMemory();
    // A window in the background keeps running, and full screen does not
    // minimise when another window takes the focus.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Fingers are the kit's own (sdl/touch.cpp): a tap clicks where it lifts.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // A windowed game must not switch the desktop's compositor off.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (!displayNamed()) {
        gWin.failure = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
        return -1;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        gWin.failure = noDisplayReason() + ": " + SDL_GetError();
        return -1;
    }
    if (!visibleVideoDriver()) {
        gWin.failure = noDisplayReason();
        SDL_Quit();
        return -1;
    }
    sdl::abandonLoadsOnSignals();
    IMG_Init(IMG_INIT_PNG);

    int width = 0, height = 0;
    windowedSize(width, height);
    gWin.window =
        SDL_CreateWindow(gWin.caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_DisplayMode mode{};
    int refresh = 0;
    if (gWin.window != nullptr &&
        SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(gWin.window), &mode) == 0) {
        refresh = mode.refresh_rate;
    }
    const bool vsync = sdl::wantVsync(refresh);
    if (gWin.window != nullptr) gWin.renderer = makeRenderer(vsync);
    if (gWin.renderer == nullptr || !makeCanvas()) {
        gWin.failure = SDL_GetError();
        destroyWindow();
        IMG_Quit();
        SDL_Quit();
        return -1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(gWin.renderer, &info);
    // Some renderers claim vsync without being asked; only ours counts.
    sdl::pacingReset(vsync && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0);

    updateOutputSize();
    SDL_SetWindowMinimumSize(gWin.window, kSmallestWindowWidth, kSmallestWindowHeight);
    if (gWin.settings.fullScreen) {
        // A window manager frames a new window shortly after it is shown; whether
        // one does decides how full screen is made.
        const Uint64 until = SDL_GetTicks64() + 250;
        while (!windowManagerFrames() && SDL_GetTicks64() < until) {
            SDL_PumpEvents();
            SDL_Delay(10);
        }
        setFullScreen(true);
    }
    applyIcon();
    sdl::nameX11Window(gWin.window, gWin.caption);
    SDL_ShowCursor(SDL_ENABLE);
    // Typing only matters in the number entry, which turns text input on.
    SDL_StopTextInput();
    sdl::resetBrightness();
    // No sound device: the game runs silently.
    if (platform::soundDeviceAfterFirstFrame()) {
        sdl::openAudioLater();
    } else {
        sdl::openAudio();
    }

    gWin.initialised = true;
    gWin.closed = false;
    gWin.quick = {};
    gWin.held = {};
    gWin.pointer.clear();
    gWin.frames = 0;
    return 0;
}

const char* lastError() {
    return gWin.initialised ? "" : gWin.failure.c_str();
}

void shutdown() {
    if (!gWin.initialised) return;
    sdl::stopLoaders();
    sdl::endEntryTyping();
    sdl::releaseEntry();
    sdl::releaseText();
    sdl::releasePictures();
    sdl::releaseSounds();
    sdl::closeAudio();
    destroyWindow();
    while (TTF_WasInit() > 0) TTF_Quit();
    IMG_Quit();
    sdl::restoreSignals();
    SDL_Quit();
    gWin.initialised = false;
    gWin.needsRefresh = false;
}

int processMessages() {
    if (!gWin.initialised) return -1;
    gWin.quick = std::exchange(gWin.held, Taps{});
    sdl::endEntryTyping();  // keys typed now are the game's, not an entry's
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        const bool windowKey = sdl::handleCommonEvent(e);
        noteTap(e, windowKey, gWin.quick);
    }
    sdl::TouchTaps touch;
    sdl::touchFrame(touch);
    takeTouchTaps(touch, gWin.quick);
    netPoll();  // the network's once-a-frame poll, beside the window's events
    if (sdl::quitSignalled())
        gWin.closed = true;  // SIGHUP too, which SDL does not turn into a quit
    return gWin.closed ? -1 : 0;
}

bool windowClosed() {
    return gWin.closed;
}

bool keyDown(Key key) {
    if (!gWin.initialised) return false;
    const int k = static_cast<int>(key);
    if (k < 0 || k >= kKeyCount) return false;
    const bool physicallyDown = SDL_GetKeyboardState(nullptr)[kKeyCodes[k]] != 0;
    if (gWin.waiting) {
        // A tap the call during a wait reads is its own: the next frame does not
        // read it again (the frame's own taps were read before the wait).
        const bool tapped = gWin.waitKeys[k];
        if (tapped) gWin.held.keys[k] = false;
        return tapped || physicallyDown;
    }
    return gWin.quick.keys[k] || physicallyDown;
}

bool anyKeyDown() {
    if (!gWin.initialised) return false;
    if (gWin.quick.anyKey) return true;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    const bool alt = (SDL_GetModState() & KMOD_ALT) != 0;
    for (int code = 0; code < count; ++code) {
        if (state[code] == 0) continue;
        // The full-screen keys belong to the window, not to the game.
        if (code == SDL_SCANCODE_F11 || code == SDL_SCANCODE_LALT || code == SDL_SCANCODE_RALT)
            continue;
        if (alt && (code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER)) continue;
        return true;
    }
    return false;
}

void mousePosition(int& x, int& y) {
    x = 0;
    y = 0;
    if (!gWin.initialised) return;
    double fx = 0, fy = 0;
    if (sdl::touchPointer(fx, fy)) {
        sdl::outputToLogical(sdl::letterBox(gWin.outW, gWin.outH), fx, fy, x, y);
        return;
    }
    int wx = 0, wy = 0;
    SDL_GetMouseState(&wx, &wy);
    windowToLogical(wx, wy, x, y);
}

std::vector<PointerEvent> takePointerEvents() {
    return std::exchange(gWin.pointer, {});
}

int mouseButtons() {
    if (!gWin.initialised) return 0;
    const Uint32 state = SDL_GetMouseState(nullptr, nullptr);
    int buttons = gWin.quick.buttons;
    if (state & SDL_BUTTON_LMASK) buttons |= kMouseLeft;
    if (state & SDL_BUTTON_RMASK) buttons |= kMouseRight;
    return buttons;
}

static void noticeCloseRequest();

void messageBox(const char* utf8Text, const char* utf8Caption) {
    const char* text = utf8Text != nullptr ? utf8Text : "";
    const char* caption = utf8Caption != nullptr ? utf8Caption : "";
    // The same words on standard error, on one line, whether or not a box can show
    // them (X11's shows no Japanese).
    std::string line = text;
    for (std::size_t at = line.find('\n'); at != std::string::npos; at = line.find('\n', at))
        line.replace(at, 1, " / ");
    std::fprintf(stderr, "%s%s%s\n", caption, *caption != '\0' ? ": " : "", line.c_str());
    const auto ended = sdl::showMessageBox(caption, text, [] {
        if (gWin.initialised) noticeCloseRequest();
        return sdl::quitSignalled() || gWin.closed;
    });
    if (ended == sdl::MessageBoxEnd::QuitRequested) gWin.closed = true;
}

void clearScreen() {
    if (gWin.canvas == nullptr) return;
    sdl::setDrawColour(0);
    SDL_RenderClear(gWin.renderer);
}

// Blocking steps (fades, the number entry) present frames without pumping the
// game's messages; a close request must still end them promptly. The events
// are only peeked at, so the next processMessages sees them as usual.
static void noticeCloseRequest() {
    SDL_PumpEvents();
    if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0 || sdl::quitSignalled())
        gWin.closed = true;
    SDL_Event events[16];
    const int n = SDL_PeepEvents(events, 16, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
    for (int i = 0; i < n; ++i) {
        if (events[i].window.event == SDL_WINDOWEVENT_CLOSE) gWin.closed = true;
    }
}

void present() {
    if (gWin.canvas == nullptr) return;
    takePointerEventsOfFrame();
    showCanvas();
    keepShownPicture();
    gWin.frames.fetch_add(1, std::memory_order_relaxed);
    // Pictures decoded in the background get their textures a few at a time.
    sdl::makeReadyTextures(kTextureBudgetMs);
    sdl::openAudioIfDue();
    sdl::openBackgroundLoads();
    sdl::runLoadsBetweenFrames(kDecodeBudgetMs);
    sdl::startArrivedMusic();
    sdl::pacingAfterPresent();
    noticeCloseRequest();
    netPoll();  // fades and the number entry present their own frames
}

std::chrono::steady_clock::time_point sdl::lastFrameShown() {
    return gWin.lastShown;
}

void keepLastFrame(bool keep) {
    gWin.keepShown = keep;
}

void showDrawn() {
    if (gWin.canvas == nullptr) return;
    showCanvas();
    keepShownPicture();
}

bool holdLastFrame() {
    if (gWin.canvas == nullptr || !gWin.shownIsLast) return false;
    SDL_RenderCopy(gWin.renderer, gWin.shown, nullptr, nullptr);
    gWin.needsRefresh = true;
    return true;
}

void setWhileWaiting(void (*call)()) {
    gWin.whileWaiting = call;
}

long long presentedFrames() {
    return gWin.frames.load(std::memory_order_relaxed);
}

void fillRect(int x1, int y1, int x2, int y2, Colour c, int alpha) {
    if (gWin.canvas == nullptr || x2 <= x1 || y2 <= y1) return;
    const SDL_Rect rect{x1, y1, x2 - x1, y2 - y1};
    SDL_SetRenderDrawBlendMode(gWin.renderer, SDL_BLENDMODE_BLEND);
    sdl::setDrawColour(c, static_cast<std::uint8_t>(std::clamp(alpha, 0, 255)));
    SDL_RenderFillRect(gWin.renderer, &rect);
    SDL_SetRenderDrawBlendMode(gWin.renderer, SDL_BLENDMODE_NONE);
}

}  // namespace kit
