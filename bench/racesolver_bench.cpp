// The race solver on races from played games: separated endings it solves exactly (the time to
// the least number of moves, and the positions it visits), and a long race where contact is not
// yet over, on the default budget (the time it takes to give up with the beam's answer).
//
//   Solve/<case>   one solve of the case, the table kept from the last (as in a game)
//
// Counters: moves (the answer), exact (1 or 0), nodes (positions visited per solve).
#include <benchmark/benchmark.h>

#include "notation.h"
#include "position.h"
#include "racesolver.h"

using namespace pinarki;

namespace {

struct TCase {
    const char* Name;
    const char* Position;
};
const TCase Cases[] = {
    {"TriangleNine",
     "....wwww/....w.ww/...w..../...w..../......../bb...w../.bbbb.../bbbb.... w tri"},
    {"RectangleNine",
     ".....www/....ww.w/...w..w./.......w/b.....w./.bbb...w/bbbb..w./bbbb.... w rect"},
    {"RectangleTen",
     "......ww/....w.ww/...w..ww/.b.....w/b.....w./..bb...w/bbbb..w./bbbb.... w rect"},
    {"TriangleLongUnseparated",
     "......../.wwb.w.w/wbw.b.../..bb..../...b.ww./...wwbb./..bb..../........ b tri"},
};

void Solve(benchmark::State& state) {
    const TCase& c = Cases[state.range(0)];
    const TPosition pos = *ParsePosition(c.Position).Position;
    state.SetLabel(c.Name);
    TRaceSolution s;
    for (auto _ : state) {
        s = SolveRace(pos, pos.GetTurn(), {});
        benchmark::DoNotOptimize(s);
    }
    state.counters["moves"] = s.Moves;
    state.counters["exact"] = s.Exact ? 1 : 0;
    state.counters["nodes"] = double(s.Nodes);
}

}  // namespace

BENCHMARK(Solve)->DenseRange(0, std::size(Cases) - 1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
