// The engine against the literal algorithms, side by side in one run.
//
//   perft      leaves per second: the program's Perft (the last ply counted in bulk), the
//              program's move lists walked at every node, and the literal reach-tree generator;
//   search     nodes per second (every call of either search routine): the program's search and
//              the literal search with a scratch position per node, noise off; the program's
//              search with the noise on and with a pump installed that does nothing.
//
// At the end a table gives each program figure as a multiple of the literal one measured on the
// same position and depth. Times drift on a shared machine; the ratios, measured back to back,
// are what to read.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "convert.h"
#include "literal.h"
#include "movegen.h"
#include "notation.h"
#include "position.h"
#include "random.h"
#include "ratio_report.h"
#include "search.h"

using namespace pinarki;

namespace {

struct TBenchPosition {
    const char* Name;
    const char* Text;
};

const TBenchPosition Positions[] = {
    {"rect-start",
     "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect"},
    {"tri-start", "....bbbb/.....bbb/......bb/.......b/w......./ww....../www...../wwww.... w tri"},
    {"rect-mid-a",
     "...bb.b./...bb.b./...bb.b./.....b../..ww.b../wwww.ww./...wwb../.w.w.... w rect"},
    {"rect-mid-b",
     "...b..b./....b.w./...b.bw./...bbbw./..bw.b../..ww.ww./..bww.../.w.w.b.. w rect"},
    {"tri-mid", "...b.bb./.....b.b/.....b../w.....b./w...bw../.w...w.b/w.w.w.../.wb.w... w tri"},
};

TPosition Load(int index) {
    return *ParsePosition(Positions[index].Text).Position;
}

// Perft walking the program's ordered move lists down to the last ply (no bulk counting).
std::uint64_t ListPerft(TPosition& pos, int depth) {
    TMoveList list;
    pos.GenerateMoves(list);
    if (depth == 1) return std::uint64_t(list.size());
    std::uint64_t n = 0;
    pos.SetTurn(TurnToggle);
    for (TMove m : list) {
        pos.MakeMove(m);
        n += ListPerft(pos, depth - 1);
        pos.MovePiece(m.To, m.From);
    }
    pos.SetTurn(TurnToggle);
    return n;
}

void PerftBulk(benchmark::State& state) {
    const TPosition pos = Load(int(state.range(0)));
    std::uint64_t leaves = 0;
    for (auto _ : state) benchmark::DoNotOptimize(leaves = Perft(pos, int(state.range(1))));
    state.counters["leaves"] = double(leaves);
    state.counters["rate"] =
        benchmark::Counter(double(leaves), benchmark::Counter::kIsIterationInvariantRate);
}

void PerftLists(benchmark::State& state) {
    TPosition pos = Load(int(state.range(0)));
    std::uint64_t leaves = 0;
    for (auto _ : state) benchmark::DoNotOptimize(leaves = ListPerft(pos, int(state.range(1))));
    state.counters["leaves"] = double(leaves);
    state.counters["rate"] =
        benchmark::Counter(double(leaves), benchmark::Counter::kIsIterationInvariantRate);
}

void PerftLiteral(benchmark::State& state) {
    const auto pos = oracle::ToLiteral(Load(int(state.range(0))));
    std::uint64_t leaves = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(leaves = oracle::LiteralPerft(*pos, int(state.range(1))));
    state.counters["leaves"] = double(leaves);
    state.counters["rate"] =
        benchmark::Counter(double(leaves), benchmark::Counter::kIsIterationInvariantRate);
}

void NothingToDo(void*) {}

template <int Mode>  // 0 noise off, 1 noise on, 2 pump installed (every call), 3 pump every 1024
void SearchFast(benchmark::State& state) {
    const TPosition pos = Load(int(state.range(0)));
    std::uint64_t nodes = 0;
    TRandom noise(12345);
    for (auto _ : state) {
        TSearchOptions options;
        if (Mode == 1) options.Noise = &noise;
        if (Mode == 2) options.Pump = TPump(&NothingToDo, nullptr, 1);
        if (Mode == 3) options.Pump = TPump(&NothingToDo, nullptr, 1024);
        const TSearchResult r = Search(pos, std::int32_t(state.range(1)), options);
        nodes = r.Nodes;
        benchmark::DoNotOptimize(r);
    }
    state.counters["nodes"] = double(nodes);
    state.counters["rate"] =
        benchmark::Counter(double(nodes), benchmark::Counter::kIsIterationInvariantRate);
}

void SearchLiteral(benchmark::State& state) {
    const auto pos = oracle::ToLiteral(Load(int(state.range(0))));
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        const oracle::TLiteralSearch r = pos->Search(std::int32_t(state.range(1)));
        nodes = r.Nodes;
        benchmark::DoNotOptimize(r);
    }
    state.counters["nodes"] = double(nodes);
    state.counters["rate"] =
        benchmark::Counter(double(nodes), benchmark::Counter::kIsIterationInvariantRate);
}

// Depths: perft 4 and 5 everywhere; the literal search is slow, so depth 5 only from the starts.
void PerftArgs(benchmark::internal::Benchmark* b) {
    for (int p = 0; p < 5; ++p)
        for (int d : {4, 5}) b->Args({p, d});
}
void SearchArgs(benchmark::internal::Benchmark* b) {
    for (int p = 0; p < 5; ++p) {
        b->Args({p, 4});
        if (p < 2) b->Args({p, 5});
    }
}

BENCHMARK(PerftBulk)->Apply(PerftArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(PerftLists)->Apply(PerftArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(PerftLiteral)->Apply(PerftArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchFast<0>)->Name("SearchFast")->Apply(SearchArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchFast<1>)->Name("SearchFastNoise")->Apply(SearchArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchFast<2>)->Name("SearchFastPump1")->Apply(SearchArgs)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchFast<3>)
    ->Name("SearchFastPump1024")
    ->Apply(SearchArgs)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SearchLiteral)->Apply(SearchArgs)->Unit(benchmark::kMillisecond);

// Collects each run's rate and prints the ratios after the usual console table.
class TRatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto it = run.counters.find("rate");
            if (it == run.counters.end() || run.run_type != Run::RT_Iteration) continue;
            const std::string name = run.benchmark_name();
            const auto slash = name.find('/');
            rates_[name.substr(slash)][name.substr(0, slash)] = it->second.value;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-28s %10s %10s %10s | %10s %10s %10s %10s\n", "position/depth", "bulk/lit",
                    "lists/lit", "", "fast/lit", "noise/off", "pump1/off", "pump1k/off");
        for (const auto& [args, r] : rates_) {
            auto get = [&](const char* k) {
                const auto it = r.find(k);
                return it == r.end() ? 0.0 : it->second;
            };
            auto ratio = [](double a, double b) { return b > 0 ? a / b : 0.0; };
            const int p = std::stoi(args.substr(1));
            std::printf("%-14s%-14s %10.1f %10.1f %10s | %10.1f %10.2f %10.2f %10.2f\n",
                        Positions[p].Name, args.substr(args.find('/', 1)).c_str(),
                        ratio(get("PerftBulk"), get("PerftLiteral")),
                        ratio(get("PerftLists"), get("PerftLiteral")), "",
                        ratio(get("SearchFast"), get("SearchLiteral")),
                        ratio(get("SearchFastNoise"), get("SearchFast")),
                        ratio(get("SearchFastPump1"), get("SearchFast")),
                        ratio(get("SearchFastPump1024"), get("SearchFast")));
        }
    }

  private:
    std::map<std::string, std::map<std::string, double>> rates_;
};

}  // namespace

int main(int argc, char** argv) {
    return bench::RunWithReporter<TRatioReporter>(argc, argv);
}
