// What the Google Benchmark programs that end with a table of ratios share: which run stands for
// a case, the case's arguments read back from the run's name, the median of the ratios, and a
// main that runs the benchmarks under the program's own reporter.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace pinarki::bench {

// The run that stands for its case: the median of --benchmark_repetitions, or the only run.
inline bool Representative(const benchmark::BenchmarkReporter::Run& run) {
    using TRun = benchmark::BenchmarkReporter::Run;
    return (run.run_type == TRun::RT_Iteration && run.repetitions <= 1) ||
           (run.run_type == TRun::RT_Aggregate && run.aggregate_name == "median");
}

// The arguments of a run, "Name/1/0/2/real_time" -> {1, 0, 2}.
inline std::vector<int> RunArgs(const benchmark::BenchmarkReporter::Run& run) {
    const std::string& text = run.run_name.args;  // "1/0/2"
    std::vector<int> args;
    for (std::size_t at = 0; !text.empty();) {
        args.push_back(std::stoi(text.substr(at)));
        at = text.find('/', at);
        if (at == std::string::npos) break;
        ++at;
    }
    return args;
}

inline double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The usual benchmark main, with the program's reporter printing its table at the end.
template <class TReporter>
int RunWithReporter(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    TReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

}  // namespace pinarki::bench
