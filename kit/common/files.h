// What both kits check before opening an asset: a FIFO would block the loader
// for ever and a device such as /dev/zero would feed it for ever, so only a
// regular file of bounded size is opened at all.
#pragma once

#include <cstdint>
#include <vector>

namespace kit {

enum class AssetKind { Picture, Sound, Music, Font };

// The largest file of each kind the kits open. The real assets stay far below
// (the ending roll about 0.5 MB, the longest track about 0.7 MB, the font
// about 2.9 MB); the room above them is for replaced or re-encoded ones.
constexpr std::uintmax_t assetSizeLimit(AssetKind kind) {
    constexpr std::uintmax_t kMiB = 1024 * 1024;
    switch (kind) {
        case AssetKind::Picture:
            return 32 * kMiB;
        case AssetKind::Sound:
            return 32 * kMiB;
        case AssetKind::Music:
            return 64 * kMiB;
        case AssetKind::Font:
            return 64 * kMiB;
    }
    return 0;
}

// true when path names a regular file (through symlinks, which are followed
// to what they name) no larger than the kind's limit.
bool assetFileOpenable(const char* path, AssetKind kind);

// true when path is an openable font file that starts as a TrueType or
// OpenType font (or collection) does. Both kits ask this before taking a
// private font, so a folder, an empty file or a picture is refused alike.
bool fontFileLooksValid(const char* path);

}  // namespace kit

namespace kit {

// The whole of an asset file, read once after assetFileOpenable allowed it;
// false (and no bytes) when it is refused or cannot be read.
bool readAssetFile(const char* path, AssetKind kind, std::vector<unsigned char>& bytes);

}  // namespace kit
