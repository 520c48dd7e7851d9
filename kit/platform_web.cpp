// The browser (Emscripten): one process in a page, a virtual file system with
// the data preloaded at /data, no signals, no thread priorities, no network
// interfaces of our own. SDL keeps its own memory functions here.
#include "kit/platform.h"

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

// ---- memory ------------------------------------------------------------------

// The page mappings are platform_unmapped.cpp's: one linear memory that only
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

// Connections run over WebSockets, whose keep-alive the browser handles.
void quickKeepAlive(std::uintptr_t) {}

// A WebSocket's close is seen when it is read.
bool peerHungUp(std::uintptr_t) {
    return false;
}

}  // namespace platform
