/*
 * Finds the game's data directory by trying places in a fixed order and taking the first one that
 * is a directory: NUMCARD_DATA, then data/ beside the executable, then a path taken from the
 * executable's directory, then the configured install directory. Each place that fails is
 * remembered, so a notice can tell the player every place looked in when none is found.
 * findDataDirectory runs this search with this process's environment and build paths.
 * enterDataDirectory then makes the chosen directory the working directory.
 */
#include "core/data_dir.h"

#include <cstdlib>
#include <system_error>

#include "core/tell_player.h"
#include "kit/platform/platform.h"

#ifndef NUMCARD_DATA_INSTALL_DIR
// The build may define either path; these defaults apply only when it does not.
#define NUMCARD_DATA_INSTALL_DIR "/usr/local/share/numcard"
#endif
#ifndef NUMCARD_DATA_FROM_BINDIR
#define NUMCARD_DATA_FROM_BINDIR "../share/numcard"
#endif

namespace fs = std::filesystem;

namespace {
// Errors from the filesystem read as "not a directory" instead of throwing. An empty path is never
// a directory.
bool isDirectory(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}
}  // namespace

DataDirectorySearch searchDataDirectory(const char* environment, const fs::path& executableDir,
                                        const fs::path& dataFromExecutable,
                                        const fs::path& configuredDir) {
    DataDirectorySearch search;
    std::vector<fs::path> places;
    // An empty NUMCARD_DATA counts as unset, so no notice is given for it.
    if (environment != nullptr && *environment != '\0') {
        if (isDirectory(environment)) {
            search.dir = environment;
            return search;
        }
        // Said once, then the usual places are tried as if it were not set.
        search.notices.push_back(
            playerNotice("NUMCARD_DATA の フォルダが ありません",
                         std::string("NUMCARD_DATA is not a directory: ") + environment));
        // Kept so that the final "looked in" list starts with it.
        places.emplace_back(environment);
    }
    std::vector<fs::path> candidates;
    // Without the executable's directory, neither of the two relative places is tried. For
    // example, /opt/nc/bin with ../share/numcard normalizes to /opt/nc/share/numcard.
    if (!executableDir.empty()) {
        candidates.push_back(executableDir / "data");
        if (!dataFromExecutable.empty())
            candidates.push_back((executableDir / dataFromExecutable).lexically_normal());
    }
    if (!configuredDir.empty()) candidates.push_back(configuredDir);
    for (const fs::path& candidate : candidates) {
        if (isDirectory(candidate)) {
            // dir is stored as UTF-8 text; enterDataDirectory turns it back into a path with
            // pathFromUtf8.
            search.dir = platform::utf8FromPath(candidate);
            return search;
        }
        places.push_back(candidate);
    }
    std::string looked = "no data directory found; looked in:";
    // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) about "\n" + string.
    for (const fs::path& place : places) {
        looked += '\n';
        looked += platform::utf8FromPath(place);
    }
    search.notices.push_back(playerNotice("ゲームの データが みつかりません", looked));
    return search;
}

DataDirectorySearch findDataDirectory() {
    return searchDataDirectory(std::getenv("NUMCARD_DATA"), platform::executableDirectory(),
                               NUMCARD_DATA_FROM_BINDIR, NUMCARD_DATA_INSTALL_DIR);
}

bool enterDataDirectory(const std::string& dir) {
    if (dir.empty()) return false;
    std::error_code ec;
    // The error_code overload reports failure in ec instead of throwing.
    fs::current_path(platform::pathFromUtf8(dir), ec);
    return !ec;
}
