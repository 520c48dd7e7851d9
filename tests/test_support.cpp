#include "tests/test_support.h"

#include <filesystem>
#include <random>

std::string makeTempDir(const std::string& tag) {
    namespace fs = std::filesystem;
    std::random_device rd;
    fs::path dir = fs::temp_directory_path() / ("numcard-" + tag + "-" + std::to_string(rd()));
    fs::create_directories(dir);
    return dir.string();
}
