// Sixty frames a second whatever the display does: every timing of the game
// counts frames. A 60 Hz display paces us through vsync; anything else (or a
// driver that ignores vsync, as Xvfb does) gets a sleeping frame limiter.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kit/platform/platform.h"
#include "kit/sdl/internal.h"

namespace kit::sdl {
namespace {

using Clock = std::chrono::steady_clock;
constexpr Clock::duration kFramePeriod = std::chrono::nanoseconds(1'000'000'000 / 60);
// Vsync is checked over stretches of this many presents: at 60 Hz they
// cannot take less than kStretch / 60 s (they take longer when frames are slow).
constexpr int kStretch = 30;
constexpr Clock::duration kShortestStretch = std::chrono::milliseconds(kStretch * 1000 / 64);

struct Pacing {
    bool vsync = false;
    int presentsInStretch = 0;
    Clock::time_point stretchStart{};
    Clock::time_point deadline{};
};
Pacing gPacing;
// Off only in the kit's own tests, which would otherwise spend most of their
// time asleep between frames.
bool gPaced = true;

// NUMCARD_FRAME_COST=1 (bench/web): every 300 frames, one line on standard
// error of what the frames cost before their wait, the game's work and the
// drawing together.
struct FrameCost {
    bool on = false;
    Clock::time_point lastEnd{};
    double sumMs = 0, maxMs = 0;
    int frames = 0;
};
FrameCost gCost = [] {
    FrameCost c;
    const char* v = std::getenv("NUMCARD_FRAME_COST");
    c.on = v != nullptr && std::strcmp(v, "1") == 0;
    return c;
}();

void noteFrameCost(Clock::time_point now) {
    if (gCost.lastEnd != Clock::time_point{}) {
        const double ms = std::chrono::duration<double, std::milli>(now - gCost.lastEnd).count();
        gCost.sumMs += ms;
        gCost.maxMs = std::max(gCost.maxMs, ms);
        if (++gCost.frames == 300) {
            std::fprintf(stderr, "numcard-frame-cost frames=%d mean_ms=%.3f max_ms=%.3f\n",
                         gCost.frames, gCost.sumMs / gCost.frames, gCost.maxMs);
            gCost.frames = 0;
            gCost.sumMs = gCost.maxMs = 0;
        }
    }
}

}  // namespace

bool wantVsync(int refreshHz) {
    return refreshHz >= 59 && refreshHz <= 61;
}

void pacingReset(bool vsync) {
    gPacing = Pacing{};
    gPacing.vsync = vsync;
    gPacing.presentsInStretch = -1;  // the first stretch starts at the first present
    gPacing.stretchStart = Clock::now();
    gPacing.deadline = gPacing.stretchStart;
}

void setFramePacing(bool on) {
    gPaced = on;
}

static void pace(Clock::time_point now);

void pacingAfterPresent() {
    const Clock::time_point now = Clock::now();
    if (gCost.on) noteFrameCost(now);
    pace(now);
    if (gCost.on) gCost.lastEnd = Clock::now();
}

static void pace(Clock::time_point now) {
    if (!gPaced) return;
    if (gPacing.vsync) {
        if (gPacing.presentsInStretch < 0) gPacing.stretchStart = now;
        if (++gPacing.presentsInStretch < kStretch) return;
        const bool tooFast = now - gPacing.stretchStart < kShortestStretch;
        gPacing.presentsInStretch = 0;
        gPacing.stretchStart = now;
        if (!tooFast) return;
        // The driver does not wait for a 60 Hz display (no vsync at all, or a
        // faster display than it said): pace ourselves from here on.
        if (renderer() != nullptr) SDL_RenderSetVSync(renderer(), 0);
        gPacing.vsync = false;
        gPacing.deadline = now;
    }
    gPacing.deadline += kFramePeriod;
    if (now > gPacing.deadline + kFramePeriod) {
        // Far behind (a long load, a blocked step): start afresh rather than
        // rushing through the missed frames (the browser still gets its moment).
        gPacing.deadline = now;
        platform::waitUntil(now);
        return;
    }
    platform::waitUntil(gPacing.deadline);
}

}  // namespace kit::sdl
