#include "headless/runner.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/game.h"
#include "core/asset_ids.h"
#include "core/data_dir.h"
#include "core/game_globals.h"
#include "core/trace.h"
#include "headless/bots.h"
#include "headless/invariants.h"
#include "headless/script.h"
#include "kit/headless/headless.h"
#include "kit/platform/platform.h"
#include "net/net_session.h"

namespace {

std::unique_ptr<std::ofstream> gTraceFile;
std::ostream* gTraceOut = nullptr;

// SIGINT and SIGTERM end a run as a closed window does. The handler only
// raises a flag; the run notices it at its next present or bot step.
void closeIfStopRequested() {
    if (platform::stopRequested()) kit::headless::requestClose();
}

// Watches for stop requests during one run and puts the old handling back after it.
struct StopSignals {
    StopSignals() { platform::watchStopRequests(); }
    ~StopSignals() { platform::unwatchStopRequests(); }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;
};

// A trace that could not be written (a full disc, /dev/full) would pass for a
// short run; the run ends as failed instead.
bool traceWritable() {
    if (gTraceOut == nullptr) return true;
    gTraceOut->flush();
    if (*gTraceOut) return true;
    std::fprintf(stderr, "numcard-headless: cannot write the trace\n");
    return false;
}

int finish(int code) {
    traceEvent("end", {{"code", code}});
    return traceWritable() ? code : ExitFailure;
}

bool openTrace(const std::string& path, std::string& error) {
    if (path.empty()) return true;
    if (path == "-") {
        gTraceOut = &std::cout;
    } else {
        gTraceFile = std::make_unique<std::ofstream>(path, std::ios::binary | std::ios::trunc);
        if (!*gTraceFile) {
            error = "cannot write trace '" + path + "'";
            return false;
        }
        gTraceOut = gTraceFile.get();
    }
    setTraceSink([](const std::string& line) { *gTraceOut << line << '\n'; });
    return true;
}

// A digest of what one frame drew: every recorded draw with the path of its
// picture rather than its handle, so that a change of load order alone does
// not count as a change on screen. The golden runs compare these lines.
std::uint64_t frameDigest() {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a
    auto mix = [&h](const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    auto mixInt = [&mix](long long v) { mix(&v, sizeof v); };
    for (const kit::headless::DrawCall& c : kit::headless::frameDraws()) {
        mixInt(static_cast<int>(c.kind));
        const std::string path = kit::headless::handlePath(c.handle);
        mix(path.data(), path.size());
        for (long long v : {c.x, c.y, c.x2, c.y2}) mixInt(v);
        mixInt(static_cast<long long>(c.scale * 1000.0));
        mixInt(c.transparent);
        mix(c.text.data(), c.text.size());
        mixInt(static_cast<long long>(c.colour));
        mixInt(c.fontSize);
        mixInt(c.brightness);
    }
    return h;
}

int usage(const std::string& reason) {
    std::fprintf(stderr, "numcard-headless: %s\n", reason.c_str());
    return ExitUsage;
}

}  // namespace

int runHeadless(const HeadlessOptions& o) {
    namespace fs = std::filesystem;
    std::string error;
    std::vector<kit::headless::InputEvent> script;
    if (!o.scriptPath.empty() && !loadScriptFile(o.scriptPath, script, error)) return usage(error);

    DataDirectorySearch data;
    if (!o.dataDir.empty()) {
        std::error_code ec;
        if (!fs::is_directory(o.dataDir, ec))
            return usage("no such data directory '" + o.dataDir + "'");
        data.dir = o.dataDir;
    } else {
        data = findDataDirectory();
    }
    if (!openTrace(o.tracePath, error)) return usage(error);
    std::unique_ptr<std::ofstream> digestFile;
    if (!o.drawDigestPath.empty()) {
        digestFile =
            std::make_unique<std::ofstream>(o.drawDigestPath, std::ios::binary | std::ios::trunc);
        if (!*digestFile) return usage("cannot write draw digest '" + o.drawDigestPath + "'");
    }
    const StopSignals stopSignals;
    kit::headless::resetAll();
    kit::seedRandom(o.seed);
    netSession.port = o.port;
    settingsFile = o.settingsPath;
    kit::headless::setScript(std::move(script));
    kit::headless::setFrameLimit(o.frames);
    kit::headless::setEventHook([](const char* event, int value, const std::string& text) {
        if (std::string(event) == "message")
            traceEvent("message", {{"text", text}});
        else if (std::string(event) == "typed")
            traceEvent("typed", {{"text", text},
                                 {"end", kit::entryEndName(static_cast<kit::EntryEnd>(value))}});
        else
            traceEvent(event, {{"value", value}});
    });
    // As the game does: the player is told, and without data the run does not start.
    for (const std::string& notice : data.notices) kit::messageBox(notice.c_str(), "numcard");
    if (!enterDataDirectory(data.dir)) {
        std::fprintf(stderr, "numcard-headless: no data directory to enter ('%s')\n",
                     data.dir.c_str());
        return finish(ExitFailure);
    }

    auto game = std::make_unique<GameContext>();
    GameContext& g = *game;
    // After every present: a stop signal, the trace and frame digest written out, the
    // count of finished battles and the invariants.
    int finishedGames = 0;
    std::int32_t lastOutcome = OutcomeRunning;
    std::uint64_t lastDigest = 0;
    kit::headless::setPresentHook(
        [&g, &o, &finishedGames, &lastOutcome, &digestFile, &lastDigest]() {
            closeIfStopRequested();
            // Each frame's lines reach the file at once, for whoever follows the run.
            if (!traceWritable()) {
                std::fflush(nullptr);
                std::_Exit(ExitFailure);
            }
            if (digestFile) {
                const std::uint64_t d = frameDigest();
                if (d != lastDigest)
                    *digestFile << kit::presentedFrames() - 1 << ' ' << std::hex << d << std::dec
                                << '\n';
                lastDigest = d;
            }
            if (g.frontEnd.battleOutcome != lastOutcome) {
                lastOutcome = g.frontEnd.battleOutcome;
                if (lastOutcome != OutcomeRunning && ++finishedGames == o.games)
                    kit::headless::requestClose();
            }
            if (o.check) {
                const std::string breach = findInvariantBreach(g);
                if (breach.empty()) return;
                traceEvent("breach", {{"what", breach}});
                std::fprintf(stderr,
                             "numcard-headless: invariant breached in frame %lld (seed %u): %s\n",
                             kit::presentedFrames(), kit::randomSeed(), breach.c_str());
                finish(ExitBreach);
                std::fflush(nullptr);
                std::_Exit(ExitBreach);
            }
        });
    if (o.bot == "random") {
        botRandomInit(o.seed);
        kit::headless::setFrameHook([]() {
            closeIfStopRequested();
            botRandomStep();
        });
    } else if (o.bot == "player") {
        botPlayerInit(o);
        kit::headless::setFrameHook([&g]() {
            closeIfStopRequested();
            botPlayerStep(g);
        });
    }

    int code = ExitNormal;
    try {
        code = runGame(g) == 0 ? ExitNormal : ExitFailure;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "numcard-headless: %s (seed %u)\n", e.what(), kit::randomSeed());
        code = ExitFailure;
    }
    return finish(code);
}
