// Whole games played headless by the player bot, announcements skipped,
// against the bare frame loop of the title screen as the baseline.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "bench/bench_support.h"
#include "headless/runner.h"
#include "kit/kit.h"
#include "sound/sound.h"

namespace {

// Set by main before the benchmarks run; left empty when the build's asset directory is not there.
std::string gDataDir;

HeadlessOptions baseOptions(std::uint32_t seed) {
    HeadlessOptions o;
    o.dataDir = gDataDir;
    o.seed = seed;
    return o;
}

// Each iteration plays one whole game with the next seed (1, 2, 3, …), so no two games repeat. The
// kAvgIterations counter divides the summed frames by the number of iterations, giving frames per
// game.
void BM_BotGame(benchmark::State& state) {
    announcementsSkipped = true;
    std::uint32_t seed = 1;
    double frames = 0;
    for (auto _ : state) {
        HeadlessOptions o = baseOptions(seed++);
        o.bot = "player";
        o.games = 1;
        o.frames = 1'000'000;  // a stuck game must not hang the benchmark
        // A game that does not end normally, such as one stopped by the frame cap, marks the whole
        // benchmark as failed.
        if (runHeadless(o) != ExitNormal) state.SkipWithError("the game did not end normally");
        frames += static_cast<double>(kit::presentedFrames());
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_BotGame)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The baseline is 3000 title frames with no bot. The counter is a plain constant because every
// iteration runs exactly that many frames.
void BM_BareTitleLoop(benchmark::State& state) {
    constexpr long long kFrames = 3000;
    for (auto _ : state) {
        HeadlessOptions o = baseOptions(1);
        o.frames = kFrames;
        runHeadless(o);
    }
    state.counters["frames"] = static_cast<double>(kFrames);
}
BENCHMARK(BM_BareTitleLoop)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace

int main(int argc, char** argv) {
    std::error_code ec;
    // The error_code overload makes a missing directory return false instead of throwing.
    gDataDir =
        std::filesystem::is_directory(NUMCARD_BENCH_DATA_DIR, ec) ? NUMCARD_BENCH_DATA_DIR : "";
    const auto results = runBenchmarks(argc, argv);
    const auto game = results.find("BM_BotGame");
    const auto bare = results.find("BM_BareTitleLoop");
    // Either result can be absent, for example when a filter on the command line left it out; then
    // there is nothing to compare.
    if (game == results.end() || bare == results.end()) return 1;
    const double gameFrames = game->second.counters.at("frames");
    // For example, a 20 ms game of 4000 frames costs 20,000,000 / 4000 = 5000 ns, or 5 µs per
    // frame.
    const double gameNsPerFrame = game->second.realNsPerIteration / gameFrames;
    const double bareNsPerFrame =
        bare->second.realNsPerIteration / bare->second.counters.at("frames");
    std::printf("\n== whole games played headless by the bot (announcements skipped)\n");
    // Nanoseconds per game turned into games per second: 20 ms per game gives 50.
    std::printf("battles per second:            %10.2f\n", 1e9 / game->second.realNsPerIteration);
    std::printf("frames per battle (with menus):%10.0f\n", gameFrames);
    std::printf("cost of a frame in play:       %10.2f us\n", gameNsPerFrame / 1e3);
    std::printf("cost of a bare title frame:    %10.2f us\n", bareNsPerFrame / 1e3);
    std::printf("play frame / bare frame:       %10.2f x\n", gameNsPerFrame / bareNsPerFrame);
    return 0;
}
