// The browser (Emscripten): one process in a page, a virtual file system with
// the data preloaded at /data, no signals, no thread priorities, no network
// interfaces of our own. SDL keeps its own memory functions here.
#include <emscripten.h>

#include <algorithm>

#include "kit/platform/platform.h"

// The page's side, in web/library.js.
extern "C" {
int numcard_sound_running();
int numcard_keyboard_present();
int numcard_file_coming(const char* path);
void numcard_file_waited(const char* path);
}

namespace platform {

namespace fs = std::filesystem;

// The page has no executable file; its virtual file system's root stands for
// the folder one would lie in, so the data is found at /data beside it.
fs::path executablePath() {
    return "/numcard";
}

fs::path executableDirectory() {
    return "/";
}

// A folder of the virtual file system the page mounts on the browser's
// lasting storage (IndexedDB) before the game starts.
std::string settingsDirectory() {
    return "/home/web_user/.config/numcard";
}

// The page's list of files still downloading (web/index.html): the pictures
// behind the title and the music.
bool fileComing(const char* path) {
    return numcard_file_coming(path) != 0;
}

// A file needed before it arrived: the page keeps going (Asyncify) while the
// game waits for it. The page takes a file that failed off its list, so the
// wait ends either way and the load then fails as for a missing file.
void waitForFile(const char* path) {
    if (!fileComing(path)) return;
    numcard_file_waited(path);
    while (fileComing(path)) emscripten_sleep(10);
}

// ---- memory ------------------------------------------------------------------

// The page mappings are platform/unmapped.cpp's: one linear memory that only
// grows has nothing to map.

std::size_t mallocUsableSize(void*) {
    return 0;
}

void releaseFreeMemory() {}

long long residentKiB() {
    return -1;
}

// ---- threads -----------------------------------------------------------------

void lowerThisThread() {}

// No worker threads: pictures and sounds are decoded on the page's one thread,
// between frames.
unsigned decodingThreads() {
    return 0;
}

// The game's loop never returns to the browser; built with Asyncify, a sleep
// unwinds it, lets the page draw and take input, and resumes it. Even a
// deadline that has passed gives the page that moment.
void waitUntil(std::chrono::steady_clock::time_point when) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        when - std::chrono::steady_clock::now());
    emscripten_sleep(static_cast<unsigned>(std::max<long long>(0, left.count())));
}

// ---- the player's devices --------------------------------------------------------

// The browser starts the page's audio only after a click, a tap or a key;
// until then SDL's audio context stands suspended.
bool soundRunning() {
    return numcard_sound_running() != 0;
}

// Making the page's audio context holds the page up (half a second where the
// browser finds no sound device): it waits until the title is on screen.
bool soundDeviceAfterFirstFrame() {
    return true;
}

// A touch screen with no fine pointer (a tablet, a phone) is taken as having
// no keyboard; a laptop's touch screen has its mouse or touchpad beside it.
bool keyboardPresent() {
    return numcard_keyboard_present() != 0;
}

// ---- stop requests -------------------------------------------------------------

// A page is closed by the browser, never signalled: no stop request comes.
void watchStopRequests() {}

void unwatchStopRequests() {}

bool stopRequested() {
    return false;
}

// ---- network -----------------------------------------------------------------

// A page cannot list the machine's interfaces: the game shows the loopback address.
std::vector<std::array<std::uint8_t, 4>> ipv4Addresses() {
    return {};
}

// No sockets in the page (common/net.cpp is built without TCP).
void quickKeepAlive(std::uintptr_t) {}

// Likewise: no socket to ask.
bool peerHungUp(std::uintptr_t) {
    return false;
}

}  // namespace platform
