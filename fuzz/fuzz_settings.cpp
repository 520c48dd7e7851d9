// The settings file's reader and writer, on arbitrary text: what is read
// stays in range, and putting any settings into any text gives exactly those
// settings back when read, leaving a file that already holds them unchanged
// by a second merge.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/settings.h"
#include "fuzz/fuzz_support.h"

namespace {

bool same(const PlayerSettings& a, const PlayerSettings& b) {
    return a.fullScreen == b.fullScreen && a.windowWidth == b.windowWidth &&
           a.windowHeight == b.windowHeight && a.sound == b.sound && a.captions == b.captions;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::InputReader in(data, size);
    // The first bytes choose the settings to put in, the rest is the file.
    PlayerSettings put;
    const std::uint8_t flags = in.byte();
    put.fullScreen = (flags & 1) != 0;
    put.sound = static_cast<SoundMode>((flags >> 1) % 3);
    put.captions = static_cast<int>((flags >> 3) % 3) - 1;
    put.windowWidth = 100 + static_cast<int>(in.word() % 16285);
    put.windowHeight = 100 + static_cast<int>(in.word() % 16285);
    const std::vector<std::uint8_t> rest = in.rest();
    const std::string text(rest.begin(), rest.end());

    const PlayerSettings read = parseSettings(text);
    fuzz::require(read.windowWidth >= 100 && read.windowWidth <= 16384 &&
                      read.windowHeight >= 100 && read.windowHeight <= 16384 &&
                      read.captions >= -1 && read.captions <= 1,
                  "a setting read out of range");
    const std::string merged = mergeSettings(text, put);
    fuzz::require(same(parseSettings(merged), put), "the merged file reads as other settings");
    fuzz::require(mergeSettings(merged, put) == merged,
                  "merging the same settings again changed it");
    fuzz::require(same(parseSettings(formatSettings(read)), read), "a new file reads differently");
    return 0;
}
