// Runs the registered benchmarks and keeps their results, so that each
// program can print its figures as ratios against its own baseline.
#pragma once

#include <map>
#include <string>

struct BenchResult {
    double realNsPerIteration = 0;
    std::map<std::string, double> counters;
};

// Runs every registered benchmark (honouring --benchmark_* flags) and returns
// the results by name.
std::map<std::string, BenchResult> runBenchmarks(int argc, char** argv);
