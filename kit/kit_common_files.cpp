#include "kit/kit_common_files.h"

#include <filesystem>
#include <system_error>

namespace kit {

bool assetFileOpenable(const char* path, AssetKind kind) {
    if (path == nullptr || *path == '\0') return false;
    namespace fs = std::filesystem;
    std::error_code ec;
    // status() looks at the file without opening it, so a FIFO cannot block here.
    const fs::file_status status = fs::status(path, ec);
    if (ec || !fs::is_regular_file(status)) return false;
    const std::uintmax_t size = fs::file_size(path, ec);
    return !ec && size <= assetSizeLimit(kind);
}

}  // namespace kit
