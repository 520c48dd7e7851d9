// SDL's memory for large blocks: decoded pictures, their textures, decoded
// clips. Each comes straight from the system, aligned to 2 MiB and marked
// for huge pages, and goes straight back when freed. A picture is decoded,
// converted, keyed and copied into a texture, so every megabyte of it is
// touched afresh three or four times; in 4 KiB pages each touch is a page
// fault, and on a virtual machine those faults cost more than the decoding
// itself. Small blocks stay with the C library, and so does every block
// where the system does not map them for us (kit/platform/platform.h).
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <unordered_map>

#include "kit/platform/platform.h"
#include "kit/sdl/internal.h"

namespace kit::sdl {
namespace {

constexpr std::size_t kPage = 4096;
constexpr std::size_t kHugePage = 2u << 20;

std::size_t roundUp(std::size_t n, std::size_t to) {
    return (n + to - 1) / to * to;
}

// The length to map for n bytes: whole huge pages when that wastes at most
// an eighth (an 800 x 600 picture: 1.83 MiB in 2), else whole small pages,
// of which the aligned start still gets huge pages where they fit.
std::size_t mappedLength(std::size_t n) {
    const std::size_t huge = roundUp(n, kHugePage);
    return huge - n <= n / 8 ? huge : roundUp(n, kPage);
}

struct LargeBlocks {
    std::mutex lock;
    std::unordered_map<void*, std::size_t> mapped;  // start -> length
};

LargeBlocks& blocks() {
    static auto* b = new LargeBlocks;  // never destroyed: SDL may free after exit
    return *b;
}

// Blocks of n bytes that are mapped on their own.
bool isLarge(std::size_t n) {
    return n >= kLargeBlockBytes && platform::pageMappingAvailable();
}

void* mapLarge(std::size_t n) {
    const std::size_t length = mappedLength(n);
    void* block = platform::mapPages(length, kHugePage);
    if (block == nullptr) return nullptr;
    std::lock_guard<std::mutex> hold(blocks().lock);
    blocks().mapped[block] = length;
    return block;
}

// The mapped length of a large block, or 0 for memory of the C library.
std::size_t largeLength(void* p) {
    std::lock_guard<std::mutex> hold(blocks().lock);
    const auto it = blocks().mapped.find(p);
    return it == blocks().mapped.end() ? 0 : it->second;
}

void unmapLarge(void* p, std::size_t length) {
    {
        std::lock_guard<std::mutex> hold(blocks().lock);
        blocks().mapped.erase(p);
    }
    platform::unmapPages(p, length);
}

}  // namespace

void* largeAwareMalloc(std::size_t n) {
    return isLarge(n) ? mapLarge(n) : std::malloc(n);
}

void* largeAwareCalloc(std::size_t count, std::size_t size) {
    if (size != 0 && count > SIZE_MAX / size) return nullptr;
    const std::size_t n = count * size;
    // A fresh mapping reads as zeros already.
    return isLarge(n) ? mapLarge(n) : std::calloc(count, size);
}

void* largeAwareRealloc(void* p, std::size_t n) {
    if (p == nullptr) return largeAwareMalloc(n);
    const std::size_t length = largeLength(p);
    if (length == 0) {
        if (!isLarge(n)) return std::realloc(p, n);
        const std::size_t have = platform::mallocUsableSize(p);
        if (have == 0) return std::realloc(p, n);
        void* grown = mapLarge(n);
        if (grown == nullptr) return nullptr;
        std::memcpy(grown, p, have < n ? have : n);
        std::free(p);
        return grown;
    }
    if (n <= length) return p;  // a block never shrinks: it goes back whole when freed
    // Grown in place or moved by the kernel, without copying the pages; under
    // the lock, so no other block can be mapped where this one was and be
    // forgotten with it.
    const std::size_t longer = mappedLength(n);
    std::lock_guard<std::mutex> hold(blocks().lock);
    void* grown = platform::remapPages(p, length, longer);
    if (grown == nullptr) return nullptr;
    blocks().mapped.erase(p);
    blocks().mapped[grown] = longer;
    return grown;
}

void largeAwareFree(void* p) {
    if (p == nullptr) return;
    const std::size_t length = largeLength(p);
    if (length != 0) {
        unmapLarge(p, length);
    } else {
        std::free(p);
    }
}

std::size_t largeBlocksMapped() {
    std::lock_guard<std::mutex> hold(blocks().lock);
    std::size_t total = 0;
    for (const auto& [block, length] : blocks().mapped) total += length;
    return total;
}

void useLargeAwareMemory() {
#if defined(NUMCARD_ASAN)
    // Sanitizer builds keep every block where the sanitizer can watch it.
    return;
#else
    if (!platform::pageMappingAvailable()) return;
    static std::once_flag once;
    std::call_once(once, [] {
        SDL_SetMemoryFunctions(largeAwareMalloc, largeAwareCalloc, largeAwareRealloc,
                               largeAwareFree);
    });
#endif
}

}  // namespace kit::sdl
