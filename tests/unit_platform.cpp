// The platform file this build compiled (kit/platform/platform.h): where the program
// lies, and the page mappings behind the SDL kit's large blocks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/settings.h"
#include "kit/common/files.h"
#include "kit/platform/platform.h"
#include "tests/test_support.h"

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

// The game's strings are UTF-8; a folder or file with a Japanese name (a
// player's user folder, the asset kit's pictures) must be the same file
// whichever way it is reached: written through the path, read by its string.
TEST(Platform, Utf8NamesAreTheFilesTheyName) {
    const std::string dir = makeTempDir("utf8_paths");
    const std::vector<std::string> names = {"plain.png", "るみべっく.png",
                                            "ゆうた の フォルダ/絵.png"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string utf8 = dir + "/" + name;
        const fs::path path = platform::pathFromUtf8(utf8);
        EXPECT_EQ(platform::utf8FromPath(path), utf8);
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << "PNG bytes of " << name;
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(kit::readAssetFile(utf8.c_str(), kit::AssetKind::Picture, bytes));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "PNG bytes of " + name);
    }
    // The settings file in a folder of such a name: saved, then loaded as saved.
    const std::string settings = dir + "/ゆうた の フォルダ/numcard/settings.ini";
    PlayerSettings wanted;
    wanted.windowWidth = 1280;
    wanted.windowHeight = 960;
    ASSERT_TRUE(saveSettings(settings, wanted));
    EXPECT_TRUE(fs::is_regular_file(platform::pathFromUtf8(settings)));
    EXPECT_EQ(loadSettings(settings).windowWidth, 1280);
    fs::remove_all(platform::pathFromUtf8(dir));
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
