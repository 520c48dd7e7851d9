// The platform file this build compiled (kit/platform.h): where the program
// lies, and the page mappings behind the SDL kit's large blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>

#include "kit/platform.h"

namespace {

namespace fs = std::filesystem;

TEST(Platform, TheExecutableIsThisTestProgram) {
    const fs::path exe = platform::executablePath();
    ASSERT_FALSE(exe.empty());
    EXPECT_TRUE(exe.is_absolute()) << exe;
    EXPECT_EQ(exe.filename(), "numcard_unit_tests");
    EXPECT_TRUE(fs::is_regular_file(exe)) << exe;
    EXPECT_EQ(platform::executableDirectory(), exe.parent_path());
}

TEST(Platform, MappedPagesStartOnTheirBoundaryZeroedAndGrowWithTheirContents) {
    if (!platform::pageMappingAvailable()) GTEST_SKIP() << "this system maps no pages for us";
    constexpr std::size_t kPage = 4096, kHuge = 2u << 20;
    struct Case {
        std::size_t length, alignment, longer;
    };
    const Case cases[] = {
        {kPage, kPage, 2 * kPage},          // one small page
        {kHuge, kHuge, 2 * kHuge},          // one huge page to two
        {kHuge + kPage, kHuge, 3 * kHuge},  // not a whole number of huge pages
        {5 * kPage, kHuge, 5 * kPage},      // grown by nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.length << " at " << c.alignment);
        auto* p = static_cast<unsigned char*>(platform::mapPages(c.length, c.alignment));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p) % c.alignment, 0u);
        std::size_t nonZero = 0;
        for (std::size_t i = 0; i < c.length; ++i) nonZero += p[i] != 0;
        EXPECT_EQ(nonZero, 0u);
        for (std::size_t i = 0; i < c.length; ++i) p[i] = static_cast<unsigned char>(i * 7);

        auto* q = static_cast<unsigned char*>(platform::remapPages(p, c.length, c.longer));
        ASSERT_NE(q, nullptr);
        std::size_t changed = 0;
        for (std::size_t i = 0; i < c.length; ++i)
            changed += q[i] != static_cast<unsigned char>(i * 7);
        EXPECT_EQ(changed, 0u);
        std::memset(q, 0xA5, c.longer);  // the whole new length is writable
        platform::unmapPages(q, c.longer);
    }
}

}  // namespace
