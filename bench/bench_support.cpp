/*
 * Wraps Google Benchmark so a program gets its figures back as data. runBenchmarks passes the
 * command line to the library, runs the selected benchmarks through a console reporter that also
 * copies each run's time and counters into a map, then shuts the library down and returns the map.
 */
#include "bench/bench_support.h"

#include <benchmark/benchmark.h>

namespace {

// Prints as usual and remembers the per-iteration times.
struct CollectingReporter : benchmark::ConsoleReporter {
    // Must point at a live map before any run is reported, since ReportRuns writes through it
    // without a check.
    std::map<std::string, BenchResult>* results = nullptr;
    void ReportRuns(const std::vector<Run>& runs) override {
        // Errored runs leave no entry; runs whose names agree up to the first '/' overwrite one
        // another, so the last one reported wins.
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            BenchResult r;
            // The adjusted real time is in run.time_unit; the factor turns it into nanoseconds,
            // e.g. 2.5 in microseconds becomes 2500, and nanoseconds fall through to 1.
            r.realNsPerIteration =
                run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMillisecond   ? 1e6
                                             : run.time_unit == benchmark::kMicrosecond ? 1e3
                                             : run.time_unit == benchmark::kSecond      ? 1e9
                                                                                        : 1.0);
            for (const auto& [name, counter] : run.counters) r.counters[name] = counter.value;
            // "BM_Name/min_time:3.000" is filed as "BM_Name".
            const std::string name = run.benchmark_name();
            (*results)[name.substr(0, name.find('/'))] = r;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

std::map<std::string, BenchResult> runBenchmarks(int argc, char** argv) {
    std::map<std::string, BenchResult> results;
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    reporter.results = &results;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return results;
}
