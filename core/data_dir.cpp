#include "core/data_dir.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifndef NUMCARD_DATA_INSTALL_DIR
#define NUMCARD_DATA_INSTALL_DIR "/usr/local/share/numcard"
#endif

namespace fs = std::filesystem;

namespace {
bool isDirectory(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

fs::path executableDirectory() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path();
}
}  // namespace

std::string findDataDirectory() {
    if (const char* env = std::getenv("NUMCARD_DATA"); env != nullptr && *env != '\0') {
        return env;
    }
    const fs::path besideExe = executableDirectory() / "data";
    if (!executableDirectory().empty() && isDirectory(besideExe)) return besideExe.string();
    if (isDirectory(NUMCARD_DATA_INSTALL_DIR)) return NUMCARD_DATA_INSTALL_DIR;
    return {};
}

bool enterDataDirectory(const std::string& dir) {
    if (dir.empty()) return false;
    std::error_code ec;
    fs::current_path(dir, ec);
    return !ec;
}
