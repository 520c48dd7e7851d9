// The SDL kit's tests run on SDL's dummy drivers: no display, no sound card,
// and unpaced: a frame is presented as soon as it is drawn. Set before any
// test starts (drivers only unless the caller chose drivers of its own).
#include <cstdlib>

#include "kit/sdl/internal.h"

namespace {
struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        kit::sdl::setFramePacing(false);
    }
} testEnvironment;
}  // namespace
