#include "kit/common/files.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "kit/platform/platform.h"

namespace kit {

bool assetFileOpenable(const char* path, AssetKind kind) {
    if (path == nullptr || *path == '\0') return false;
    namespace fs = std::filesystem;
    std::error_code ec;
    // status() looks at the file without opening it, so a FIFO cannot block here.
    const fs::path file = platform::pathFromUtf8(path);
    const fs::file_status status = fs::status(file, ec);
    if (ec || !fs::is_regular_file(status)) return false;
    const std::uintmax_t size = fs::file_size(file, ec);
    return !ec && size <= assetSizeLimit(kind);
}

bool readAssetFile(const char* path, AssetKind kind, std::vector<unsigned char>& bytes) {
    bytes.clear();
    if (!assetFileOpenable(path, kind)) return false;
    std::ifstream in(platform::pathFromUtf8(path), std::ios::binary);
    if (!in) return false;
    // Read to the end rather than trusting the size seen a moment ago, but
    // never past the kind's limit: the file may grow meanwhile.
    const std::size_t limit = static_cast<std::size_t>(assetSizeLimit(kind));
    char chunk[64 * 1024];
    while (in) {
        in.read(chunk, sizeof chunk);
        const auto got = static_cast<std::size_t>(in.gcount());
        if (bytes.size() + got > limit) {
            bytes.clear();
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    if (in.bad()) bytes.clear();
    return !in.bad();
}

bool fontFileLooksValid(const char* path) {
    if (!assetFileOpenable(path, AssetKind::Font)) return false;
    std::ifstream in(platform::pathFromUtf8(path), std::ios::binary);
    char tag[4] = {};
    if (!in.read(tag, sizeof tag)) return false;
    // TrueType outlines, the old Apple tag, CFF outlines, a collection.
    for (const char* known : {"\x00\x01\x00\x00", "true", "OTTO", "ttcf"}) {
        if (std::memcmp(tag, known, sizeof tag) == 0) return true;
    }
    return false;
}

}  // namespace kit
