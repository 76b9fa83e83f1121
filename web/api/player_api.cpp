// The engine's interface to the page, its computer player: a search at a fixed depth, or thinking
// for a time, on a position string. The worker loads these with the game part (game_api.cpp); the
// page's own thread never does, so that it never makes the search tables.
//
// The computer's progress and each finished depth's move reach the page through two functions
// the page installs on the module (onProgress, onDepth): a think runs to its end in one call, and
// the page ends a think early by ending the worker that runs it.
#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "answers.h"
#include "notation.h"
#include "random.h"
#include "search.h"
#include "searchline.h"
#include "thinking.h"

using namespace pinarki;
using web::Answer;
using web::Problem;
using web::ReadPosition;

namespace {

TRandom noise = TRandom(1);
// The move the last search or think chose, for the worker to take as it is.
TMove bestMove = NullMove;

// The console's search line: bestmove, score, search, depth, nodes and ms.
std::string SearchLine(const TSearchResult& result, std::int64_t ms) {
    return SearchLineHead(result) + " ms " + std::to_string(ms);
}

std::int64_t MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

}  // namespace

// The page's handlers: the share of the work done, and each finished depth of a think.
EM_JS(void, pk_report_progress, (int done, int total), {
    if (Module["onProgress"]) Module["onProgress"](done, total);
});
EM_JS(void, pk_report_depth, (int depth, const char* move), {
    if (Module["onDepth"]) Module["onDepth"](depth, UTF8ToString(move));
});

extern "C" {

// --- The computer player -------------------------------------------------------------------------

// Seeds the evaluations' random term (the page draws the seed once, as the window takes the
// clock).
EMSCRIPTEN_KEEPALIVE void pk_seed(std::uint32_t high, std::uint32_t low) {
    noise.Seed(std::uint64_t(high) << 32 | low);
}

// The normal search of `text` at `depth` on one thread, as the console's search line. With
// `withNoise` the random term is drawn from the seeded source, else it is off.
EMSCRIPTEN_KEEPALIVE const char* pk_search(const char* text, int depth, int homeRule,
                                           int withNoise) {
    bestMove = NullMove;
    const std::optional<TPosition> position = ReadPosition(text, homeRule != 0);
    if (!position) return Answer("error: " + Problem());
    TRandom off = TRandom::Off();
    TSearchOptions options;
    options.Noise = withNoise != 0 ? &noise : &off;
    options.Progress = [](std::int32_t done, std::int32_t total) {
        pk_report_progress(done, total);
    };
    const auto start = std::chrono::steady_clock::now();
    const TSearchResult result = Search(*position, depth, options);
    bestMove = result.Move;
    return Answer(SearchLine(result, MsSince(start)));
}

// Thinks on `text` for `ms` milliseconds with the random term on, deepening depth after depth;
// each finished depth's move goes to the page (onDepth) and the share of the time used too
// (onProgress). Answers the search line of the deepest finished depth.
EMSCRIPTEN_KEEPALIVE const char* pk_think(const char* text, int homeRule, int ms) {
    bestMove = NullMove;
    const std::optional<TPosition> position = ReadPosition(text, homeRule != 0);
    if (!position) return Answer("error: " + Problem());
    TThinkingOptions options;
    options.Budget = std::chrono::milliseconds(ms);
    options.Noise = &noise;
    options.Progress = [](std::int32_t elapsed, std::int32_t budget) {
        pk_report_progress(elapsed, budget);
    };
    options.SearchDepth = [](const TPosition& at, std::int32_t depth,
                             const TSearchOptions& search) {
        const TSearchResult result = Search(at, depth, search);
        if (!result.Stopped && !result.Move.IsNull())
            pk_report_depth(result.Depth, FormatMove(result.Move).c_str());
        return result;
    };
    const auto start = std::chrono::steady_clock::now();
    const TThinkingResult result = Think(*position, options);
    bestMove = result.Best.Move;
    return Answer(SearchLine(result.Best, MsSince(start)));
}

// The move the last pk_search or pk_think chose ("a1-a1" when none), as a move, not read back
// from its line.
EMSCRIPTEN_KEEPALIVE const char* pk_best_move() {
    return Answer(FormatMove(bestMove));
}

// Ends a running think at its deepest finished depth, or a running search with no move. Only a
// caller inside the think (a pump) can reach them in a single-threaded module; the page ends a
// worker instead.
EMSCRIPTEN_KEEPALIVE void pk_move_now() {
    MoveNow();
}
EMSCRIPTEN_KEEPALIVE void pk_stop() {
    StopThinking();
}

}  // extern "C"
