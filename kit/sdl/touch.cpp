// A finger works the mouse: a tap is a left click where the finger went down
// (pressed and released as it lifts), a press held still for half a second a
// right click (taking back, going back),
// with a ring filling round the finger meanwhile. Where there is no keyboard a
// small "？" button in the picture's corner stands for F1, the rules.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "kit/platform/platform.h"
#include "kit/sdl/internal.h"

namespace kit::sdl {
namespace {

constexpr Uint64 kLongPressMs = 500;
// The ring shows only once a press is clearly not a quick tap.
constexpr Uint64 kRingDelayMs = 80;
// A finger that wanders further than this (in 800 x 600 pixels) is dragging,
// not pressing: it makes no right click.
constexpr double kStillRadius = 24.0;
constexpr double kRingRadius = 34.0;
constexpr int kHelpSize = 44;
// The help button's centre, in 800 x 600 pixels: the top right corner unless
// the game moves it (setHelpButtonCentre).
int gHelpX = kScreenWidth - kHelpSize / 2 - 4;
int gHelpY = kHelpSize / 2 + 4;

struct TouchState {
    bool down = false;
    SDL_FingerID finger = 0;
    Uint64 since = 0;
    long long sinceFrame = 0;       // the frame on the screen when the finger went down
    double startX = 0, startY = 0;  // where the press began, 800 x 600
    double x = 0, y = 0;            // where the finger is, as a fraction of the window
    bool moved = false;
    bool longDone = false;  // the right click was given
    bool onHelp = false;    // the press began on the help button
    bool pointerIsFinger = false;
    int outW = kScreenWidth, outH = kScreenHeight;
};
TouchState gTouch;

void logical(double fx, double fy, double& x, double& y) {
    int lx = 0, ly = 0;
    outputToLogical(letterBox(gTouch.outW, gTouch.outH), fx * gTouch.outW, fy * gTouch.outH, lx,
                    ly);
    x = lx;
    y = ly;
}

bool helpShown() {
    return !platform::keyboardPresent();
}

// The help button, in 800 x 600 pixels: the top right corner of the picture.
bool onHelpButton(double x, double y) {
    const double dx = x - gHelpX, dy = y - gHelpY;
    return helpShown() && dx * dx + dy * dy <= (kHelpSize / 2.0 + 4) * (kHelpSize / 2.0 + 4);
}

// A filled disc of radius r at (cx, cy), from horizontal spans.
void fillDisc(SDL_Renderer* r, double cx, double cy, double radius) {
    for (int dy = static_cast<int>(-radius); dy <= static_cast<int>(radius); ++dy) {
        const double half = std::sqrt(std::max(0.0, radius * radius - dy * dy));
        SDL_RenderDrawLine(r, static_cast<int>(cx - half), static_cast<int>(cy + dy),
                           static_cast<int>(cx + half), static_cast<int>(cy + dy));
    }
}

// The finger's press or release of a button, at the place and frame it went down.
void fingerButton(int button, bool down) {
    notePointer({button, down, static_cast<int>(gTouch.startX), static_cast<int>(gTouch.startY),
                 gTouch.sinceFrame});
}

}  // namespace

bool touchEvent(const SDL_Event& e, TouchTaps& taps) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
            // A real mouse (not one SDL makes from a finger) takes the pointer back.
            if (e.motion.which != SDL_TOUCH_MOUSEID) gTouch.pointerIsFinger = false;
            return false;
        case SDL_FINGERDOWN: {
            if (gTouch.down) return true;  // a second finger is ignored
            gTouch = TouchState{true,
                                e.tfinger.fingerId,
                                SDL_GetTicks64(),
                                presentedFrames(),
                                0,
                                0,
                                e.tfinger.x,
                                e.tfinger.y,
                                false,
                                false,
                                false,
                                true,
                                gTouch.outW,
                                gTouch.outH};
            logical(e.tfinger.x, e.tfinger.y, gTouch.startX, gTouch.startY);
            gTouch.onHelp = onHelpButton(gTouch.startX, gTouch.startY);
            return true;
        }
        case SDL_FINGERMOTION: {
            if (!gTouch.down || e.tfinger.fingerId != gTouch.finger) return true;
            gTouch.x = e.tfinger.x;
            gTouch.y = e.tfinger.y;
            double x = 0, y = 0;
            logical(gTouch.x, gTouch.y, x, y);
            if (std::hypot(x - gTouch.startX, y - gTouch.startY) > kStillRadius)
                gTouch.moved = true;
            return true;
        }
        case SDL_FINGERUP: {
            if (!gTouch.down || e.tfinger.fingerId != gTouch.finger) return true;
            gTouch.down = false;
            gTouch.x = e.tfinger.x;
            gTouch.y = e.tfinger.y;
            if (gTouch.longDone) {
                fingerButton(kMouseRight, false);
                return true;
            }
            if (gTouch.onHelp) {
                double x = 0, y = 0;
                logical(gTouch.x, gTouch.y, x, y);
                if (onHelpButton(x, y)) taps.help = true;
                return true;
            }
            taps.buttons |= kMouseLeft;
            // Where and when the finger went down, however quick the tap.
            fingerButton(kMouseLeft, true);
            fingerButton(kMouseLeft, false);
            return true;
        }
        default:
            return false;
    }
}

void touchFrame(TouchTaps& taps) {
    if (!gTouch.down || gTouch.longDone || gTouch.moved || gTouch.onHelp) return;
    if (SDL_GetTicks64() - gTouch.since < kLongPressMs) return;
    gTouch.longDone = true;
    taps.buttons |= kMouseRight;
    fingerButton(kMouseRight, true);
}

bool touchPointer(double& px, double& py) {
    if (!gTouch.pointerIsFinger) return false;
    px = gTouch.x * gTouch.outW;
    py = gTouch.y * gTouch.outH;
    return true;
}

void drawTouchOverlay(SDL_Renderer* r, int outW, int outH) {
    gTouch.outW = outW;
    gTouch.outH = outH;
    const LetterBox box = letterBox(outW, outH);
    const double scale = static_cast<double>(box.w) / kScreenWidth;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    if (helpShown()) {
        const double size = kHelpSize * scale;
        const double cx = box.x + gHelpX * scale, cy = box.y + gHelpY * scale;
        SDL_SetRenderDrawColor(r, 255, 255, 255, 200);
        fillDisc(r, cx, cy, size / 2);
        SDL_SetRenderDrawColor(r, 40, 90, 200, 230);
        fillDisc(r, cx, cy, size / 2 - 3 * scale);
        int w = 0, h = 0;
        if (SDL_Texture* t =
                textTexture("？", std::max(8, static_cast<int>(26 * scale)), 0xFFFFFF, w, h)) {
            const SDL_Rect at{static_cast<int>(cx - w / 2.0), static_cast<int>(cy - h / 2.0), w, h};
            SDL_RenderCopy(r, t, nullptr, &at);
        }
    }
    const Uint64 held = SDL_GetTicks64() - gTouch.since;
    if (gTouch.down && !gTouch.longDone && !gTouch.moved && !gTouch.onHelp &&
        held >= kRingDelayMs) {
        // The ring fills clockwise from the top as the press nears a right click.
        const double fraction = std::min(1.0, static_cast<double>(held) / kLongPressMs);
        const double cx = gTouch.x * outW, cy = gTouch.y * outH;
        const double radius = kRingRadius * scale, dot = std::max(2.0, 5.0 * scale);
        constexpr int kSteps = 72;
        for (int i = 0; i < kSteps; ++i) {
            const double a = 2 * std::numbers::pi * i / kSteps - std::numbers::pi / 2;
            const bool filled = i < fraction * kSteps;
            SDL_SetRenderDrawColor(r, 255, filled ? 200 : 255, filled ? 40 : 255,
                                   filled ? 255 : 110);
            fillDisc(r, cx + radius * std::cos(a), cy + radius * std::sin(a), dot);
        }
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
}

}  // namespace kit::sdl

namespace kit {

void setHelpButtonCentre(int x, int y) {
    sdl::gHelpX = std::clamp(x, 0, kScreenWidth);
    sdl::gHelpY = std::clamp(y, 0, kScreenHeight);
}

}  // namespace kit
