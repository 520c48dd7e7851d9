// The page mappings of a system that does not map large blocks for us
// (Windows, the browser): none, so SDL keeps its own memory functions and the
// C library keeps every block. Compiled beside that system's platform file.
#include "kit/platform/platform.h"

namespace platform {

bool pageMappingAvailable() {
    return false;
}

void* mapPages(std::size_t, std::size_t) {
    return nullptr;
}

void* remapPages(void*, std::size_t, std::size_t) {
    return nullptr;
}

void unmapPages(void*, std::size_t) {}

}  // namespace platform
