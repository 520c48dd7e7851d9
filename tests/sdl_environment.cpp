// The SDL kit's tests run on SDL's dummy drivers: no display, no sound card.
// Set before any test starts, unless the caller chose drivers of its own.
#include <cstdlib>

namespace {
struct DummyDrivers {
    DummyDrivers() {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
} dummyDrivers;
}  // namespace
