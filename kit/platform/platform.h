// Everything that differs between the systems the game runs on, behind one
// small interface. CMake compiles exactly one of platform/linux.cpp,
// platform/windows.cpp and platform/web.cpp into the kits' common library;
// no other file asks which system it is on. Nothing here needs SDL, so the
// headless kit and core/ use it as the SDL kit does.
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// ---- files -------------------------------------------------------------------

// The running executable, and the directory it lies in; empty when the system
// cannot say.
std::filesystem::path executablePath();
std::filesystem::path executableDirectory();

// The folder the player's settings are kept in (made when they are first
// saved); empty when the system has none for us. Linux: $XDG_CONFIG_HOME/numcard,
// or ~/.config/numcard when that is not an absolute path. Windows:
// %APPDATA%\numcard. The browser: a fixed folder the page keeps.
std::string settingsDirectory();

// The game's strings are UTF-8, paths among them. A path's own narrow form is
// not UTF-8 everywhere (on Windows it is the ANSI code page, which cannot
// spell every folder name), so paths and strings cross over through these.
inline std::filesystem::path pathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}
inline std::string utf8FromPath(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

// Whether the file at path (relative to the data folder) is on its way: the
// browser fetches what the title does not show (pictures, the music) behind
// it. Always false on the desktop.
bool fileComing(const char* path);
// Waits, the page drawing and taking input meanwhile, until a file on its way
// has arrived (or will never come). Returns at once on the desktop.
void waitForFile(const char* path);

// Whether the sound device is best opened once the first frame is shown: in
// a page, making its audio context holds the page up (for half a second where
// the browser finds no sound device), and no sound is heard before a click anyway.
bool soundDeviceAfterFirstFrame();

// ---- memory ------------------------------------------------------------------

// Whether the system maps large blocks for us: aligned, marked for huge pages,
// grown without copying. Where it does not, SDL keeps its own memory functions.
bool pageMappingAvailable();
// length bytes (a whole number of 4 KiB pages) of fresh zeroed memory starting
// on an `alignment` boundary and marked for huge pages; nullptr on failure.
void* mapPages(std::size_t length, std::size_t alignment);
// A mapping grown from length to longer bytes, in place or moved by the system
// without copying the pages; nullptr (the old mapping untouched) on failure.
void* remapPages(void* pages, std::size_t length, std::size_t longer);
void unmapPages(void* pages, std::size_t length);
// What the C library's block at p can hold; 0 when the system does not say.
std::size_t mallocUsableSize(void* p);
// Hands the memory the C library holds free back to the system, where it can.
void releaseFreeMemory();
// The memory the process holds in RAM now, in KiB; -1 when the system does not say.
long long residentKiB();

// ---- threads and time ------------------------------------------------------------

// Puts the calling thread a little below the main thread: it still gets every
// moment the main thread leaves.
void lowerThisThread();
// How many threads may decode pictures and sounds in the background; 0 where
// the system gives us none (the browser), which then decodes between frames.
unsigned decodingThreads();
// Waits until `when` (returns at once when it has passed). In the browser the
// page is handed back to the browser meanwhile, at least for a moment, so the
// page draws and takes input while the game's loop runs on.
void waitUntil(std::chrono::steady_clock::time_point when);

// ---- the player's devices --------------------------------------------------------

// Whether sound can be heard now: in the browser not before the player's first
// click, tap or key lets the page start its sound.
bool soundRunning();
// Whether the player has a keyboard (false for a browser on a touch screen
// only, where the game shows a button for what the keys do).
bool keyboardPresent();

// ---- stop requests -------------------------------------------------------------

// From watchStopRequests() on, an interrupt, a request to terminate or a hang-up
// (SIGINT, SIGTERM and SIGHUP; Ctrl+C and a closing console on Windows) only raises the flag
// stopRequested() reads, which it clears first. unwatchStopRequests() puts
// back whatever handled them before.
void watchStopRequests();
void unwatchStopRequests();
bool stopRequested();

// ---- network -----------------------------------------------------------------

// This machine's IPv4 addresses on interfaces that are up, in the system's
// order, the loopback address among them; empty when it cannot say.
std::vector<std::array<std::uint8_t, 4>> ipv4Addresses();
// Keep-alive probes on a connected TCP socket (its native handle), tuned so a
// peer machine that vanishes is noticed within about 5 s, idle or not. Only
// what the system offers is set.
void quickKeepAlive(std::uintptr_t socket);
// Whether the peer of a connected TCP socket has closed or reset it, asked of
// the socket without reading (false where the system cannot say).
bool peerHungUp(std::uintptr_t socket);

}  // namespace platform
