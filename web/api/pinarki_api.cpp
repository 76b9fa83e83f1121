// The engine's interface to the page: one game (TGame) with its queries, the record and position
// readers with the window's Russian reasons, and the computer player (a fixed depth, or thinking
// for a time). Plain C functions over UTF-8 strings, so that the page needs no binding layer.
//
// A string answer lives in one buffer until the next call that answers a string: the page copies
// it out at once. The computer's progress and each finished depth's move reach the page through
// two functions the page installs on the module (onProgress, onDepth): a think runs to its end in
// one call, and the page ends a think early by ending the worker that runs it.
#include <emscripten/emscripten.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "game.h"
#include "houserules.h"
#include "notation.h"
#include "problems.h"
#include "random.h"
#include "record.h"
#include "search.h"
#include "texts.h"
#include "thinking.h"

using namespace pinarki;

namespace {

TGame game;
TRandom noise = TRandom(1);
std::string answer;   // the last string answered
std::string problem;  // why the last refused call was refused, in Russian

const char* Answer(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

const char* WinnerName(std::uint8_t winner) {
    return winner == CellWhite ? "white" : winner == CellBlack ? "black" : "none";
}

// Whether a game set up at `position` (its home rule in force) could go on; the reason if not.
bool Playable(const TPosition& position, std::string_view already_over) {
    if (position.Winner() != NoWinner) {
        problem = std::string(already_over);
        return false;
    }
    if (position.GenerateMoves().size() == 0) {
        problem = std::string(webtexts::NoMoveToPlay);
        return false;
    }
    return true;
}

std::string MoveList(const TPosition& position) {
    std::string line;
    for (const TMove move : position.GenerateMoves()) {
        if (!line.empty()) line += ' ';
        line += FormatMove(move);
    }
    return line;
}

const char* KindName(TSearchKind kind) {
    switch (kind) {
        case TSearchKind::Contact:
            return "contact";
        case TSearchKind::Race:
            return "race";
        case TSearchKind::Strong:
            return "strong";
        case TSearchKind::Solved:
            return "solved";
    }
    return "contact";
}

// The console's search line: bestmove, score, search, depth, nodes and ms.
std::string SearchLine(const TSearchResult& result, std::int64_t ms) {
    return "bestmove " + FormatMove(result.Move) + " score " + std::to_string(result.Score) +
           " search " + KindName(result.Kind) + " depth " + std::to_string(result.Depth) +
           " nodes " + std::to_string(result.Nodes) + " ms " + std::to_string(ms);
}

std::int64_t MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

// A position string with the given home rule, or nothing (the reason in `problem`).
std::optional<TPosition> ReadPosition(const char* text, int homeRule) {
    TParsedPosition parsed = ParsePosition(text);
    if (!parsed.Position) {
        problem = PositionProblemText(parsed.Kind, parsed.Rank);
        return std::nullopt;
    }
    parsed.Position->SetHomeRule(homeRule != 0);
    return parsed.Position;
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

// --- The game ------------------------------------------------------------------------------------

// A new game in the rectangle (0) or the triangle (1) layout, white to move; the rules stay.
EMSCRIPTEN_KEEPALIVE void pk_new_game(int triangle) {
    game.Reset(triangle != 0 ? TriangleLayout : RectangleLayout);
}

// The house rules: bit 0 the home rule, bit 1 the draw by repetition.
EMSCRIPTEN_KEEPALIVE void pk_set_rules(int rules) {
    game.SetRules({(rules & 1) != 0, (rules & 2) != 0});
}
EMSCRIPTEN_KEEPALIVE int pk_rules() {
    return (game.Rules().HomeRule ? 1 : 0) | (game.Rules().DrawByRepetition ? 2 : 0);
}

// Plays "c1-e1" for the side to move: 1, or 0 when it is not legal or the game is over.
EMSCRIPTEN_KEEPALIVE int pk_play(const char* text) {
    const std::optional<TMove> move = ParseMove(text);
    return move && game.Play(*move) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int pk_take_back() {
    return game.TakeBack() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int pk_replay() {
    return game.Replay() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int pk_can_take_back() {
    return game.CanTakeBack() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int pk_can_replay() {
    return game.CanReplay() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int pk_played_count() {
    return int(game.PlayedCount());
}

// The position reached, as a position string (the side to move is its second field).
EMSCRIPTEN_KEEPALIVE const char* pk_position() {
    return Answer(FormatPosition(game.Position()));
}
// The squares the piece on `square` ("e2") can reach, separated by blanks: none unless it is a
// piece of the side to move.
EMSCRIPTEN_KEEPALIVE const char* pk_destinations(const char* square) {
    std::string line;
    const std::optional<TMove> probe = ParseMove(std::string(square) + "-a1");
    if (probe) {
        for (const TMove move : game.Position().GenerateMoves()) {
            if (!(move.From == probe->From)) continue;
            if (!line.empty()) line += ' ';
            line += FormatSquare(move.To);
        }
    }
    return Answer(line);
}
// The last move played ("" when none).
EMSCRIPTEN_KEEPALIVE const char* pk_last_move() {
    const std::optional<TMove> last = game.LastMove();
    return Answer(last ? FormatMove(*last) : std::string());
}
// The move history, one line per full move, '\n' between them.
EMSCRIPTEN_KEEPALIVE const char* pk_history() {
    std::string text;
    for (const std::string& line : game.HistoryLines()) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return Answer(text);
}
// "none" while the game goes on, "white" or "black" for the winner, "draw" for the repetition.
EMSCRIPTEN_KEEPALIVE const char* pk_outcome() {
    const TGameOutcome outcome = game.Outcome();
    if (outcome.Drawn()) return "draw";
    return outcome.Over() ? WinnerName(outcome.Winner) : "none";
}

// The game as a record.
EMSCRIPTEN_KEEPALIVE const char* pk_record() {
    return Answer(FormatRecord(game.Record()));
}

// Reads a record of `length` bytes (named `file` in the messages) and, if it is a game that can go
// on, takes it as the game with its rules: 1. Otherwise 0, the game unchanged, the reason in
// pk_problem. Bytes, not a string: a file that is no UTF-8 text is refused as the window refuses
// it.
EMSCRIPTEN_KEEPALIVE int pk_open_record(const char* bytes, int length, const char* file) {
    TGameRecord record;
    TRecordError error;
    if (!ParseRecord(std::string_view(bytes, std::size_t(length)), record, error)) {
        problem = RecordProblemText(file, error);
        return 0;
    }
    // A won game opens (its end is announced); one whose side to move cannot move does not.
    const TPosition reached = ReplayRecord(record);
    if (reached.Winner() == NoWinner && reached.GenerateMoves().size() == 0) {
        problem = std::string(webtexts::NoMoveToPlay);
        return 0;
    }
    game = TGame(record.Start, record.Rules);
    for (const TMove move : record.Moves)
        if (!game.Play(move)) break;
    return 1;
}

// Sets up a new game at a pasted position string under the game's rules: 1, or 0 with the
// game unchanged and the reason in pk_problem.
EMSCRIPTEN_KEEPALIVE int pk_paste_position(const char* text) {
    const TParsedPosition parsed = ParsePosition(text);
    if (!parsed.Position) {
        problem = webtexts::Arg(webtexts::NoPositionInClipboard,
                                PositionProblemText(parsed.Kind, parsed.Rank));
        return 0;
    }
    TPosition pasted = *parsed.Position;
    pasted.SetHomeRule(game.Rules().HomeRule);
    if (!Playable(pasted, webtexts::GameAlreadyOver)) return 0;
    game = TGame(pasted, game.Rules());
    return 1;
}

// Why the last refused call was refused, in Russian.
EMSCRIPTEN_KEEPALIVE const char* pk_problem() {
    return problem.c_str();
}

// --- Any position --------------------------------------------------------------------------------

// The legal moves of the side to move, head first, separated by blanks; "error: <why>" for a
// text that is no position.
EMSCRIPTEN_KEEPALIVE const char* pk_moves_of(const char* text) {
    const std::optional<TPosition> position = ReadPosition(text, 0);
    return Answer(position ? MoveList(*position) : "error: " + problem);
}
// "white", "black" or "none"; with `homeRule` under the home rule.
EMSCRIPTEN_KEEPALIVE const char* pk_winner_of(const char* text, int homeRule) {
    const std::optional<TPosition> position = ReadPosition(text, homeRule);
    return Answer(position ? WinnerName(position->Winner()) : "error: " + problem);
}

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
    const std::optional<TPosition> position = ReadPosition(text, homeRule);
    if (!position) return Answer("error: " + problem);
    TRandom off = TRandom::Off();
    TSearchOptions options;
    options.Noise = withNoise != 0 ? &noise : &off;
    options.Progress = [](std::int32_t done, std::int32_t total) {
        pk_report_progress(done, total);
    };
    const auto start = std::chrono::steady_clock::now();
    const TSearchResult result = Search(*position, depth, options);
    return Answer(SearchLine(result, MsSince(start)));
}

// Thinks on `text` for `ms` milliseconds with the random term on, deepening depth after depth;
// each finished depth's move goes to the page (onDepth) and the share of the time used too
// (onProgress). Answers the search line of the deepest finished depth.
EMSCRIPTEN_KEEPALIVE const char* pk_think(const char* text, int homeRule, int ms) {
    const std::optional<TPosition> position = ReadPosition(text, homeRule);
    if (!position) return Answer("error: " + problem);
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
    return Answer(SearchLine(result.Best, MsSince(start)));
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
