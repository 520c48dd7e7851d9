#include "core/settings.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string_view>
#include <system_error>

#include "kit/kit.h"
#include "kit/platform.h"

namespace {

// The real file is a few dozen bytes; anything much larger is not ours.
constexpr std::uintmax_t kLargestFile = 64 * 1024;
constexpr int kLargestSide = 16384;
constexpr int kSmallestSide = 100;

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
        s.remove_suffix(1);
    }
    return s;
}

bool readInt(std::string_view s, int low, int high, int& out) {
    int v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc{} || end != s.data() + s.size() || v < low || v > high) return false;
    out = v;
    return true;
}

bool readBool(std::string_view s, bool& out) {
    if (s == "1" || s == "on" || s == "true") {
        out = true;
    } else if (s == "0" || s == "off" || s == "false") {
        out = false;
    } else {
        return false;
    }
    return true;
}

const char* soundName(SoundMode mode) {
    switch (mode) {
        case SoundMode::All:
            return "all";
        case SoundMode::NoVoices:
            return "no-voices";
        case SoundMode::Off:
            return "off";
    }
    return "all";
}

void applyLine(std::string_view key, std::string_view value, PlayerSettings& s) {
    bool flag = false;
    if (key == "fullscreen") {
        if (readBool(value, flag)) s.fullScreen = flag;
    } else if (key == "width") {
        readInt(value, kSmallestSide, kLargestSide, s.windowWidth);
    } else if (key == "height") {
        readInt(value, kSmallestSide, kLargestSide, s.windowHeight);
    } else if (key == "sound") {
        for (SoundMode mode : {SoundMode::All, SoundMode::NoVoices, SoundMode::Off}) {
            if (value == soundName(mode)) s.sound = mode;
        }
    } else if (key == "captions") {
        if (readBool(value, flag)) s.captions = flag ? 1 : 0;
    }
}

}  // namespace

PlayerSettings parseSettings(const std::string& text) {
    PlayerSettings s;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        const std::string_view l = trimmed(line);
        if (l.empty() || l.front() == '#' || l.front() == ';' || l.front() == '[') continue;
        const auto eq = l.find('=');
        if (eq == std::string_view::npos) continue;  // not a setting: skipped
        applyLine(trimmed(l.substr(0, eq)), trimmed(l.substr(eq + 1)), s);
    }
    return s;
}

std::string formatSettings(const PlayerSettings& s) {
    std::string out = "# numcard settings, written by the game\n[numcard]\n";
    out += "fullscreen=" + std::string(s.fullScreen ? "1" : "0") + "\n";
    out += "width=" + std::to_string(s.windowWidth) + "\n";
    out += "height=" + std::to_string(s.windowHeight) + "\n";
    out += "sound=" + std::string(soundName(s.sound)) + "\n";
    if (s.captions >= 0) out += "captions=" + std::string(s.captions ? "1" : "0") + "\n";
    return out;
}

std::string defaultSettingsPath() {
    const std::string dir = platform::settingsDirectory();
    return dir.empty() ? "" : (std::filesystem::path(dir) / "settings.ini").string();
}

PlayerSettings loadSettings(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (path.empty() || !fs::is_regular_file(path, ec) || fs::file_size(path, ec) > kLargestFile ||
        ec) {
        return PlayerSettings{};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return PlayerSettings{};
    std::ostringstream text;
    text << in.rdbuf();
    return parseSettings(text.str());
}

bool saveSettings(const std::string& path, const PlayerSettings& settings) {
    namespace fs = std::filesystem;
    if (path.empty()) return false;
    const fs::path target(path);
    std::error_code ec;
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // A name of its own, so two games saving at once never write one temporary file.
    const fs::path temp = target.string() + ".tmp" + std::to_string(std::random_device{}());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << formatSettings(settings);
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, target, ec);  // replaces the old file in one step
    if (!ec) return true;
    fs::remove(temp, ec);
    return false;
}

void takeStoredSettings() {
    if (settingsFile.empty()) return;
    const PlayerSettings s = loadSettings(settingsFile);
    kit::setWindowSettings({s.fullScreen, s.windowWidth, s.windowHeight});
    soundMode = s.sound;
    captionsChosen = s.captions;
}

void rememberSettings() {
    if (settingsFile.empty()) return;
    const kit::WindowSettings window = kit::windowSettings();
    PlayerSettings s;
    s.fullScreen = window.fullScreen;
    s.windowWidth = std::clamp(window.width, kSmallestSide, kLargestSide);
    s.windowHeight = std::clamp(window.height, kSmallestSide, kLargestSide);
    s.sound = soundMode;
    s.captions = captionsChosen;
    saveSettings(settingsFile, s);
}
