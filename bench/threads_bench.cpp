// The normal search on several threads against one, side by side in one run: the time to a fixed
// depth on the middlegames and the races of the console's bench suite, noise off.
//
//   Search/<position>/<depth>/<threads>   one search of that position to that depth
//
// Each position is searched on 1, 2, 4 and 8 threads in turn (repeated with
// --benchmark_repetitions for medians). At the end a table gives, per position and depth, how
// many times sooner 2, 4 and 8 threads reach the depth than one thread, and the median of those
// over the middlegames and over the races that take 10 ms or more on one thread (the two short
// races end in a fraction of a millisecond, where starting threads is all there is to see; their
// rows show that cost). Times drift on a shared machine; the ratios, measured
// back to back, are what to read. On a machine with fewer cores than threads the figures show
// the cost of oversubscribing, not a speed-up.
#include <benchmark/benchmark.h>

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

using namespace pinarki;

namespace {

// The bench suite's middlegames (rows 3 to 8) at a depth that takes about a second on one
// thread, and its races (rows 9 to 12) at depths 9 and 10.
struct TCase {
    int Row;  // from 1, as the console's bench numbers its rows
    std::int32_t Depth;
};
const TCase Cases[] = {
    {3, 10}, {4, 10}, {5, 9},   {6, 10}, {7, 10},  {8, 10}, {9, 9},
    {9, 10}, {10, 9}, {10, 10}, {11, 9}, {11, 10}, {12, 9}, {12, 10},
};
constexpr int FirstRace = 9;

void SearchThreads(benchmark::State& state) {
    const TCase& c = Cases[state.range(0)];
    const TPosition pos =
        *ParsePosition(BenchPositions()[std::size_t(c.Row - 1)].Position).Position;
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        TRandom noise = TRandom::Off();
        TSearchOptions options;
        options.Noise = &noise;
        options.Threads = std::int32_t(state.range(1));
        const TSearchResult r = Search(pos, c.Depth, options);
        nodes = r.Nodes;
        benchmark::DoNotOptimize(r);
    }
    state.counters["nodes"] = double(nodes);
    state.SetLabel("row " + std::to_string(c.Row) + " depth " + std::to_string(c.Depth));
}

void CaseArgs(benchmark::internal::Benchmark* b) {
    for (int i = 0; i < int(std::size(Cases)); ++i)
        for (int threads : {1, 2, 4, 8}) b->Args({i, threads});
}

BENCHMARK(SearchThreads)->Apply(CaseArgs)->Unit(benchmark::kMillisecond)->UseRealTime();

// Collects each case's median (or only) real time per thread count and prints the ratios.
class TRatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!bench::Representative(run)) continue;
            // SearchThreads/<case>/<threads>
            const std::vector<int> args = bench::RunArgs(run);
            times_[args.at(0)][args.at(1)] = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-22s %10s %10s %10s %10s\n", "row/depth", "1 thread ms", "2x", "4x", "8x");
        std::map<int, std::vector<double>> mid, race;
        for (const auto& [c, t] : times_) {
            const auto at = [&](int n) {
                const auto it = t.find(n);
                return it == t.end() ? 0.0 : it->second;
            };
            const auto ratio = [&](int n) { return at(n) > 0 ? at(1) / at(n) : 0.0; };
            std::printf("row %2d depth %2d        %10.1f %10.2f %10.2f %10.2f\n", Cases[c].Row,
                        Cases[c].Depth, at(1), ratio(2), ratio(4), ratio(8));
            if (at(1) < 10) continue;
            for (int n : {2, 4, 8}) (Cases[c].Row >= FirstRace ? race : mid)[n].push_back(ratio(n));
        }
        using bench::Median;
        std::printf("median middlegames              %10.2f %10.2f %10.2f\n", Median(mid[2]),
                    Median(mid[4]), Median(mid[8]));
        std::printf("median races                    %10.2f %10.2f %10.2f\n", Median(race[2]),
                    Median(race[4]), Median(race[8]));
    }

  private:
    std::map<int, std::map<int, double>> times_;
};

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithReporter<TRatioReporter>(argc, argv);
}
