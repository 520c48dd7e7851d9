/*
 * Shared helpers for the tests: temporary folders removed at exit, file writing, minimal black PNG
 * files, a stub asset kit built from the asset manifest, and a small reader for
 * one-object-per-line JSON traces. runHeadlessProgram ties these together: it builds a shell
 * command in a fresh folder, runs it, then reads back the exit status, the trace lines and
 * standard error. The trace readers search the raw text for keys rather than parsing JSON.
 */
#include "tests/test_support.h"

#include <sys/wait.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "core/asset_manifest.h"
#include "tests/test_paths.h"

// Counts half-widths: an ASCII byte is one half, any multi-byte character two. For "aあ" at size
// 16, halves is 3, so the width is 3 * 16 / 2 = 24; the integer division rounds odd products down.
int textWidth(const std::string& text, int size) {
    int halves = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // The length comes from the lead byte alone, so a stray continuation byte (0x80 to 0xBF)
        // is taken as the start of a two-byte character.
        const size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        halves += c < 0x80 ? 1 : 2;
        i += length;
    }
    return halves * size / 2;
}

namespace {
// Every folder makeTempDir made, removed when the test program ends: a run leaves
// nothing behind in the temp folder, whatever its tests forgot.
struct TempDirs {
    std::vector<std::string> made;
    ~TempDirs() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing inside a destructor.
        for (const std::string& dir : made) std::filesystem::remove_all(dir, ec);
    }
};
TempDirs& tempDirs() {
    static TempDirs dirs;
    return dirs;
}
}  // namespace

std::string makeTempDir(const std::string& tag) {
    namespace fs = std::filesystem;
    TempDirs& dirs = tempDirs();  // made first, so it outlives every caller's statics
    std::random_device rd;
    // The random suffix keeps folders from different calls and runs apart.
    fs::path dir = fs::temp_directory_path() / ("numcard-" + tag + "-" + std::to_string(rd()));
    fs::create_directories(dir);
    dirs.made.push_back(dir.string());
    return dir.string();
}

void writeFile(const std::string& path, const std::string& text) {
    namespace fs = std::filesystem;
    const fs::path p(path);
    if (p.has_parent_path()) fs::create_directories(p.parent_path());
    // Binary and truncating, so the file holds exactly text, with no newline translation.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

namespace {
void appendBigEndian(std::string& bytes, std::uint32_t v) {
    // Most significant byte first, as PNG stores its integers.
    for (int shift = 24; shift >= 0; shift -= 8) bytes += static_cast<char>((v >> shift) & 255);
}

// A PNG chunk is the data's length (not counting the type), then the type and data, then a CRC
// over type and data.
void appendChunk(std::string& png, const char* type, const std::string& data) {
    appendBigEndian(png, static_cast<std::uint32_t>(data.size()));
    const std::string typed = type + data;
    png += typed;
    appendBigEndian(
        png, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()),
                                              static_cast<uInt>(typed.size()))));
}
}  // namespace

std::string pngStub(int width, int height) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    appendBigEndian(header, static_cast<std::uint32_t>(width));
    appendBigEndian(header, static_cast<std::uint32_t>(height));
    // Bit depth 8, colour type 0 (grey), then the compression, filter and interlace method bytes,
    // all zero.
    header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey, no interlace
    appendChunk(png, "IHDR", header);
    // Each row: filter type 0, then one grey byte a pixel (all black).
    const std::string raw(static_cast<std::size_t>(height) * (static_cast<std::size_t>(width) + 1),
                          '\0');
    // compressBound gives the worst-case size; compress2 writes the real size back into
    // packedSize, which the resize then trims to.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()), 9);
    packed.resize(packedSize);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", "");
    return png;
}

// Writes one file per manifest entry, shaped so the kits' loaders accept it. A strip is a grid of
// frames, so 32x32 frames in 4 columns and 2 rows become one 128x64 picture.
void writeStubAssetKit(const std::string& dir) {
    using assets::AssetKind;
    for (const assets::AssetEntry& e : assets::allAssets()) {
        const std::string path = dir + "/" + e.path;
        switch (e.kind) {
            case AssetKind::Picture:
            case AssetKind::Animation:
                writeFile(path, pngStub(e.width, e.height));
                break;
            case AssetKind::Strip:
                writeFile(path, pngStub(e.width * e.columns, e.height * e.rows));
                break;
            case AssetKind::Font:
                // The tag a TrueType file starts with, which the kits check.
                writeFile(path, std::string("\0\1\0\0", 4) + "stub");
                break;
            default:
                writeFile(path, "stub");
                break;
        }
    }
}

const std::string& stubAssetKitDir() {
    // Built once on first call and shared by every test in the program; tempDirs removes it at
    // exit.
    static const std::string dir = [] {
        const std::string d = makeTempDir("stub-kit");
        writeStubAssetKit(d);
        return d;
    }();
    return dir;
}

// One TraceLine per line, in file order; a missing file gives an empty list.
std::vector<TraceLine> readTraceFile(const std::string& path) {
    std::vector<TraceLine> lines;
    std::ifstream trace(path);
    std::string line;
    while (std::getline(trace, line)) {
        TraceLine t;
        t.frame = jsonInt(line, "f");
        t.event = jsonText(line, "e");
        t.json = line;
        lines.push_back(std::move(t));
    }
    return lines;
}

// Takes the first "key": anywhere in the line and reads the number after it, so {"f":12,"e":"x"}
// gives 12 for "f". The fallback covers an absent key, a non-number and a number out of range.
long long jsonInt(const std::string& json, const std::string& key, long long fallback) {
    const std::string needle = "\"" + key + "\":";
    const size_t at = json.find(needle);
    if (at == std::string::npos) return fallback;
    try {
        return std::stoll(json.substr(at + needle.size()));
    } catch (...) {
        return fallback;
    }
}

// Copies up to the first unescaped quote; a backslash keeps the next character as it is, so \"
// gives " but \n gives n. Without a closing quote the rest of the line is taken.
std::string jsonText(const std::string& json, const std::string& key) {
    const std::string needle = "\"" + key + "\":\"";
    const size_t at = json.find(needle);
    if (at == std::string::npos) return {};
    std::string out;
    for (size_t i = at + needle.size(); i < json.size(); ++i) {
        if (json[i] == '\\' && i + 1 < json.size()) {
            out += json[++i];
        } else if (json[i] == '"') {
            break;
        } else {
            out += json[i];
        }
    }
    return out;
}

std::vector<TraceLine> HeadlessRun::events(const std::string& event) const {
    std::vector<TraceLine> out;
    for (const TraceLine& line : trace) {
        if (line.event == event) out.push_back(line);
    }
    return out;
}

// The pointer is into trace, valid while this HeadlessRun is alive and its trace unchanged.
const TraceLine* HeadlessRun::find(const std::string& event, const std::string& fragment) const {
    for (const TraceLine& line : trace) {
        if (line.event == event && line.json.find(fragment) != std::string::npos) return &line;
    }
    return nullptr;
}

namespace {
// Wraps in single quotes and writes each quote inside as '\'' (close, escaped quote, reopen), so
// it's becomes 'it'\''s'.
std::string shellQuote(const std::string& s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out += c;
    }
    return out + "'";
}
}  // namespace

HeadlessRun runHeadlessProgram(const std::vector<std::string>& args, const std::string& script,
                               const std::vector<std::string>& environment) {
    const std::string dir = makeTempDir("run");
    const std::string tracePath = dir + "/trace.jsonl";
    const std::string errPath = dir + "/stderr.txt";
    // Going through env sets the NAME=value entries for the program alone.
    std::string command = "env";
    for (const std::string& e : environment) command += " " + shellQuote(e);
    command += " " + shellQuote(testpaths::headlessProgram());
    bool ownTrace = false;
    for (const std::string& a : args) {
        command += " " + shellQuote(a);
        ownTrace = ownTrace || a == "--trace";
    }
    if (!script.empty()) {
        writeFile(dir + "/script.txt", script);
        command += " --script " + shellQuote(dir + "/script.txt");
    }
    // When the caller passes its own --trace, nothing writes tracePath, so run.trace comes back
    // empty.
    if (!ownTrace) command += " --trace " + shellQuote(tracePath);
    command += " 2>" + shellQuote(errPath);

    HeadlessRun run;
    const int status = std::system(command.c_str());
    // A program ended by a signal has no exit status and reports -1.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.trace = readTraceFile(tracePath);
    std::ifstream err(errPath);
    std::ostringstream errText;
    errText << err.rdbuf();
    run.stderrText = errText.str();
    std::filesystem::remove_all(dir);
    return run;
}
