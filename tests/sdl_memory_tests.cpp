// SDL's memory functions in the SDL kit: large blocks mapped on their own,
// small ones left to the C library, and either kind freed or grown through
// the same four functions without losing a byte. Where the system maps no
// pages for us (kit/platform/platform.h) every block is the C library's.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "kit/kit.h"
#include "kit/platform/platform.h"
#include "kit/sdl/internal.h"

namespace {

using kit::sdl::kLargeBlockBytes;

void fillPattern(void* p, std::size_t n, unsigned seed) {
    auto* bytes = static_cast<unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<unsigned char>((i * 31 + seed) & 0xFF);
}

// The first index where the pattern is broken, or n.
std::size_t patternEnd(const void* p, std::size_t n, unsigned seed) {
    const auto* bytes = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) {
        if (bytes[i] != static_cast<unsigned char>((i * 31 + seed) & 0xFF)) return i;
    }
    return n;
}

bool allZero(const void* p, std::size_t n) {
    const auto* bytes = static_cast<const unsigned char*>(p);
    for (std::size_t i = 0; i < n; ++i) {
        if (bytes[i] != 0) return false;
    }
    return true;
}

TEST(SdlMemory, BlocksOfEverySizeAreUsableZeroedByCallocAndGivenBack) {
    const std::size_t sizes[] = {1,
                                 4096,
                                 kLargeBlockBytes - 1,
                                 kLargeBlockBytes,
                                 500 * 600 * 4,   // a mascot: not worth whole huge pages
                                 800 * 600 * 4,   // a screen: two megabytes
                                 1600 * 600 * 4,  // the title's strip
                                 (5u << 20) + 3};
    const std::size_t before = kit::sdl::largeBlocksMapped();
    for (std::size_t n : sizes) {
        SCOPED_TRACE(n);
        void* m = kit::sdl::largeAwareMalloc(n);
        ASSERT_NE(m, nullptr);
        fillPattern(m, n, 7);
        EXPECT_EQ(patternEnd(m, n, 7), n);
        const bool large = n >= kLargeBlockBytes && platform::pageMappingAvailable();
        EXPECT_EQ(kit::sdl::largeBlocksMapped() >= before + n, large);

        void* c = kit::sdl::largeAwareCalloc(n, 1);
        ASSERT_NE(c, nullptr);
        EXPECT_TRUE(allZero(c, n));
        kit::sdl::largeAwareFree(m);
        kit::sdl::largeAwareFree(c);
        EXPECT_EQ(kit::sdl::largeBlocksMapped(), before);
    }
    kit::sdl::largeAwareFree(nullptr);
    EXPECT_EQ(kit::sdl::largeAwareCalloc(SIZE_MAX / 2, 3), nullptr);  // count * size overflows
}

TEST(SdlMemory, GrowingAndShrinkingKeepsTheContentsAcrossBothKinds) {
    struct Step {
        std::size_t from, to;
    };
    const Step steps[] = {
        {100, 200},                                     // small to small
        {1000, 3u << 20},                               // small to large
        {kLargeBlockBytes, 3u << 20},                   // large to larger
        {3u << 20, (3u << 20) + 100},                   // within the mapping
        {3u << 20, 1000},                               // large to small: kept where it is
        {800 * 600 * 4, 1600 * 600 * 4},                // one screen to two
        {kLargeBlockBytes - 16, kLargeBlockBytes + 16}  // across the line
    };
    const std::size_t before = kit::sdl::largeBlocksMapped();
    for (const Step& s : steps) {
        SCOPED_TRACE(::testing::Message() << s.from << " -> " << s.to);
        void* p = kit::sdl::largeAwareMalloc(s.from);
        ASSERT_NE(p, nullptr);
        fillPattern(p, s.from, 3);
        void* q = kit::sdl::largeAwareRealloc(p, s.to);
        ASSERT_NE(q, nullptr);
        const std::size_t kept = s.from < s.to ? s.from : s.to;
        EXPECT_EQ(patternEnd(q, kept, 3), kept);
        // The whole new length is writable.
        std::memset(q, 0x5A, s.to);
        kit::sdl::largeAwareFree(q);
        EXPECT_EQ(kit::sdl::largeBlocksMapped(), before);
    }
    // realloc of nothing allocates.
    void* fresh = kit::sdl::largeAwareRealloc(nullptr, 2u << 20);
    ASSERT_NE(fresh, nullptr);
    kit::sdl::largeAwareFree(fresh);
}

TEST(SdlMemory, MemoryTheLibraryHandedOutBeforeIsFreedWhereItCameFrom) {
    // SDL may allocate before the kit installs its functions; those blocks
    // come back through them later.
    void* early = std::malloc(64);
    ASSERT_NE(early, nullptr);
    void* grown = kit::sdl::largeAwareRealloc(early, 32);
    ASSERT_NE(grown, nullptr);
    kit::sdl::largeAwareFree(grown);
    void* earlyLarge = std::malloc(kLargeBlockBytes * 2);
    ASSERT_NE(earlyLarge, nullptr);
    fillPattern(earlyLarge, kLargeBlockBytes * 2, 9);
    void* moved = kit::sdl::largeAwareRealloc(earlyLarge, kLargeBlockBytes * 4);
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(patternEnd(moved, kLargeBlockBytes * 2, 9), kLargeBlockBytes * 2);
    kit::sdl::largeAwareFree(moved);
}

#if !defined(NUMCARD_ASAN)
TEST(SdlMemory, TheKitHandsSdlItsFunctions) {
    if (!platform::pageMappingAvailable()) GTEST_SKIP() << "SDL keeps its own memory functions";
    ASSERT_EQ(kit::initialise(), 0) << SDL_GetError();
    const std::size_t before = kit::sdl::largeBlocksMapped();
    SDL_Surface* screen = SDL_CreateRGBSurfaceWithFormat(0, 800, 600, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(screen, nullptr);
    EXPECT_GE(kit::sdl::largeBlocksMapped(), before + 800 * 600 * 4);
    SDL_FreeSurface(screen);
    EXPECT_EQ(kit::sdl::largeBlocksMapped(), before);
    kit::shutdown();
}
#endif

}  // namespace
