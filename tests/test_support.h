// Small helpers shared by the tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Seeds the game's generator and names the seed in every failure of the scope.
#define NUMCARD_SEED(seed)   \
    ::kit::seedRandom(seed); \
    SCOPED_TRACE("random seed " + std::to_string(seed))

namespace kit {
void seedRandom(std::uint32_t seed);
}

// A fresh, empty directory under the system temp folder, removed when the test
// program ends.
std::string makeTempDir(const std::string& tag);

// A text's width in the game's font, which is monospaced: half-width
// characters take half the size.
int textWidth(const std::string& text, int size);
// Writes text to a file, creating its folders.
void writeFile(const std::string& path, const std::string& text);

// A real PNG of that size, all black: both kits decode a picture before
// taking it.
std::string pngStub(int width, int height);
// Writes every file of the asset list into dir: pictures as PNG stubs of their
// listed size (strips as their whole grid), sounds and the font as small files.
void writeStubAssetKit(const std::string& dir);
// One stub asset kit for the whole test program, written on first use and removed at
// its end. Nothing may write into it.
const std::string& stubAssetKitDir();

// ---- end-to-end runs of numcard-headless ----------------------------------------

struct TraceLine {
    long long frame = -1;
    std::string event;
    std::string json;  // the whole line
};

struct HeadlessRun {
    int exitCode = -1;
    std::vector<TraceLine> trace;
    std::string stderrText;
    // Lines of one event, in order.
    std::vector<TraceLine> events(const std::string& event) const;
    // The first line of an event whose json contains fragment (e.g. "\"to\":2"); null if none.
    const TraceLine* find(const std::string& event, const std::string& fragment = "") const;
};

// The lines of a trace file.
std::vector<TraceLine> readTraceFile(const std::string& path);

// Runs the headless program (path from NUMCARD_HEADLESS) with these arguments
// and a trace file; a script text, when given, is written to a file and passed
// with --script. environment adds NAME=value settings to the program's
// environment; args holding their own --trace keep it (run.trace stays empty).
HeadlessRun runHeadlessProgram(const std::vector<std::string>& args, const std::string& script = "",
                               const std::vector<std::string>& environment = {});

// The integer value of "key":N in a JSON line (the first occurrence); fallback if absent.
long long jsonInt(const std::string& json, const std::string& key, long long fallback = -999999);
// The string value of "key":"..." (no unescaping beyond \"); empty if absent.
std::string jsonText(const std::string& json, const std::string& key);
