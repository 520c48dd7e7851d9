// Sixty frames a second whatever the display does: every timing of the game
// counts frames. A 60 Hz display paces us through vsync; anything else (or a
// driver that ignores vsync, as Xvfb does) gets a sleeping frame limiter.
#include <chrono>
#include <thread>

#include "kit/kit_sdl_internal.h"

namespace kit::sdl {
namespace {

using Clock = std::chrono::steady_clock;
constexpr Clock::duration kFramePeriod = std::chrono::nanoseconds(1'000'000'000 / 60);
// Presents returning faster than this cannot have waited for a 60 Hz vblank.
constexpr Clock::duration kTooFast = std::chrono::milliseconds(8);
constexpr int kFastPresentsToGiveUp = 20;

struct Pacing {
    bool vsync = false;
    int fastInARow = 0;
    Clock::time_point last{};
    Clock::time_point deadline{};
};
Pacing gPacing;

}  // namespace

bool wantVsync(int refreshHz) { return refreshHz >= 59 && refreshHz <= 61; }

void pacingReset(bool vsync) {
    gPacing = Pacing{};
    gPacing.vsync = vsync;
    gPacing.last = Clock::now();
    gPacing.deadline = gPacing.last;
}

bool pacingUsesVsync() { return gPacing.vsync; }

void pacingAfterPresent() {
    const Clock::time_point now = Clock::now();
    if (gPacing.vsync) {
        const bool fast = now - gPacing.last < kTooFast;
        gPacing.last = now;
        gPacing.fastInARow = fast ? gPacing.fastInARow + 1 : 0;
        if (gPacing.fastInARow < kFastPresentsToGiveUp) return;
        // The driver does not wait for the display: pace ourselves from here on.
        if (renderer() != nullptr) SDL_RenderSetVSync(renderer(), 0);
        gPacing.vsync = false;
        gPacing.deadline = now;
    }
    gPacing.deadline += kFramePeriod;
    if (now > gPacing.deadline + kFramePeriod) {
        // Far behind (a long load, a blocked step): start afresh rather than
        // rushing through the missed frames.
        gPacing.deadline = now;
        return;
    }
    std::this_thread::sleep_until(gPacing.deadline);
}

}  // namespace kit::sdl
