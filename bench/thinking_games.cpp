// Whole games with both sides thinking for a time, move by move: how long each move took, how
// far past the budget, and how deep it got in which phase.
//
//   pinarki_thinking_games GAMES BUDGET_MS [SEED]
//
// One line per half-move: `game <i> layout <rect|tri> move <n> phase <opening|middlegame|race>
// depth <d> end <why> us <microseconds> over-us <past the budget>`; games alternate the layouts
// and end at a win or after 400 half-moves. The opening is a game's first 20 half-moves while the
// contact search runs; the race is every move the race search answers.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "position.h"
#include "random.h"
#include "thinking.h"

using namespace pinarki;

namespace {

const char* EndName(TThinkingEnd end) {
    switch (end) {
        case TThinkingEnd::NoMove: return "no-move";
        case TThinkingEnd::SingleMove: return "single-move";
        case TThinkingEnd::ProvenWin: return "proven-win";
        case TThinkingEnd::Prediction: return "prediction";
        case TThinkingEnd::Budget: return "budget";
        case TThinkingEnd::MoveNow: return "move-now";
        case TThinkingEnd::DepthLimit: return "depth-limit";
        case TThinkingEnd::Stopped: return "stopped";
    }
    return "?";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s GAMES BUDGET_MS [SEED]\n", argv[0]);
        return 2;
    }
    const int games = std::atoi(argv[1]);
    const auto budget = std::chrono::milliseconds(std::atoll(argv[2]));
    TRandom noise = argc > 3 ? TRandom(std::strtoull(argv[3], nullptr, 10)) : TRandom::FromClock();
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
            const auto start = std::chrono::steady_clock::now();
            const TThinkingResult result = Think(pos, options);
            const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                                std::chrono::steady_clock::now() - start)
                                .count();
            const bool race = result.Best.Kind == TSearchKind::Race;
            std::printf("game %d layout %s move %d phase %s depth %d end %s us %lld over-us %lld\n",
                        i, rect ? "rect" : "tri", n,
                        race ? "race" : n <= 20 ? "opening" : "middlegame", result.Best.Depth,
                        EndName(result.End), static_cast<long long>(us),
                        static_cast<long long>(
                            us - std::chrono::duration_cast<std::chrono::microseconds>(budget)
                                     .count()));
            std::fflush(stdout);
            if (result.Best.Move.IsNull()) break;
            pos.MakeMove(result.Best.Move);
            pos.SetTurn(TurnToggle);
        }
    }
    return 0;
}
