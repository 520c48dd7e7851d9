// The promises of kit/kit.h that the game leans on, kept alike by both kits.
#include "tests/kit_contract.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "kit/common/files.h"
#include "kit/common/gif.h"
#include "kit/common/picture.h"
#include "kit/kit.h"
#include "tests/gif_writer.h"
#include "tests/test_paths.h"

namespace {

namespace fs = std::filesystem;
using kit_contract::Tap;

// A real 20 x 10 PNG, one orange colour: decodable by SDL_image, and with the
// header the headless kit reads.
const unsigned char kPng20x10[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52,
    0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x0a, 0x08, 0x02, 0x00, 0x00, 0x00, 0x3b, 0x37, 0xe9,
    0xb1, 0x00, 0x00, 0x00, 0x15, 0x49, 0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x38, 0x91, 0x62, 0x44,
    0x36, 0x62, 0x18, 0xd5, 0x3c, 0xaa, 0x99, 0x10, 0x02, 0x00, 0x51, 0x1c, 0x11, 0x80, 0x21, 0x58,
    0xcf, 0x9c, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

// Each kit's test program names the suite after its kit (tests/CMakeLists.txt):
// HeadlessKitContract.* and SdlKitContract.*, so a failure says which kit broke
// the promise.
#if !defined(KIT_CONTRACT_SUITE)
#error "KIT_CONTRACT_SUITE must name the suite after the kit under test"
#endif

class KIT_CONTRACT_SUITE : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("numcard_kit_contract_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        png_ = write("picture.png",
                     std::string(reinterpret_cast<const char*>(kPng20x10), sizeof kPng20x10));
        junk_ = write("junk.png", "not a picture at all, but long enough to have a header");
        missing_ = (dir_ / "missing.png").string();
        kit_contract::startKit();
        kit::clearScreen();
    }
    void TearDown() override {
        kit::setBrightness(255, 255, 255);
        kit_contract::stopKit();
        fs::remove_all(dir_);
    }

    std::string write(const std::string& name, const std::string& bytes) {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    fs::path dir_;
    std::string png_, junk_, missing_;
};

TEST_F(KIT_CONTRACT_SUITE, InvalidHandlesDoNothingAndAnswerMinusOne) {
    const int real = kit::loadImage(png_.c_str());
    ASSERT_GE(real, 0);
    kit::drawImage(0, 0, real, false);
    ASSERT_FALSE(kit_contract::nothingDrawn())
        << "a real picture must show for this test to mean anything";
    kit::clearScreen();
    ASSERT_TRUE(kit_contract::nothingDrawn());
    for (int handle : {-1, real + 1, 1 << 30, INT_MIN}) {
        SCOPED_TRACE("handle " + std::to_string(handle));
        int w = 123, h = 456;
        EXPECT_EQ(kit::imageSize(handle, w, h), -1);
        EXPECT_EQ(w, 123);
        EXPECT_EQ(h, 456);
        kit::playAnimation(handle);
        kit::drawImage(0, 0, handle, true);
        kit::drawRotated(10, 10, 1.0, 0.5, handle, true, true);
        kit::drawStretched(0, 0, 800, 600, handle, false);
        kit::drawClipped(0, 0, 0, 0, 800, 600, handle, false, true);
        EXPECT_TRUE(kit_contract::nothingDrawn());
        kit::setVolume(handle, 100);
        kit::playSound(handle, kit::PlayMode::Wait);  // returns at once
        kit::playSound(handle, kit::PlayMode::Loop);
        EXPECT_FALSE(kit::soundPlaying(handle));
        kit::stopSound(handle);
    }
}

TEST_F(KIT_CONTRACT_SUITE, PicturesLoadOnlyFromReadableFiles) {
    struct Case {
        const char* what;
        const char* path;
    };
    const Case failing[] = {
        {"missing file", missing_.c_str()},
        {"not a picture", junk_.c_str()},
        {"no path", nullptr},
        {"a folder", dir_.c_str()},
    };
    for (const Case& c : failing) EXPECT_EQ(kit::loadImage(c.path), -1) << c.what;

    const int first = kit::loadImage(png_.c_str());
    const int second = kit::loadImage(png_.c_str());
    ASSERT_GE(first, 0);
    ASSERT_GE(second, 0);
    EXPECT_NE(first, second) << "every load gives a handle of its own";
    int w = 0, h = 0;
    EXPECT_EQ(kit::imageSize(first, w, h), 0);
    EXPECT_EQ(w, 20);
    EXPECT_EQ(h, 10);
}

TEST_F(KIT_CONTRACT_SUITE, CellRequestsAreCheckedAlikeAndCellsHaveTheirSize) {
    // The picture is 20 x 10.
    struct Case {
        const char* what;
        int count, columns, rows, cellW, cellH;
        bool ok;
    };
    const Case cases[] = {
        {"a full grid", 4, 2, 2, 10, 5, true},
        {"one cell the size of the picture", 1, 1, 1, 20, 10, true},
        {"a last row only partly used", 3, 2, 2, 10, 5, true},
        {"unused columns may lie outside", 2, 3, 1, 10, 10, true},
        {"unused rows may lie outside", 2, 2, 3, 10, 10, true},
        {"more cells than the grid holds", 5, 2, 2, 10, 5, false},
        {"used cells wider than the picture", 2, 2, 1, 11, 10, false},
        {"used rows taller than the picture", 3, 1, 3, 20, 4, false},
        {"zero cell width", 1, 1, 1, 0, 10, false},
        {"negative cell height", 1, 1, 1, 10, -5, false},
        {"zero columns", 1, 0, 1, 10, 10, false},
        {"zero rows", 1, 1, 0, 10, 10, false},
        {"a huge grid of which two cells are used", 2, INT_MAX, INT_MAX, 10, 10, true},
        {"a huge grid whose used rows do not fit", 3, 2, INT_MAX, 10, 10, false},
    };
    constexpr int kUntouched = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int> handles(c.count + 2, kUntouched);
        EXPECT_EQ(kit::loadImageCells(png_.c_str(), c.count, c.columns, c.rows, c.cellW, c.cellH,
                                      handles.data()),
                  c.ok ? 0 : -1);
        std::set<int> distinct;
        for (int i = 0; i < c.count; ++i) {
            int w = 0, h = 0;
            if (!c.ok) {
                EXPECT_EQ(handles[i], -1) << "cell " << i;
                continue;
            }
            ASSERT_EQ(kit::imageSize(handles[i], w, h), 0) << "cell " << i;
            EXPECT_EQ(w, c.cellW);
            EXPECT_EQ(h, c.cellH);
            distinct.insert(handles[i]);
        }
        if (c.ok) {
            EXPECT_EQ(static_cast<int>(distinct.size()), c.count);
        }
        EXPECT_EQ(handles[c.count], kUntouched) << "only count handles are written";
    }

    int handles[2] = {kUntouched, kUntouched};
    for (const char* path : {missing_.c_str(), junk_.c_str(), static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(kit::loadImageCells(path, 2, 2, 1, 10, 10, handles), -1);
        EXPECT_EQ(handles[0], -1);
        EXPECT_EQ(handles[1], -1);
    }
    // Nothing to fill: refused, and nothing is written anywhere.
    EXPECT_EQ(kit::loadImageCells(png_.c_str(), 2, 2, 1, 10, 10, nullptr), -1);
    handles[0] = kUntouched;
    EXPECT_EQ(kit::loadImageCells(png_.c_str(), 0, 2, 1, 10, 10, handles), -1);
    EXPECT_EQ(kit::loadImageCells(png_.c_str(), -3, 2, 1, 10, 10, handles), -1);
    EXPECT_EQ(handles[0], kUntouched);
}

TEST_F(KIT_CONTRACT_SUITE, DrawingThatWouldShowNoPixelIsNothing) {
    const int p = kit::loadImage(png_.c_str());  // 20 x 10
    ASSERT_GE(p, 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::function<void()> draw;
        bool shows;
    };
    const Case cases[] = {
        {"clipped inside the picture", [p] { kit::drawClipped(100, 100, 2, 2, 5, 5, p, false); },
         true},
        {"clipped, zero width", [p] { kit::drawClipped(100, 100, 2, 2, 0, 5, p, false); }, false},
        {"clipped, zero height", [p] { kit::drawClipped(100, 100, 2, 2, 5, 0, p, false); }, false},
        {"clipped, negative width", [p] { kit::drawClipped(100, 100, 2, 2, -5, 5, p, false); },
         false},
        {"clipped, the picture just reaching in",
         [p] { kit::drawClipped(100, 100, -5, 0, 10, 10, p, false); }, true},
        {"clipped, the picture beside the rectangle",
         [p] { kit::drawClipped(100, 100, -30, 0, 10, 10, p, false); }, false},
        {"clipped, the picture above the rectangle",
         [p] { kit::drawClipped(100, 100, 0, 10, 10, 10, p, false); }, false},
        {"rotated", [p] { kit::drawRotated(100, 100, 1.0, 0.3, p, false); }, true},
        {"rotated, negative scale", [p] { kit::drawRotated(100, 100, -1.0, 0.0, p, false); }, true},
        {"rotated, zero scale", [p] { kit::drawRotated(100, 100, 0.0, 0.0, p, false); }, false},
        {"rotated, scaled below a pixel", [p] { kit::drawRotated(100, 100, 0.01, 0.0, p, false); },
         false},
        {"rotated, no scale", [p, nan] { kit::drawRotated(100, 100, nan, 0.0, p, false); }, false},
        {"rotated, no angle", [p, inf] { kit::drawRotated(100, 100, 1.0, inf, p, false); }, false},
        {"text", [] { kit::drawText(100, 100, "8", 0xFFFFFF); }, true},
        {"empty text", [] { kit::drawText(100, 100, "", 0xFFFFFF); }, false},
        {"no text", [] { kit::drawText(100, 100, nullptr, 0xFFFFFF); }, false},
    };
    kit::setFontSize(24);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kit::clearScreen();
        c.draw();
        EXPECT_EQ(kit_contract::nothingDrawn(), !c.shows);
    }
}

TEST_F(KIT_CONTRACT_SUITE, RandomStaysInRangeAndRepeatsForASeed) {
    kit::seedRandom(20240611);
    EXPECT_EQ(kit::randomSeed(), 20240611u);
    for (int n : {-5, 0, 1, 6, 100}) {
        SCOPED_TRACE("n = " + std::to_string(n));
        const int top = n > 0 ? n : 0;
        std::set<int> seen;
        for (int i = 0; i < 3000; ++i) {
            const int v = kit::random(n);
            ASSERT_GE(v, 0);
            ASSERT_LE(v, top);
            seen.insert(v);
        }
        if (n <= 6) {
            EXPECT_EQ(static_cast<int>(seen.size()), top + 1) << "0..n inclusive, each reached";
        }
    }
    auto sequence = [](std::uint32_t seed) {
        kit::seedRandom(seed);
        std::vector<int> values;
        for (int i = 0; i < 40; ++i) values.push_back(kit::random(1000));
        return values;
    };
    EXPECT_EQ(sequence(77), sequence(77));
    EXPECT_NE(sequence(77), sequence(78));
}

TEST_F(KIT_CONTRACT_SUITE, TheFontSizeStaysUntilChanged) {
    struct Case {
        int set, want;
    };
    for (const Case& c : {Case{40, 40}, Case{12, 12}, Case{0, 1}, Case{-3, 1}, Case{64, 64}}) {
        kit::setFontSize(c.set);
        kit::drawText(0, 0, "12", 0xFFFFFF);
        kit::present();
        EXPECT_EQ(kit::fontSize(), c.want) << "set " << c.set;
    }
}

TEST_F(KIT_CONTRACT_SUITE, EveryPresentAndOnlyAPresentCountsAFrame) {
    const long long before = kit::presentedFrames();
    for (int i = 1; i <= 3; ++i) {
        kit::processMessages();
        kit::clearScreen();
        kit::present();
        EXPECT_EQ(kit::presentedFrames(), before + i);
    }
}

TEST_F(KIT_CONTRACT_SUITE, ATapWithinOneFrameReadsAsDownForExactlyThatFrame) {
    struct Case {
        const char* what;
        Tap tap;
        int buttons;
        bool escape, space, f1;
    };
    const Case cases[] = {
        {"left click", Tap::Left, kit::kMouseLeft, false, false, false},
        {"right click", Tap::Right, kit::kMouseRight, false, false, false},
        {"Escape", Tap::Escape, 0, true, false, false},
        {"Space", Tap::Space, 0, false, true, false},
        {"F1", Tap::F1, 0, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(kit::processMessages(), 0);
        kit::present();
        kit_contract::queueTap(c.tap);
        ASSERT_EQ(kit::processMessages(), 0);
        EXPECT_EQ(kit::mouseButtons(), c.buttons);
        EXPECT_EQ(kit::keyDown(kit::Key::Escape), c.escape);
        EXPECT_EQ(kit::keyDown(kit::Key::Space), c.space);
        EXPECT_EQ(kit::keyDown(kit::Key::F1), c.f1);
        EXPECT_EQ(kit::anyKeyDown(), c.escape || c.space || c.f1);
        kit::present();
        ASSERT_EQ(kit::processMessages(), 0);  // the next frame: up again
        EXPECT_EQ(kit::mouseButtons(), 0);
        EXPECT_FALSE(kit::keyDown(kit::Key::Escape));
        EXPECT_FALSE(kit::keyDown(kit::Key::Space));
        EXPECT_FALSE(kit::keyDown(kit::Key::F1));
        EXPECT_FALSE(kit::anyKeyDown());
    }
}

TEST_F(KIT_CONTRACT_SUITE, NumberEntryReturnsTheFirstAnswerInRange) {
    struct Case {
        const char* what;
        std::vector<int> answers;
        int maxValue, minValue, want;
    };
    const Case cases[] = {
        {"within the range", {192}, 255, 0, 192},
        {"the smallest", {0}, 9, 0, 0},
        {"the largest", {9}, 9, 0, 9},
        {"above: asked again", {300, 25}, 255, 0, 25},
        {"below: asked again", {5, 10}, 255, 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kit_contract::queueEntryAnswers(c.answers);
        EXPECT_EQ(kit::numberEntry(100, 100, c.maxValue, c.minValue), c.want);
        EXPECT_FALSE(kit::windowClosed());
    }
    kit_contract::queueClose();
    EXPECT_EQ(kit::numberEntry(100, 100, 255, 3), 3) << "a closed window gives the smallest value";
    EXPECT_TRUE(kit::windowClosed());
    EXPECT_EQ(kit::numberEntry(100, 100, 255, 7), 7);
}

TEST_F(KIT_CONTRACT_SUITE, DigitEntryEndsOnEnterDotBackspaceOnEmptyOrCancel) {
    using kit::EntryEnd;
    struct Case {
        const char* what;
        const char* offered;
        const char* keys;
        const char* text;
        EntryEnd end;
    };
    const Case cases[] = {
        {"digits, then Enter", "", "42\n", "42", EntryEnd::Enter},
        {"Enter on an empty field", "", "\n", "", EntryEnd::Enter},
        {"a dot after digits", "", "192.", "192", EntryEnd::Dot},
        {"a dot on an empty field", "", ".", "", EntryEnd::Dot},
        {"Backspace edits", "", "12\b3\n", "13", EntryEnd::Enter},
        {"Backspace on an empty field", "", "\b", "", EntryEnd::BackOnEmpty},
        {"Backspace once the field is emptied", "", "7\b\b", "", EntryEnd::BackOnEmpty},
        {"no more digits than the field takes", "", "1234\n", "123", EntryEnd::Enter},
        {"Escape cancels", "", "12\x1b", "12", EntryEnd::Cancel},
        {"an offered number kept by Enter", "168", "\n", "168", EntryEnd::Enter},
        {"an offered number kept by a dot", "10", ".", "10", EntryEnd::Dot},
        {"the first digit replaces an offered number", "168", "5\n", "5", EntryEnd::Enter},
        {"Backspace edits an offered number", "168", "\b7\n", "167", EntryEnd::Enter},
        {"an offered number erased, then Backspace", "168", "\b\b\b\b", "", EntryEnd::BackOnEmpty},
        {"only the offered digits, as many as fit", "1a2345", "\n", "123", EntryEnd::Enter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kit_contract::queueEntryKeys(c.keys);
        const kit::DigitEntry got = kit::digitEntry(100, 100, c.offered, 3);
        EXPECT_EQ(got.text, c.text);
        EXPECT_EQ(got.end, c.end);
        EXPECT_FALSE(kit::windowClosed());
    }
}

TEST_F(KIT_CONTRACT_SUITE, KeysTypedAfterADotGoToTheNextEntry) {
    using kit::EntryEnd;
    kit_contract::queueEntryKeys("127.0.0.1\n");
    const std::pair<std::string, EntryEnd> want[] = {
        {"127", EntryEnd::Dot}, {"0", EntryEnd::Dot}, {"0", EntryEnd::Dot}, {"1", EntryEnd::Enter}};
    for (const auto& [text, end] : want) {
        const kit::DigitEntry got = kit::digitEntry(100, 100, "", 3);
        EXPECT_EQ(got.text, text);
        EXPECT_EQ(got.end, end);
    }
    // After a Backspace on an empty field too.
    kit_contract::queueEntryKeys("\b9\n");
    EXPECT_EQ(kit::digitEntry(100, 100, "", 3).end, EntryEnd::BackOnEmpty);
    EXPECT_EQ(kit::digitEntry(100, 100, "", 3).text, "9");
}

TEST_F(KIT_CONTRACT_SUITE, ClosingTheWindowEndsTheDigitEntry) {
    kit_contract::queueEntryKeys("12");
    kit_contract::queueClose();
    const kit::DigitEntry got = kit::digitEntry(100, 100, "5", 3);
    EXPECT_EQ(got.end, kit::EntryEnd::Closed);
    EXPECT_TRUE(kit::windowClosed());
    EXPECT_EQ(kit::digitEntry(100, 100, "5", 3).end, kit::EntryEnd::Closed) << "already closed";
}

TEST_F(KIT_CONTRACT_SUITE, ClosingTheWindowIsReportedFromThenOn) {
    EXPECT_EQ(kit::processMessages(), 0);
    EXPECT_FALSE(kit::windowClosed());
    kit_contract::queueClose();
    EXPECT_EQ(kit::processMessages(), -1);
    EXPECT_TRUE(kit::windowClosed());
    EXPECT_EQ(kit::processMessages(), -1);
}

// A blocking step (a fade) presents its own frames without the game's
// message pump; a close request still ends it at the next present.
TEST_F(KIT_CONTRACT_SUITE, ACloseRequestIsNoticedAtTheNextPresent) {
    kit_contract::queueClose();
    kit::present();
    EXPECT_TRUE(kit::windowClosed());
    EXPECT_EQ(kit::processMessages(), -1);
}

TEST_F(KIT_CONTRACT_SUITE, SoundsOfMissingFilesGiveMinusOne) {
    for (const char* path : {missing_.c_str(), static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(kit::loadSound(path), -1);
        EXPECT_EQ(kit::loadMusic(path), -1);
    }
}

// A FIFO would block a loader that opened it, a device would feed it for ever
// and an oversize file would be read whole: each is refused before opening.
TEST_F(KIT_CONTRACT_SUITE, OnlyRegularFilesOfBoundedSizeAreOpened) {
    const std::string fifo = (dir_ / "fifo.png").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // One byte over each kind's limit, sparse, and starting as a real picture
    // would, so only its size can refuse it.
    auto oversize = [this](const std::string& name, kit::AssetKind kind) {
        const std::string path =
            write(name, std::string(reinterpret_cast<const char*>(kPng20x10), sizeof kPng20x10));
        fs::resize_file(path, kit::assetSizeLimit(kind) + 1);
        return path;
    };
    const std::string bigPicture = oversize("big.png", kit::AssetKind::Picture);
    const std::string bigSound = oversize("big.wav", kit::AssetKind::Sound);
    const std::string bigMusic = oversize("big.ogg", kit::AssetKind::Music);
    const std::string bigFont = oversize("big.ttf", kit::AssetKind::Font);
    struct Case {
        const char* what;
        std::string picture, sound, music, font;
    };
    const Case cases[] = {
        {"a FIFO", fifo, fifo, fifo, fifo},
        {"a device", "/dev/zero", "/dev/zero", "/dev/zero", "/dev/zero"},
        {"over the size limit", bigPicture, bigSound, bigMusic, bigFont},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(kit::loadImage(c.picture.c_str()), -1);
        int cells[2] = {0, 0};
        EXPECT_EQ(kit::loadImageCells(c.picture.c_str(), 2, 2, 1, 10, 10, cells), -1);
        EXPECT_EQ(cells[0], -1);
        EXPECT_EQ(kit::loadSound(c.sound.c_str()), -1);
        EXPECT_EQ(kit::loadMusic(c.music.c_str()), -1);
        EXPECT_FALSE(kit::addPrivateFont(c.font.c_str()));
    }
    // The limits leave the real files room: a picture at its limit still loads.
    fs::resize_file(bigPicture, kit::assetSizeLimit(kit::AssetKind::Picture));
    EXPECT_GE(kit::loadImage(bigPicture.c_str()), 0);
}

TEST_F(KIT_CONTRACT_SUITE, OnlyAFileThatStartsAsAFontIsTakenAsTheFont) {
    struct Case {
        const char* what;
        std::string path;
    };
    const Case cases[] = {
        {"a folder", dir_.string()},
        {"an empty file", write("empty.ttf", "")},
        {"a picture", png_},
        {"three bytes of a font", write("short.ttf", std::string("\0\1\0", 3))},
        {"text", write("text.ttf", "this is not a font, only named as one")},
    };
    for (const Case& c : cases) EXPECT_FALSE(kit::addPrivateFont(c.path.c_str())) << c.what;
}

// A PNG whose compressed data is damaged keeps an intact header: only
// decoding it finds the fault, and both kits refuse it.
TEST_F(KIT_CONTRACT_SUITE, APictureIsTakenOnlyWhenItDecodes) {
    std::string damaged(reinterpret_cast<const char*>(kPng20x10), sizeof kPng20x10);
    damaged[45] = static_cast<char>(damaged[45] ^ 0x10);  // inside the IDAT chunk
    const std::string path = write("damaged.png", damaged);
    EXPECT_EQ(kit::loadImage(path.c_str()), -1);
    int cells[2] = {0, 0};
    EXPECT_EQ(kit::loadImageCells(path.c_str(), 2, 2, 1, 10, 10, cells), -1);
    const std::string onlyHeader = write("header.png", damaged.substr(0, 33));
    EXPECT_EQ(kit::loadImage(onlyHeader.c_str()), -1);
}

// A PNG whose header claims width x height, every chunk whole with its CRC,
// and a few bytes of compressed data: enough for a load's checks, which look
// at nothing more, though it would not decode.
std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
    auto crc = [](const std::string& bytes) {
        std::uint32_t c = 0xFFFFFFFFu;
        for (unsigned char byte : bytes) {
            c ^= byte;
            for (int k = 0; k < 8; ++k) c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        return c ^ 0xFFFFFFFFu;
    };
    auto be32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    std::string png = "\x89PNG\r\n\x1a\n";
    auto chunk = [&](const std::string& type, const std::string& data) {
        png += be32(static_cast<std::uint32_t>(data.size())) + type + data + be32(crc(type + data));
    };
    chunk("IHDR", be32(width) + be32(height) + std::string("\x08\x06\x00\x00\x00", 5));
    chunk("IDAT", std::string("\x78\xda\x63\x00\x00", 5));
    chunk("IEND", "");
    return png;
}

// A picture's header says what decoding it would take: one claiming more
// than kMaxPictureBytes is refused at once, before anything is decoded (a
// 74-byte file claiming 40 000 x 40 000 would otherwise take gigabytes).
TEST_F(KIT_CONTRACT_SUITE, APictureTooLargeToDecodeIsRefusedByItsHeader) {
    struct Case {
        std::uint32_t width, height;
        bool taken;
    };
    const Case cases[] = {
        {4096, 4096, true},  // exactly kMaxPictureBytes
        {4097, 4096, false},   {4096, 4097, false}, {40000, 40000, false},
        {65535, 65535, false}, {65535, 257, false}, {65535, 256, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const std::string path = write("claim.png", pngClaiming(c.width, c.height));
        EXPECT_EQ(kit::loadImage(path.c_str()) >= 0, c.taken);
        int cells[2] = {-2, -2};
        EXPECT_EQ(kit::loadImageCells(path.c_str(), 2, 2, 1, 16, 16, cells) == 0, c.taken);
        // Each taken load counts against the run's budget; start afresh.
        kit_contract::stopKit();
        kit_contract::startKit();
    }
}

// Every picture loaded counts against one budget: once the pictures taken
// would decode to more than kMaxLoadedPictureBytes together, the next is
// refused, however small; a strip counts once. The budget starts again with
// the kit.
TEST_F(KIT_CONTRACT_SUITE, PicturesBeyondTheBudgetOfAllLoadedOnesAreRefused) {
    const std::string big = write("big.png", pngClaiming(4096, 4096));
    // Each counts its pixels and the fixed cost of its one frame.
    constexpr std::uint64_t kEach = kit::gif::decodedBytes(4096, 4096, 1);
    const std::uint64_t fit = kit::kMaxLoadedPictureBytes / kEach;
    ASSERT_GE(fit, 2u);
    int cells[4] = {};
    ASSERT_EQ(kit::loadImageCells(big.c_str(), 4, 2, 2, 2048, 2048, cells), 0);
    for (std::uint64_t i = 1; i < fit; ++i) ASSERT_GE(kit::loadImage(big.c_str()), 0) << i;
    EXPECT_EQ(kit::loadImage(big.c_str()), -1) << "the budget is spent";
    // What is left, filled to less than the small picture needs.
    const std::uint64_t left = kit::kMaxLoadedPictureBytes - fit * kEach;
    const auto rows = static_cast<std::uint32_t>((left - kit::gif::kFrameCost) / (4096 * 4));
    ASSERT_LT(left - kit::gif::decodedBytes(4096, static_cast<int>(rows), 1),
              kit::gif::decodedBytes(20, 10, 1));
    EXPECT_GE(kit::loadImage(write("filler.png", pngClaiming(4096, rows)).c_str()), 0);
    EXPECT_EQ(kit::loadImage(png_.c_str()), -1) << "even a small picture";
    EXPECT_EQ(kit::loadImageCells(png_.c_str(), 2, 2, 1, 10, 10, cells), -1);
    kit_contract::stopKit();
    kit_contract::startKit();
    EXPECT_GE(kit::loadImage(big.c_str()), 0) << "a new start, a new budget";
}

// A GIF of `frames` frames of 1 x 1 pixel, each shown for a tenth of a second.
std::string tinyFrames(std::size_t frames) {
    test_gif::GifWriter gif(1, 1, {0xFF0000, 0x0000FF});
    for (std::size_t f = 0; f < frames; ++f) gif.frame({static_cast<int>(f % 2)}, 10);
    return gif.bytes();
}

// Millions of tiny frames passed a limit that counted pixels alone, and cost
// gigabytes once each frame had its record, surface and texture. A picture
// may have at most kMaxFrames frames; one more, and it is refused as a
// missing one, however small its frames; and every frame counts its fixed
// cost against the budget of all loaded pictures. A refused file of many
// frames is refused after the first kMaxFrames: the check stays cheap.
TEST_F(KIT_CONTRACT_SUITE, AGifOfTooManyFramesIsRefusedAndEveryFrameCountsItsFixedCost) {
    struct Case {
        std::size_t frames;
        bool taken;
    };
    const Case cases[] = {
        {1, true},
        {kit::gif::kMaxFrames, true},
        {kit::gif::kMaxFrames + 1, false},
        {200000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.frames) + " frames");
        kit_contract::stopKit();
        kit_contract::startKit();
        const std::string path = write("frames.gif", tinyFrames(c.frames));
        const int handle = kit::loadImage(path.c_str());
        EXPECT_EQ(handle >= 0, c.taken);
        EXPECT_EQ(kit::loadedPictureBytes(), c.taken ? kit::gif::decodedBytes(1, 1, c.frames) : 0u);
        if (handle >= 0) {
            kit::playAnimation(handle);
            kit::drawImage(0, 0, handle, true);
        }
    }
}

// A real animation of the asset kit; in a build without it (the sanitizer
// build), an animation made here.
std::string goodAnimation() {
    std::ifstream in(testpaths::dataDir() + "/Graph/Button/sw01.gif", std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    if (!read.str().empty()) return read.str();
    test_gif::GifWriter gif(16, 16, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00});
    for (int f = 0; f < 4; ++f) {
        std::vector<int> pixels(256);
        for (int i = 0; i < 256; ++i) pixels[static_cast<std::size_t>(i)] = (i / 16 + i + f) % 4;
        gif.frame(pixels, 10);
    }
    return gif.bytes();
}

// Damaged copies of a good animation, each made here from the good file. A
// kit never crashes on one; it takes the file whole when the decoder does
// (with its canvas size) and refuses it (-1) otherwise, so the two kits give
// the same verdict. Files cut short and frames that break the canvas or the
// colour map are always refused.
TEST_F(KIT_CONTRACT_SUITE, DamagedGifsAreRefusedOrTakenWholeAlike) {
    const std::string good = goodAnimation();
    ASSERT_GT(good.size(), 600u);
    kit::gif::Animation real;
    ASSERT_TRUE(
        kit::gif::decode(reinterpret_cast<const unsigned char*>(good.data()), good.size(), real));
    ASSERT_GT(real.frames.size(), 1u);

    enum class Want { Refused, AsDecoded };
    struct Case {
        std::string what;
        std::string bytes;
        Want want;
    };
    std::vector<Case> cases;
    cases.push_back({"the good file", good, Want::AsDecoded});
    // Every bit of the screen descriptor (but the high bits of the size,
    // which only repeat the frames on a far larger canvas), then bits all
    // through the file.
    auto flipped = [&good](std::size_t at, int bit) {
        std::string b = good;
        b[at] = static_cast<char>(b[at] ^ (1 << bit));
        return b;
    };
    for (std::size_t at = 0; at < 13; ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            if ((at == 7 || at == 9) && bit >= 4) continue;
            cases.push_back({"bit " + std::to_string(bit) + " of byte " + std::to_string(at),
                             flipped(at, bit), Want::AsDecoded});
        }
    }
    std::mt19937 random(13);
    for (int i = 0; i < 300; ++i) {
        const std::size_t at = random() % good.size();
        const int bit = static_cast<int>(random() % 8);
        cases.push_back({"bit " + std::to_string(bit) + " of byte " + std::to_string(at),
                         flipped(at, bit), Want::AsDecoded});
    }
    for (std::size_t length = 0; length + 1 < good.size(); length += 1 + length / 3) {
        cases.push_back(
            {"cut to " + std::to_string(length), good.substr(0, length), Want::Refused});
    }
    cases.push_back({"cut before the trailer", good.substr(0, good.size() - 1), Want::Refused});

    const std::vector<std::uint32_t> palette2 = {0xFF0000, 0x0000FF};
    auto madeGif = [&palette2](const std::vector<int>& indices, const test_gif::FrameSpec& spec) {
        test_gif::GifWriter gif(4, 4, palette2);
        gif.frame(std::vector<int>(16, 0), 10);
        gif.frame(indices, spec);
        return gif.bytes();
    };
    test_gif::FrameSpec inside;
    inside.x = 2;
    inside.w = 2;
    inside.h = 4;
    cases.push_back(
        {"a frame inside the canvas", madeGif(std::vector<int>(8, 1), inside), Want::AsDecoded});
    struct Outside {
        const char* what;
        int x, y, w, h;
    };
    for (const Outside& o :
         {Outside{"past the right edge", 2, 0, 4, 4}, Outside{"past the bottom edge", 0, 1, 4, 4},
          Outside{"wider than the canvas", 0, 0, 5, 1},
          Outside{"far outside", 60000, 60000, 4, 4}}) {
        test_gif::FrameSpec spec;
        spec.x = o.x;
        spec.y = o.y;
        spec.w = o.w;
        spec.h = o.h;
        cases.push_back({std::string("a frame ") + o.what,
                         madeGif(std::vector<int>(static_cast<std::size_t>(o.w * o.h), 1), spec),
                         Want::Refused});
    }
    std::vector<int> pastMap(16, 1);
    pastMap[9] = 3;  // the palette has two colours
    cases.push_back({"a colour index outside the map", madeGif(pastMap, {}), Want::Refused});
    test_gif::FrameSpec keyed;
    keyed.transparent = 3;
    cases.push_back(
        {"the same index as the transparent colour", madeGif(pastMap, keyed), Want::AsDecoded});

    int loaded = 0, refused = 0, sinceStart = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kit::gif::Animation decoded;
        const bool decodes = kit::gif::decode(
            reinterpret_cast<const unsigned char*>(c.bytes.data()), c.bytes.size(), decoded);
        // The kits keep every picture until they end: start afresh now and
        // then, and before a flipped size field makes a large one.
        if (++sinceStart == 64 || decoded.width * decoded.height > 4 * real.width * real.height) {
            kit_contract::stopKit();
            kit_contract::startKit();
            sinceStart = 0;
        }
        const std::string path = write("case.gif", c.bytes);
        const int handle = kit::loadImage(path.c_str());
        const bool expected = c.want == Want::AsDecoded && decodes;
        EXPECT_EQ(handle >= 0, expected);
        if (handle < 0) {
            ++refused;
            continue;
        }
        ++loaded;
        int w = 0, h = 0;
        ASSERT_EQ(kit::imageSize(handle, w, h), 0);
        EXPECT_EQ(w, decoded.width);
        EXPECT_EQ(h, decoded.height);
        kit::playAnimation(handle);
        kit::drawImage(0, 0, handle, true);
    }
    // Both outcomes must occur for the flips to have tested anything.
    EXPECT_GT(loaded, 10);
    EXPECT_GT(refused, 10);
}

}  // namespace
