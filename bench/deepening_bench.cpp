// The thinking-time driver's deepening, side by side in one run: each depth going on from the last
// (only the contact search's deepest iteration runs, on the table the last depth left) against
// each depth searched whole (every iteration again, on a fresh table), as the driver did before.
//
//   Deepen/<case>/<continued>/<threads>   depths 1 to the case's depth of one position
//
// The driver runs with a budget far beyond the work and stops at the case's depth, noise off, on
// the bench suite's middlegames at the depths that take about a second for one whole search on
// one thread. At the end a table gives, per position and thread count, how many times sooner the
// driver finishes the depth when each depth goes on from the last, and the median over the
// positions. Times drift on a shared machine; the ratios, measured back to back, are what to read.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench.h"
#include "notation.h"
#include "position.h"
#include "random.h"
#include "ratio_report.h"
#include "search.h"
#include "thinking.h"

using namespace pinarki;

namespace {

struct TCase {
    int Row;  // from 1, as the console's bench numbers its rows
    std::int32_t Depth;
};
const TCase Cases[] = {{3, 10}, {4, 10}, {5, 9}, {6, 10}, {7, 10}, {8, 10}};

void Deepen(benchmark::State& state) {
    const TCase& c = Cases[state.range(0)];
    const bool continued = state.range(1) != 0;
    const TPosition pos =
        *ParsePosition(BenchPositions()[std::size_t(c.Row - 1)].Position).Position;
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        TRandom noise = TRandom::Off();
        TThinkingOptions options;
        options.Budget = std::chrono::hours(1);
        options.Noise = &noise;
        options.MaxDepth = c.Depth;
        options.Threads = std::int32_t(state.range(2));
        if (!continued)
            options.SearchDepth = [](const TPosition& p, std::int32_t depth,
                                     const TSearchOptions& search) {
                TSearchOptions whole = search;
                whole.Continued = nullptr;
                return Search(p, depth, whole);
            };
        const TThinkingResult r = Think(pos, options);
        if (r.Best.Depth != c.Depth) state.SkipWithError("the driver stopped short of the depth");
        nodes = r.Best.Nodes;
        benchmark::DoNotOptimize(r);
    }
    state.counters["nodes"] = double(nodes);
    state.SetLabel("row " + std::to_string(c.Row) + " depth " + std::to_string(c.Depth));
}

void CaseArgs(benchmark::internal::Benchmark* b) {
    for (int i = 0; i < int(std::size(Cases)); ++i)
        for (int threads : {1, 2})
            for (int continued : {0, 1}) b->Args({i, continued, threads});
}

BENCHMARK(Deepen)->Apply(CaseArgs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Collects each case's median (or only) real time and prints the ratios.
class TRatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!bench::Representative(run)) continue;
            // Deepen/<case>/<continued>/<threads>
            const std::vector<int> args = bench::RunArgs(run);
            times_[args.at(2)][args.at(0)][args.at(1)] = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-26s %14s %14s %8s\n", "row/depth/threads", "whole ms", "continued ms",
                    "ratio");
        for (const auto& [threads, cases] : times_) {
            std::vector<double> ratios;
            for (const auto& [c, t] : cases) {
                if (t.size() < 2 || t.at(1) <= 0) continue;
                const double ratio = t.at(0) / t.at(1);
                ratios.push_back(ratio);
                std::printf("row %2d depth %2d threads %d %14.1f %14.1f %8.2f\n", Cases[c].Row,
                            Cases[c].Depth, threads, t.at(0), t.at(1), ratio);
            }
            std::printf("median, %d thread%s %36.2f\n", threads, threads == 1 ? " " : "s",
                        bench::Median(ratios));
        }
    }

  private:
    std::map<int, std::map<int, std::map<int, double>>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithReporter<TRatioReporter>(argc, argv);
}
