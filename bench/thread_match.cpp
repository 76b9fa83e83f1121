// A match between the same player on different numbers of threads: both sides normal, thinking
// for the same time, one on THREADS_A threads and the other on THREADS_B.
//
//   pinarki_thread_match GAMES TIME_SCALE THREADS_A THREADS_B [SEED [A_TIME_FACTOR]]
//
// Each side thinks for 20000 ms / TIME_SCALE a move (the window's default thinking time, as the
// console's play divides it); side A's time is multiplied by A_TIME_FACTOR (default 1), so that
// one thread on twice the time shows what a perfect second thread could give at most. Games cycle
// through the four pairings of layout and colour: game 1 rectangle with side A white, game 2
// triangle with A white, game 3 rectangle with A black, game 4 triangle with A black, and so on.
// One line per game, `game <i> layout <rect|tri> a <white|black> winner <a|b|none> moves <n>
// a-depth <median finished depth of A's moves> b-depth <of B's>`, then `match: games <n> a <wins> b
// <wins> none <n>`. A game unfinished after 400 half-moves counts as none.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "position.h"
#include "random.h"
#include "thinking.h"

using namespace pinarki;

namespace {

std::int32_t Median(std::vector<std::int32_t> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: %s GAMES TIME_SCALE THREADS_A THREADS_B [SEED [A_TIME_FACTOR]]\n",
                     argv[0]);
        return 2;
    }
    const int games = std::atoi(argv[1]);
    const double scale = std::atof(argv[2]);
    const std::int32_t threads[2] = {std::max(1, std::atoi(argv[3])),
                                     std::max(1, std::atoi(argv[4]))};
    const double factorA = argc > 6 ? std::atof(argv[6]) : 1.0;
    if (games < 1 || scale <= 0 || factorA <= 0) {
        std::fprintf(stderr, "GAMES, TIME_SCALE and A_TIME_FACTOR must be positive\n");
        return 2;
    }
    const std::chrono::microseconds budgets[2] = {
        std::chrono::microseconds(std::llround(20000000.0 * factorA / scale)),
        std::chrono::microseconds(std::llround(20000000.0 / scale))};
    TRandom noise = argc > 5 ? TRandom(std::strtoull(argv[5], nullptr, 10)) : TRandom::FromClock();
    int wins[3] = {0, 0, 0};  // a, b, none
    for (int i = 1; i <= games; ++i) {
        const bool rect = i % 2 == 1;
        const bool aWhite = (i - 1) % 4 < 2;
        TPosition pos;
        pos.LoadStartLayout(rect ? RectangleLayout : TriangleLayout);
        pos.ResetToStart();
        pos.SetTurn(CellWhite);
        std::vector<std::int32_t> depths[2];
        int moves = 0;
        for (; moves < 400 && pos.Winner() == NoWinner; ++moves) {
            const int side = (pos.GetTurn() == CellWhite) == aWhite ? 0 : 1;  // 0: A, 1: B
            TThinkingOptions options;
            options.Budget = budgets[side];
            options.Noise = &noise;
            options.Threads = threads[side];
            const TThinkingResult result = Think(pos, options);
            if (result.Best.Move.IsNull()) break;
            depths[side].push_back(result.Best.Depth);
            pos.MakeMove(result.Best.Move);
            pos.SetTurn(TurnToggle);
        }
        const std::uint8_t winner = pos.Winner();
        const int who = winner == NoWinner ? 2 : (winner == CellWhite) == aWhite ? 0 : 1;
        ++wins[who];
        std::printf("game %d layout %s a %s winner %s moves %d a-depth %d b-depth %d\n", i,
                    rect ? "rect" : "tri", aWhite ? "white" : "black",
                    who == 0   ? "a"
                    : who == 1 ? "b"
                               : "none",
                    moves, Median(depths[0]), Median(depths[1]));
        std::fflush(stdout);
    }
    std::printf("match: games %d a %d b %d none %d\n", games, wins[0], wins[1], wins[2]);
    return 0;
}
