// Quitting without waiting for decodes. Once the game is to end (SIGTERM,
// SIGINT or SIGHUP arrived, or the kit shuts down) every decode under way
// finds its input run dry and gives up, and the steps between decoders check
// too: the workers are free within milliseconds, whatever they were decoding.
// SDL turns SIGTERM and SIGINT into a quit request; a signal nobody handled
// before (SIGHUP: the terminal the game was started from closed) is not
// passed on to end the process there and then: the game reads quitSignalled()
// at its next frame and ends as a closed window ends it, its settings saved.
// A signal ignored before (a game started with nohup) stays ignored.
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "kit/sdl/internal.h"

namespace kit::sdl {
namespace {

std::atomic<bool> gAbandon{false};
std::atomic<bool> gSignalled{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

#if defined(SIGHUP)
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};
#else
constexpr int kSignals[] = {SIGTERM, SIGINT};
#endif
constexpr int kSignalCount = sizeof kSignals / sizeof kSignals[0];
bool gWatching = false;

// Does what was done before a request came when that was a handler of its
// own (SDL's, which asks the game to quit). The default is not done: it would
// end the process before the game could save anything, and the game notices
// the request itself.
void chainPlain(int sig, void (*before)(int)) {
    if (before != SIG_DFL && before != SIG_IGN && before != nullptr) before(sig);
}

#if defined(SA_SIGINFO)
struct sigaction gPrevious[kSignalCount];

// Notes the request, then does what was done before.
void onSignal(int sig, siginfo_t* info, void* context) {
    gAbandon.store(true);
    gSignalled.store(true);
    for (int i = 0; i < kSignalCount; ++i) {
        if (kSignals[i] != sig) continue;
        const struct sigaction& before = gPrevious[i];
        if ((before.sa_flags & SA_SIGINFO) != 0) {
            before.sa_sigaction(sig, info, context);
        } else {
            chainPlain(sig, before.sa_handler);
        }
    }
}

void watchSignals() {
    struct sigaction ours {};
    ours.sa_sigaction = onSignal;
    ours.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&ours.sa_mask);
    for (int i = 0; i < kSignalCount; ++i) {
        sigaction(kSignals[i], nullptr, &gPrevious[i]);
        const bool ignored =
            (gPrevious[i].sa_flags & SA_SIGINFO) == 0 && gPrevious[i].sa_handler == SIG_IGN;
        if (!ignored) sigaction(kSignals[i], &ours, nullptr);
    }
}

void unwatchSignals() {
    for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &gPrevious[i], nullptr);
}
#else
// A C library with signal() alone (Windows), which puts the default back
// before it calls a handler.
void (*gPrevious[kSignalCount])(int);

void onSignal(int sig) {
    gAbandon.store(true);
    gSignalled.store(true);
    for (int i = 0; i < kSignalCount; ++i) {
        if (kSignals[i] != sig) continue;
        signal(sig, onSignal);
        chainPlain(sig, gPrevious[i]);
    }
}

void watchSignals() {
    for (int i = 0; i < kSignalCount; ++i) {
        gPrevious[i] = signal(kSignals[i], onSignal);
        if (gPrevious[i] == SIG_IGN) signal(kSignals[i], SIG_IGN);
    }
}

void unwatchSignals() {
    for (int i = 0; i < kSignalCount; ++i) signal(kSignals[i], gPrevious[i]);
}
#endif

struct Reader {
    const unsigned char* data;
    std::size_t size;
    std::size_t at;
};

Sint64 readerSize(SDL_RWops* rw) {
    return static_cast<Sint64>(static_cast<Reader*>(rw->hidden.unknown.data1)->size);
}

Sint64 readerSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto* r = static_cast<Reader*>(rw->hidden.unknown.data1);
    const Sint64 base = whence == RW_SEEK_SET   ? 0
                        : whence == RW_SEEK_CUR ? static_cast<Sint64>(r->at)
                                                : static_cast<Sint64>(r->size);
    const Sint64 to = base + offset;
    if (to < 0 || to > static_cast<Sint64>(r->size)) return SDL_SetError("seek outside the file");
    r->at = static_cast<std::size_t>(to);
    return to;
}

size_t readerRead(SDL_RWops* rw, void* to, size_t size, size_t count) {
    auto* r = static_cast<Reader*>(rw->hidden.unknown.data1);
    if (size == 0 || loadsAbandoned()) return 0;  // the decoder sees the end of its file
    const size_t whole = std::min(count, (r->size - r->at) / size);
    std::memcpy(to, r->data + r->at, whole * size);
    r->at += whole * size;
    return whole;
}

size_t readerWrite(SDL_RWops*, const void*, size_t, size_t) {
    return 0;
}

int readerClose(SDL_RWops* rw) {
    delete static_cast<Reader*>(rw->hidden.unknown.data1);
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

void abandonLoads() {
    gAbandon.store(true);
}

void resumeLoads() {
    gAbandon.store(false);
}

bool loadsAbandoned() {
    return gAbandon.load(std::memory_order_relaxed);
}

void abandonLoadsOnSignals() {
    if (gWatching) return;
    watchSignals();
    gWatching = true;
    gSignalled.store(false);
}

void restoreSignals() {
    if (!gWatching) return;
    unwatchSignals();
    gWatching = false;
}

bool quitSignalled() {
    return gSignalled.load();
}

SDL_RWops* abandonableReader(const unsigned char* data, std::size_t size) {
    SDL_RWops* rw = SDL_AllocRW();
    if (rw == nullptr) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->size = readerSize;
    rw->seek = readerSeek;
    rw->read = readerRead;
    rw->write = readerWrite;
    rw->close = readerClose;
    rw->hidden.unknown.data1 = new Reader{data, size, 0};
    return rw;
}

}  // namespace kit::sdl
