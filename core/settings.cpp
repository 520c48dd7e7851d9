#include "core/settings.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "kit/kit.h"
#include "kit/platform/platform.h"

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

// A dotted address of four numbers 0..255, nothing else.
bool readAddress(std::string_view text, kit::NetAddress& out) {
    kit::NetAddress address{};
    for (int i = 0; i < 4; ++i) {
        const auto dot = text.find('.');
        const bool last = i == 3;
        if (last != (dot == std::string_view::npos)) return false;
        const std::string_view part = last ? text : text.substr(0, dot);
        int value = -1;
        if (part.empty() || part.size() > 3) return false;
        const auto end = part.data() + part.size();
        const auto [ptr, ec] = std::from_chars(part.data(), end, value);
        if (ec != std::errc{} || ptr != end || value < 0 || value > 255) return false;
        address[i] = static_cast<std::uint8_t>(value);
        if (!last) text.remove_prefix(dot + 1);
    }
    out = address;
    return true;
}

std::string addressText(const kit::NetAddress& a) {
    return std::to_string(a[0]) + "." + std::to_string(a[1]) + "." + std::to_string(a[2]) + "." +
           std::to_string(a[3]);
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
    } else if (key == "address") {
        if (readAddress(value, s.address)) s.addressKnown = true;
    }
}

bool sameSettings(const PlayerSettings& a, const PlayerSettings& b) {
    return a.fullScreen == b.fullScreen && a.windowWidth == b.windowWidth &&
           a.windowHeight == b.windowHeight && a.sound == b.sound && a.captions == b.captions &&
           a.addressKnown == b.addressKnown && a.address == b.address;
}

// The key and value of a setting line; false for comments, sections, blank
// lines and anything without '='.
bool splitLine(std::string_view line, std::string_view& key, std::string_view& value) {
    const std::string_view l = trimmed(line);
    if (l.empty() || l.front() == '#' || l.front() == ';' || l.front() == '[') return false;
    const auto eq = l.find('=');
    if (eq == std::string_view::npos) return false;  // not a setting: skipped
    key = trimmed(l.substr(0, eq));
    value = trimmed(l.substr(eq + 1));
    return true;
}

// The text's lines as std::getline gives them: split at '\n', the last one
// kept only when it is not empty.
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const auto end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

// The settings as key=value lines, in the order formatSettings writes them
// (captions only once chosen).
std::vector<std::pair<std::string, std::string>> settingLines(const PlayerSettings& s) {
    std::vector<std::pair<std::string, std::string>> lines = {
        {"fullscreen", s.fullScreen ? "1" : "0"},
        {"width", std::to_string(s.windowWidth)},
        {"height", std::to_string(s.windowHeight)},
        {"sound", soundName(s.sound)},
    };
    if (s.captions >= 0) lines.emplace_back("captions", s.captions ? "1" : "0");
    if (s.addressKnown) lines.emplace_back("address", addressText(s.address));
    return lines;
}

// Whether a line's value is one parseSettings takes for its key: it changes
// at least one of two records that differ in every field.
bool takenValue(std::string_view key, std::string_view value) {
    const PlayerSettings first;
    PlayerSettings second;
    second.fullScreen = true;
    second.windowWidth = second.windowHeight = kSmallestSide + 1;
    second.sound = SoundMode::Off;
    second.captions = 1;
    second.addressKnown = true;
    second.address = {1, 2, 3, 4};
    PlayerSettings a = first, b = second;
    applyLine(key, value, a);
    applyLine(key, value, b);
    return !sameSettings(a, first) || !sameSettings(b, second);
}

}  // namespace

PlayerSettings parseSettings(const std::string& text) {
    PlayerSettings s;
    std::string_view key, value;
    for (std::string_view line : linesOf(text)) {
        if (splitLine(line, key, value)) applyLine(key, value, s);
    }
    return s;
}

std::string mergeSettings(const std::string& text, const PlayerSettings& s) {
    const std::vector<std::string_view> lines = linesOf(text);
    const auto wanted = settingLines(s);
    // Where each key was last taken: the value that counts, and so the line to change.
    std::vector<std::size_t> last(wanted.size(), lines.size());
    std::vector<bool> dropped(lines.size(), false);
    std::string_view key, value;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!splitLine(lines[i], key, value)) continue;
        for (std::size_t k = 0; k < wanted.size(); ++k) {
            if (key == wanted[k].first) last[k] = i;
        }
        // Captions never chosen: no line may choose them.
        if (s.captions < 0 && key == "captions" && takenValue(key, value)) dropped[i] = true;
    }
    std::string out;
    if (lines.empty()) out = "# numcard settings, written by the game\n[numcard]\n";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (dropped[i]) continue;
        bool changed = false;
        for (std::size_t k = 0; k < wanted.size(); ++k) {
            if (last[k] != i) continue;
            out += wanted[k].first + "=" + wanted[k].second;
            if (!lines[i].empty() && lines[i].back() == '\r')
                out += '\r';  // the file's own line ends
            changed = true;
        }
        if (!changed) out += lines[i];
        out += '\n';
    }
    for (std::size_t k = 0; k < wanted.size(); ++k) {
        if (last[k] == lines.size()) out += wanted[k].first + "=" + wanted[k].second + "\n";
    }
    return out;
}

std::string formatSettings(const PlayerSettings& s) {
    return mergeSettings("", s);
}

std::string defaultSettingsPath() {
    const std::string dir = platform::settingsDirectory();
    return dir.empty() ? "" : platform::utf8FromPath(platform::pathFromUtf8(dir) / "settings.ini");
}

namespace {

namespace fs = std::filesystem;

// Where the settings may be written for path: the path itself when a regular
// file or nothing is there; through a symbolic link only to a regular file
// in the settings' own folder (or below it), so the link stays a link. A
// device, a FIFO, a folder or a link elsewhere is never replaced or written:
// false, with the reason.
bool placeToWrite(const fs::path& path, fs::path& place, std::string& why) {
    std::error_code ec;
    const fs::file_status link = fs::symlink_status(path, ec);
    if (link.type() == fs::file_type::not_found) {
        place = path;
        return true;
    }
    if (ec) {
        why = ec.message();
        return false;
    }
    if (fs::is_regular_file(link)) {
        place = path;
        return true;
    }
    if (!fs::is_symlink(link)) {
        why = "it is not a regular file";
        return false;
    }
    const fs::path target = fs::canonical(path, ec);
    if (ec || !fs::is_regular_file(fs::status(target, ec))) {
        why = "it is a symbolic link to something other than a regular file";
        return false;
    }
    const fs::path folder =
        fs::canonical(path.parent_path().empty() ? "." : path.parent_path(), ec);
    const fs::path inside = target.lexically_relative(folder);
    if (ec || inside.empty() || *inside.begin() == "..") {
        why = "it is a symbolic link out of its folder";
        return false;
    }
    place = target;
    return true;
}

// The text of the settings file at place; false when it is too large to be
// ours (or unreadable). A missing file reads as empty.
bool readSettingsText(const fs::path& place, std::string& text, bool& exists) {
    std::error_code ec;
    exists = fs::exists(place, ec);
    text.clear();
    if (!exists) return true;
    if (!fs::is_regular_file(place, ec) || fs::file_size(place, ec) > kLargestFile || ec)
        return false;
    std::ifstream in(place, std::ios::binary);
    if (!in) return false;
    std::ostringstream read;
    read << in.rdbuf();
    text = read.str();
    return text.size() <= kLargestFile;
}

void refuse(const std::string& path, const std::string& why) {
    std::fprintf(stderr, "numcard: settings not saved to %s: %s\n", path.c_str(), why.c_str());
}

// The temporary files a save writes: the file's name, ".tmp" and digits.
constexpr std::string_view kTempMark = ".tmp";

bool isTempOf(const fs::path& candidate, const fs::path& place) {
    const std::string name = platform::utf8FromPath(candidate.filename());
    const std::string base = platform::utf8FromPath(place.filename()) + std::string(kTempMark);
    if (name.size() <= base.size() || name.compare(0, base.size(), base) != 0) return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(base.size()), name.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// A save takes milliseconds; a temporary file older than this was left by a
// game killed between writing it and renaming it, never one being written now.
constexpr auto kLeftOverAge = std::chrono::minutes(1);

// Removes what earlier saves left behind beside place: regular files only,
// named as a save names them, and old enough that no game still writes them.
void removeLeftOvers(const fs::path& place) {
    std::error_code ec;
    const fs::path folder = place.has_parent_path() ? place.parent_path() : fs::path(".");
    fs::directory_iterator it(folder, ec);
    if (ec) return;
    const auto now = fs::file_time_type::clock::now();
    for (const fs::directory_entry& entry : it) {
        std::error_code entryError;
        if (!isTempOf(entry.path(), place) || !entry.is_regular_file(entryError) ||
            entry.is_symlink(entryError)) {
            continue;
        }
        const auto written = entry.last_write_time(entryError);
        if (entryError || now - written < kLeftOverAge) continue;
        fs::remove(entry.path(), entryError);
    }
}

std::string errnoText(int error) {
    return error != 0 ? std::generic_category().message(error) : std::string("unknown error");
}

}  // namespace

PlayerSettings loadSettings(const std::string& path) {
    std::string text;
    bool exists = false;
    if (path.empty() || !readSettingsText(platform::pathFromUtf8(path), text, exists))
        return PlayerSettings{};
    return parseSettings(text);
}

bool saveSettings(const std::string& path, const PlayerSettings& settings) {
    if (path.empty()) return false;
    fs::path place;
    std::string why, text;
    if (!placeToWrite(platform::pathFromUtf8(path), place, why)) {
        refuse(path, why);
        return false;
    }
    bool exists = false;
    if (!readSettingsText(place, text, exists)) {
        refuse(path, "it is larger than a settings file can be, or unreadable");
        return false;
    }
    removeLeftOvers(place);
    // Unchanged values leave the file alone, comments, unknown keys and all.
    if (exists && sameSettings(parseSettings(text), settings)) return true;
    std::error_code ec;
    if (place.has_parent_path()) fs::create_directories(place.parent_path(), ec);
    // A name of its own, so two games saving at once never write one temporary file.
    fs::path temp = place;
    temp += std::string(kTempMark) + std::to_string(std::random_device{}());
    {
        errno = 0;
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << mergeSettings(text, settings);
        out.flush();
        int error = errno;
        if (out) {
            out.close();  // the last bytes may fail only here
            error = errno;
        }
        if (!out) {
            // A folder that cannot be written, a full disc.
            if (out.is_open()) out.close();
            fs::remove(temp, ec);
            refuse(path, "cannot write " + platform::utf8FromPath(temp) + ": " + errnoText(error));
            return false;
        }
    }
    if (exists) fs::permissions(temp, fs::status(place, ec).permissions(), ec);
    fs::rename(temp, place, ec);  // replaces the old file in one step
    if (!ec) return true;
    refuse(path, "cannot put the new file in place: " + ec.message());
    fs::remove(temp, ec);
    return false;
}

bool rememberedHostAddress(kit::NetAddress& out) {
    if (hostAddressKnown) std::copy(std::begin(hostAddress), std::end(hostAddress), out.begin());
    return hostAddressKnown;
}

void keepHostAddress(const kit::NetAddress& address) {
    std::copy(address.begin(), address.end(), std::begin(hostAddress));
    hostAddressKnown = true;
}

void takeStoredSettings() {
    if (settingsFile.empty()) return;
    const PlayerSettings s = loadSettings(settingsFile);
    kit::setWindowSettings({s.fullScreen, s.windowWidth, s.windowHeight});
    soundMode = s.sound;
    captionsChosen = s.captions;
    hostAddressKnown = s.addressKnown;
    std::copy(s.address.begin(), s.address.end(), std::begin(hostAddress));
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
    s.addressKnown = hostAddressKnown;
    std::copy(std::begin(hostAddress), std::end(hostAddress), s.address.begin());
    saveSettings(settingsFile, s);
}
