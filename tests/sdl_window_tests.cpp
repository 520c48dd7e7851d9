// The SDL kit's window: the letter-box and its mouse mapping, closing, the
// full-screen keys, presenting, and operations made without a window.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/sdl/internal.h"

namespace {

TEST(SdlLetterBox, ThePictureFillsAsMuchAsItCanCentred) {
    struct Case {
        int outW, outH;
        int x, y, w, h;
    };
    const Case cases[] = {
        {800, 600, 0, 0, 800, 600},       {1600, 1200, 0, 0, 1600, 1200},
        {1000, 600, 100, 0, 800, 600},    {800, 800, 0, 100, 800, 600},
        {1920, 1080, 240, 0, 1440, 1080}, {400, 600, 0, 150, 400, 300},
        {801, 600, 0, 0, 800, 600},       {200, 150, 0, 0, 200, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.outW << "x" << c.outH);
        const kit::sdl::LetterBox box = kit::sdl::letterBox(c.outW, c.outH);
        EXPECT_EQ(box.x, c.x);
        EXPECT_EQ(box.y, c.y);
        EXPECT_EQ(box.w, c.w);
        EXPECT_EQ(box.h, c.h);
    }
}

TEST(SdlLetterBox, WindowPointsMapBackToTheGamesPixels) {
    struct Case {
        int outW, outH;
        double px, py;
        int x, y;
    };
    const Case cases[] = {
        {800, 600, 0.5, 0.5, 0, 0},  // unscaled: the same pixel
        {800, 600, 123.5, 456.5, 123, 456},
        {1600, 1200, 801.0, 601.0, 400, 300},  // doubled
        {1600, 1200, 1599.5, 1199.5, 799, 599},
        {1920, 1080, 240.5, 0.5, 0, 0},  // the picture's corners inside the bars
        {1920, 1080, 1679.5, 1079.5, 799, 599},
        {1920, 1080, 960.0, 540.0, 400, 300},
        {1920, 1080, 10.0, 540.0, 0, 300},      // on the left bar: the left edge
        {1920, 1080, 1900.0, 540.0, 799, 300},  // on the right bar: the right edge
        {800, 800, 400.0, 20.0, 400, 0},        // on the top bar
        {800, 800, 400.0, 790.0, 400, 599},     // on the bottom bar
        {800, 600, -50.0, 700.0, 0, 599},       // off the window
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.outW << "x" << c.outH << " at " << c.px << "," << c.py);
        int x = -1, y = -1;
        kit::sdl::outputToLogical(kit::sdl::letterBox(c.outW, c.outH), c.px, c.py, x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

TEST(SdlWithoutWindow, EveryOperationIsHarmless) {
    EXPECT_EQ(kit::processMessages(), -1);
    EXPECT_FALSE(kit::keyDown(kit::Key::Escape));
    int x = 5, y = 5;
    kit::mousePosition(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(kit::mouseButtons(), 0);
    kit::clearScreen();
    const long long frames = kit::presentedFrames();
    kit::present();
    EXPECT_EQ(kit::presentedFrames(), frames);
    kit::drawText(0, 0, "あ", 0xFFFFFF);
    kit::drawImage(0, 0, 0, true);
    EXPECT_EQ(kit::numberEntry(0, 0, 255, 3), 3);
    EXPECT_EQ(kit::loadSound("nothing.wav"), -1);
    kit::playSound(0, kit::PlayMode::Wait);
    kit::shutdown();
}

class SdlWindow : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(kit::initialise(), 0) << SDL_GetError(); }
    void TearDown() override { kit::shutdown(); }

    static void push(const SDL_Event& e) {
        ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&e)), 1);
    }
    static SDL_Event key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.state = SDL_PRESSED;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        return e;
    }
    // Full screen as the kit made it: SDL's own, or a plain window covering
    // the display where no window manager answers (as under the dummy driver).
    static bool fullScreen() { return kit::windowSettings().fullScreen; }
    // The window's size as SDL reports it, which the letter-box follows.
    static SDL_Point windowSize() {
        SDL_Point size{0, 0};
        SDL_GetWindowSize(SDL_RenderGetWindow(kit::sdl::renderer()), &size.x, &size.y);
        return size;
    }
};

TEST_F(SdlWindow, ClosingIsReportedFromThenOn) {
    struct Case {
        const char* what;
        SDL_Event event;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(SDL_RenderGetWindow(kit::sdl::renderer()));
    for (const Case& c : {Case{"quit", quit}, Case{"window close", close}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(kit::processMessages(), 0);
        EXPECT_FALSE(kit::windowClosed());
        push(c.event);
        EXPECT_EQ(kit::processMessages(), -1);
        EXPECT_TRUE(kit::windowClosed());
        EXPECT_EQ(kit::processMessages(), -1);
        // A new start opens a new window.
        kit::shutdown();
        ASSERT_EQ(kit::initialise(), 0);
        close.window.windowID = SDL_GetWindowID(SDL_RenderGetWindow(kit::sdl::renderer()));
    }
}

TEST_F(SdlWindow, F11AndAltEnterSwitchFullScreenBothWays) {
    struct Case {
        const char* what;
        SDL_Event event;
        bool fullAfter;
    };
    const Case cases[] = {
        {"F11", key(SDLK_F11), true},
        {"F11 again", key(SDLK_F11), false},
        {"Alt+Enter", key(SDLK_RETURN, KMOD_LALT), true},
        {"Enter alone", key(SDLK_RETURN), true},
        {"Alt+keypad Enter", key(SDLK_KP_ENTER, KMOD_RALT), false},
    };
    ASSERT_FALSE(fullScreen());
    SDL_Rect display{0, 0, 0, 0};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        push(c.event);
        EXPECT_EQ(kit::processMessages(), 0);
        EXPECT_EQ(fullScreen(), c.fullAfter);
        // Full screen covers the display and back is the window as it was.
        const SDL_Point size = windowSize();
        EXPECT_EQ(size.x, c.fullAfter ? display.w : 800);
        EXPECT_EQ(size.y, c.fullAfter ? display.h : 600);
        const kit::WindowSettings remembered = kit::windowSettings();
        EXPECT_EQ(remembered.width, 800) << "full screen keeps the windowed size";
        EXPECT_EQ(remembered.height, 600);
    }
}

TEST_F(SdlWindow, MousePositionsInAResizedWindowMapBackToTheGamesPixels) {
    SDL_Window* window = SDL_RenderGetWindow(kit::sdl::renderer());
    struct Case {
        int winW, winH, mouseX, mouseY;
        int x, y;
    };
    const Case cases[] = {
        {800, 600, 123, 456, 123, 456}, {1000, 500, 388, 166, 266, 199},  // bars left and right
        {1000, 500, 20, 490, 0, 588},                                     // on the left bar
        {400, 600, 200, 100, 401, 0},  // bars above and below: on the top bar
        {400, 600, 399, 449, 799, 599}, {1600, 1200, 801, 601, 400, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.winW << "x" << c.winH << " at " << c.mouseX << "," << c.mouseY);
        SDL_SetWindowSize(window, c.winW, c.winH);
        kit::processMessages();
        SDL_WarpMouseInWindow(window, c.mouseX, c.mouseY);
        kit::processMessages();
        int x = -1, y = -1;
        kit::mousePosition(x, y);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
    }
}

TEST_F(SdlWindow, ATapShorterThanAFrameReadsAsDownForExactlyOneFrame) {
    auto button = [](Uint32 type, Uint8 which) {
        SDL_Event e{};
        e.type = type;
        e.button.button = which;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        return e;
    };
    auto keyEvent = [](Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        return e;
    };
    struct Case {
        const char* what;
        std::vector<SDL_Event> tap;
        int buttons;
        bool escape, space;
    };
    const Case cases[] = {
        {"left click",
         {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT), button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT)},
         kit::kMouseLeft,
         false,
         false},
        {"right click",
         {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT),
          button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT)},
         kit::kMouseRight,
         false,
         false},
        {"middle click", {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE)}, 0, false, false},
        {"both",
         {button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT),
          button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT)},
         kit::kMouseLeft | kit::kMouseRight,
         false,
         false},
        {"Escape tapped",
         {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE), keyEvent(SDL_KEYUP, SDL_SCANCODE_ESCAPE)},
         0,
         true,
         false},
        {"Space tapped",
         {keyEvent(SDL_KEYDOWN, SDL_SCANCODE_SPACE), keyEvent(SDL_KEYUP, SDL_SCANCODE_SPACE)},
         0,
         false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kit::processMessages();
        for (const SDL_Event& e : c.tap) push(e);
        kit::processMessages();
        EXPECT_EQ(kit::mouseButtons(), c.buttons);
        EXPECT_EQ(kit::keyDown(kit::Key::Escape), c.escape);
        EXPECT_EQ(kit::keyDown(kit::Key::Space), c.space);
        kit::processMessages();  // the next frame: released
        EXPECT_EQ(kit::mouseButtons(), 0);
        EXPECT_FALSE(kit::keyDown(kit::Key::Escape));
        EXPECT_FALSE(kit::keyDown(kit::Key::Space));
        // A tap while the game blocks (a voice, the number entry) is not kept for later.
        for (const SDL_Event& e : c.tap) push(e);
        kit::sdl::pumpWindowEvents();
        EXPECT_EQ(kit::mouseButtons(), 0);
        EXPECT_FALSE(kit::keyDown(kit::Key::Escape));
    }
}

TEST_F(SdlWindow, PresentCountsFramesAndKeepsThePicture) {
    const long long before = kit::presentedFrames();
    kit::sdl::setDrawColour(0x336699);
    SDL_RenderClear(kit::sdl::renderer());
    kit::present();
    kit::present();
    EXPECT_EQ(kit::presentedFrames(), before + 2);
    // Still drawing into the canvas, which kept its picture.
    EXPECT_EQ(SDL_GetRenderTarget(kit::sdl::renderer()), kit::sdl::canvas());
    Uint32 px = 0;
    const SDL_Rect one{400, 300, 1, 1};
    SDL_RenderReadPixels(kit::sdl::renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    EXPECT_EQ(px & 0xFFFFFF, 0x336699u);
    kit::clearScreen();
    SDL_RenderReadPixels(kit::sdl::renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
    EXPECT_EQ(px & 0xFFFFFF, 0u);
}

TEST_F(SdlWindow, HoldingTheLastFrameBringsBackWhatWasPresentedAndDrawsOverIt) {
    const SDL_Rect one{400, 300, 1, 1};
    auto pixel = [&one] {
        Uint32 px = 0;
        SDL_RenderReadPixels(kit::sdl::renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &px, 4);
        return px & 0xFFFFFF;
    };
    kit::keepLastFrame(true);
    kit::sdl::setDrawColour(0x336699);
    SDL_RenderClear(kit::sdl::renderer());
    kit::present();
    kit::clearScreen();
    kit::sdl::setDrawColour(0xCC0000);
    SDL_RenderClear(kit::sdl::renderer());  // the next frame, not shown yet
    EXPECT_TRUE(kit::holdLastFrame());
    EXPECT_EQ(pixel(), 0x336699u);
    kit::fillRect(390, 290, 410, 310, 0x00FF00, 255);
    EXPECT_EQ(pixel(), 0x00FF00u) << "drawing goes over the held frame";
    kit::present();
    EXPECT_TRUE(kit::holdLastFrame());
    EXPECT_EQ(pixel(), 0x00FF00u) << "the held frame with its band is the last presented one";
    // Not kept: a frame presented meanwhile leaves nothing to hold, and no
    // older picture comes back.
    kit::keepLastFrame(false);
    kit::clearScreen();
    kit::present();
    EXPECT_FALSE(kit::holdLastFrame());
    EXPECT_EQ(pixel(), 0u);
    kit::keepLastFrame(true);
    kit::fillRect(390, 290, 410, 310, 0x0000FF, 255);
    kit::showDrawn();
    kit::clearScreen();
    EXPECT_TRUE(kit::holdLastFrame()) << "kept again from the next picture shown";
    EXPECT_EQ(pixel(), 0x0000FFu);
}

TEST_F(SdlWindow, AMessageBoxThatCannotShowGoesToStandardError) {
    // Under the dummy driver, with no display to fall back on, no box can show.
    const char* display = std::getenv("DISPLAY");
    const std::string saved = display != nullptr ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    ::testing::internal::CaptureStderr();
    kit::messageBox("フォント読込失敗", "");
    const std::string err = ::testing::internal::GetCapturedStderr();
    if (display != nullptr) setenv("DISPLAY", saved.c_str(), 1);
    EXPECT_NE(err.find("フォント読込失敗"), std::string::npos) << err;
}

}  // namespace

namespace {

SDL_Event finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

}  // namespace

TEST_F(SdlWindow, AFingerTapsLeftWhereItLiftsAndALongStillPressIsARightClick) {
    kit::present();  // the kit learns the window's output size
    struct Case {
        const char* what;
        bool moveFar;
        Uint32 holdMs;
        int whileHeld;  // the buttons read once the hold is over
        int onLift;     // the buttons read in the frame the finger lifts
    };
    const Case cases[] = {
        {"a tap", false, 0, 0, kit::kMouseLeft},
        {"a short press", false, 200, 0, kit::kMouseLeft},
        {"a long press", false, 600, kit::kMouseRight, 0},
        {"a long drag", true, 600, 0, kit::kMouseLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kit::processMessages();
        push(finger(SDL_FINGERDOWN, 0.5f, 0.5f));
        kit::processMessages();
        EXPECT_EQ(kit::mouseButtons(), 0);  // nothing before the finger's intent is known
        if (c.moveFar) push(finger(SDL_FINGERMOTION, 0.75f, 0.5f));
        SDL_Delay(c.holdMs);
        kit::processMessages();
        EXPECT_EQ(kit::mouseButtons(), c.whileHeld);
        kit::processMessages();
        EXPECT_EQ(kit::mouseButtons(), 0);  // a right click reads for one frame only
        push(finger(SDL_FINGERUP, c.moveFar ? 0.75f : 0.5f, 0.5f));
        kit::processMessages();
        EXPECT_EQ(kit::mouseButtons(), c.onLift);
        // The pointer is where the finger lifted, in the game's pixels.
        const SDL_Point size = windowSize();
        int wantX = -1, wantY = -1, x = -2, y = -2;
        // (No high-density display here: window points are output pixels.)
        const int outW = size.x, outH = size.y;
        kit::sdl::outputToLogical(kit::sdl::letterBox(outW, outH), (c.moveFar ? 0.75 : 0.5) * outW,
                                  0.5 * outH, wantX, wantY);
        kit::mousePosition(x, y);
        EXPECT_EQ(x, wantX) << size.x << "x" << size.y;
        EXPECT_EQ(y, wantY);
        kit::processMessages();
        EXPECT_EQ(kit::mouseButtons(), 0);
    }
}

namespace {

// A window point (no high-density display here: window points are output
// pixels) in the game's 800 x 600 pixels, as the kit maps it.
SDL_Point logicalOf(SDL_Point window, SDL_Point size, double fx = -1, double fy = -1) {
    int x = -1, y = -1;
    const double px = fx >= 0 ? fx * size.x : window.x + 0.5;
    const double py = fy >= 0 ? fy * size.y : window.y + 0.5;
    kit::sdl::outputToLogical(kit::sdl::letterBox(size.x, size.y), px, py, x, y);
    return {x, y};
}

}  // namespace

TEST_F(SdlWindow, PressesAreKeptInOrderWithWhereAndWhenTheyHappened) {
    kit::present();  // the kit learns the window's output size
    kit::processMessages();
    kit::takePointerEvents();
    const SDL_Point size = windowSize();
    auto button = [](Uint32 type, Uint8 which, SDL_Point at) {
        SDL_Event e{};
        e.type = type;
        e.button.button = which;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = at.x;
        e.button.y = at.y;
        return e;
    };
    const SDL_Point p1{size.x / 4, size.y / 2}, p2{size.x * 3 / 4, size.y / 3};

    // A quick click, then a right press elsewhere, all within one frame.
    const long long frame = kit::presentedFrames();
    push(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, p1));
    push(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, p1));
    push(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, p2));
    kit::processMessages();
    std::vector<kit::PointerEvent> got = kit::takePointerEvents();
    ASSERT_EQ(got.size(), 3u);
    const int buttons[] = {kit::kMouseLeft, kit::kMouseLeft, kit::kMouseRight};
    const bool downs[] = {true, false, true};
    const SDL_Point places[] = {logicalOf(p1, size), logicalOf(p1, size), logicalOf(p2, size)};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].button, buttons[i]);
        EXPECT_EQ(got[i].down, downs[i]);
        EXPECT_EQ(got[i].x, places[i].x);
        EXPECT_EQ(got[i].y, places[i].y);
        EXPECT_EQ(got[i].frame, frame);
    }
    EXPECT_TRUE(kit::takePointerEvents().empty()) << "each event is taken once";

    // During a blocking step's frames (a fade presents without the game's pump):
    // the press counts from the frame on the screen when it came, once.
    push(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, p2));
    push(button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, p2));
    const long long during = kit::presentedFrames();
    kit::present();
    kit::present();
    kit::processMessages();
    got = kit::takePointerEvents();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FALSE(got[0].down);
    EXPECT_TRUE(got[1].down);
    EXPECT_EQ(got[1].frame, during);
    EXPECT_EQ(kit::mouseButtons() & kit::kMouseLeft, kit::kMouseLeft)
        << "its tap reads as down in the game's next frame";

    // A finger's tap is a press and release where and when it went down.
    push(button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, p2));
    kit::processMessages();
    kit::takePointerEvents();
    const long long down = kit::presentedFrames();
    push(finger(SDL_FINGERDOWN, 0.25f, 0.5f));
    kit::processMessages();
    EXPECT_TRUE(kit::takePointerEvents().empty()) << "a finger's intent is not known yet";
    kit::present();
    push(finger(SDL_FINGERMOTION, 0.27f, 0.5f));
    push(finger(SDL_FINGERUP, 0.27f, 0.5f));
    kit::processMessages();
    got = kit::takePointerEvents();
    ASSERT_EQ(got.size(), 2u);
    const SDL_Point tapped = logicalOf({}, size, 0.25, 0.5);
    for (const kit::PointerEvent& e : got) {
        EXPECT_EQ(e.button, kit::kMouseLeft);
        EXPECT_EQ(e.x, tapped.x);
        EXPECT_EQ(e.y, tapped.y);
        EXPECT_EQ(e.frame, down);
    }
    EXPECT_TRUE(got[0].down);
    EXPECT_FALSE(got[1].down);
}
