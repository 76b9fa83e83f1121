// Whole games with both sides thinking for a time, move by move: how long each move took, how
// far past the budget, and how deep it got in which phase.
//
//   pinarki_thinking_games GAMES BUDGET_MS [SEED [THREADS]]
//
// One line per half-move: `game <i> layout <rect|tri> move <n> phase <opening|middlegame|race>
// depth <d> end <why> us <microseconds> over-us <past the budget>`; games alternate the layouts
// and end at a win or after 400 half-moves. `gap-us` is the longest time between two calls of
// the search's pump during the move (read every 256 calls), which bounds how late a stop can be
// seen. The opening is a game's first 20 half-moves while the
// contact search runs; the race is every move the race search answers.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "position.h"
#include "random.h"
#include "thinking.h"

using namespace pinarki;

namespace {

// The longest time between two readings of the pump.
struct TGapWatch {
    std::chrono::steady_clock::time_point Last{};
    std::chrono::steady_clock::duration Longest{};
    static void Tick(void* self) {
        TGapWatch& w = *static_cast<TGapWatch*>(self);
        const auto now = std::chrono::steady_clock::now();
        if (w.Last != std::chrono::steady_clock::time_point{})
            w.Longest = std::max(w.Longest, now - w.Last);
        w.Last = now;
    }
};

const char* EndName(TThinkingEnd end) {
    switch (end) {
        case TThinkingEnd::NoMove:
            return "no-move";
        case TThinkingEnd::SingleMove:
            return "single-move";
        case TThinkingEnd::ProvenWin:
            return "proven-win";
        case TThinkingEnd::Prediction:
            return "prediction";
        case TThinkingEnd::Budget:
            return "budget";
        case TThinkingEnd::MoveNow:
            return "move-now";
        case TThinkingEnd::DepthLimit:
            return "depth-limit";
        case TThinkingEnd::Stopped:
            return "stopped";
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s GAMES BUDGET_MS [SEED [THREADS]]\n", argv[0]);
        return 2;
    }
    const int games = std::atoi(argv[1]);
    const auto budget = std::chrono::milliseconds(std::atoll(argv[2]));
    TRandom noise = argc > 3 ? TRandom(std::strtoull(argv[3], nullptr, 10)) : TRandom::FromClock();
    const int threads = argc > 4 ? std::atoi(argv[4]) : 1;
    if (threads < 1) {
        std::fprintf(stderr, "threads: expected at least 1\n");
        return 2;
    }
    for (int i = 1; i <= games; ++i) {
        const bool rect = i % 2 == 1;
        TPosition pos;
        pos.LoadStartLayout(rect ? RectangleLayout : TriangleLayout);
        pos.ResetToStart();
        pos.SetTurn(CellWhite);
        for (int n = 1; n <= 400 && pos.Winner() == NoWinner; ++n) {
            TThinkingOptions options;
            options.Budget = budget;
            options.Noise = &noise;
            options.Threads = threads;
            TGapWatch gap;
            options.Pump = TPump(&TGapWatch::Tick, &gap, 256);
            const auto start = std::chrono::steady_clock::now();
            const TThinkingResult result = Think(pos, options);
            const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
            const bool race = result.Best.Kind == TSearchKind::Race;
            std::printf(
                "game %d layout %s move %d phase %s depth %d end %s us %lld over-us %lld gap-us "
                "%lld\n",
                i, rect ? "rect" : "tri", n,
                race      ? "race"
                : n <= 20 ? "opening"
                          : "middlegame",
                result.Best.Depth, EndName(result.End), static_cast<long long>(us),
                static_cast<long long>(
                    us - std::chrono::duration_cast<std::chrono::microseconds>(budget).count()),
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::microseconds>(gap.Longest).count()));
            std::fflush(stdout);
            if (result.Best.Move.IsNull()) break;
            pos.MakeMove(result.Best.Move);
            pos.SetTurn(TurnToggle);
        }
    }
    return 0;
}
