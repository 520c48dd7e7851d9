// What the desktop systems (Linux, Windows) share: threads to decode on, a
// plain sleep between frames, sound from the start, and a keyboard.
#include <thread>

#include "kit/platform/platform.h"

namespace platform {

bool fileComing(const char*) {
    return false;
}

void waitForFile(const char*) {}

bool soundDeviceAfterFirstFrame() {
    return false;
}

unsigned decodingThreads() {
    return std::thread::hardware_concurrency() >= 2 ? 2 : 1;
}

void waitUntil(std::chrono::steady_clock::time_point when) {
    std::this_thread::sleep_until(when);
}

bool soundRunning() {
    return true;
}

bool keyboardPresent() {
    return true;
}

}  // namespace platform
