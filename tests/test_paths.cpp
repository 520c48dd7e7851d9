/*
 * Reads the name=value lines of a file beside the running test program once, on first use, and
 * hands out values by name. A file that is unreadable or has no such line, or a name it lacks,
 * ends the program with status 2. Each public getter looks up one fixed name.
 */
#include "tests/test_paths.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace testpaths {
namespace {

// name=value lines of numcard-test-paths.txt, beside the running test program.
const std::map<std::string, std::string>& paths() {
    static const std::map<std::string, std::string> read = [] {
        namespace fs = std::filesystem;
        std::error_code ec;
        // On failure read_symlink sets ec and returns an empty path, so the file is then looked
        // for relative to the working directory.
        const fs::path file =
            fs::read_symlink("/proc/self/exe", ec).parent_path() / "numcard-test-paths.txt";
        std::map<std::string, std::string> values;
        std::ifstream in(file);
        std::string line;
        while (std::getline(in, line)) {
            const size_t eq = line.find('=');
            // Splits at the first '=', so a value may itself contain '='; a name given twice keeps
            // its last value.
            if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
        }
        if (values.empty()) {
            std::fprintf(stderr, "test paths: cannot read %s\n", file.c_str());
            std::exit(2);
        }
        return values;
    }();
    return read;
}

// The reference points into the static map, so it stays valid for the whole run.
const std::string& path(const char* name) {
    const auto found = paths().find(name);
    if (found == paths().end()) {
        std::fprintf(stderr, "test paths: no %s in numcard-test-paths.txt\n", name);
        std::exit(2);
    }
    return found->second;
}

}  // namespace

const std::string& sourceDir() {
    return path("source");
}
const std::string& dataDir() {
    return path("data");
}
const std::string& headlessProgram() {
    return path("headless");
}
const std::string& gameProgram() {
    return path("game");
}

}  // namespace testpaths
