// The engine's interface to the page, its game part: one game (TGame) with its queries, the
// record and position readers with the window's Russian reasons, and the rules' answers for any
// position. Plain C functions over UTF-8 strings, so that the page needs no binding layer. The
// page's own thread loads these alone (the rules module, small and quick to start); the worker
// loads them with the computer player (player_api.cpp).
//
// A string answer lives in one buffer until the next call that answers a string: the page copies
// it out at once.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "answers.h"
#include "game.h"
#include "houserules.h"
#include "notation.h"
#include "problems.h"
#include "record.h"
#include "texts.h"

using namespace pinarki;
using web::Answer;
using web::Problem;
using web::ReadPosition;

namespace {

TGame game;

const char* WinnerName(std::uint8_t winner) {
    return winner == CellWhite ? "white" : winner == CellBlack ? "black" : "none";
}

// Whether a game set up at `position` (its home rule in force) could go on; the reason if not.
bool Playable(const TPosition& position, std::string_view alreadyOver) {
    if (position.Winner() != NoWinner) {
        Problem() = std::string(alreadyOver);
        return false;
    }
    if (position.GenerateMoves().size() == 0) {
        Problem() = std::string(webtexts::NoMoveToPlay);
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

}  // namespace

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

// 1 when the home rule decides the game at its present position (chosen, and the opening over):
// what the computer's think is to play under.
EMSCRIPTEN_KEEPALIVE int pk_home_rule_in_force() {
    return game.Position().HomeRuleInForce() ? 1 : 0;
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
// on, takes it as the game with its rules (only with `apply`: without, it is only checked, so that
// the page can ask whether to abandon the game first): 1. Otherwise 0, the game unchanged, the
// reason in pk_problem. Bytes, not a string: a file that is no UTF-8 text is refused as the window
// refuses it.
EMSCRIPTEN_KEEPALIVE int pk_open_record(const char* bytes, int length, const char* file,
                                        int apply) {
    TGameRecord record;
    TRecordError error;
    if (!ParseRecord(std::string_view(bytes, std::size_t(length)), record, error)) {
        Problem() = RecordProblemText(file, error);
        return 0;
    }
    // A won game opens (its end is announced); one whose side to move cannot move does not.
    const TPosition reached = ReplayRecord(record);
    if (reached.Winner() == NoWinner && reached.GenerateMoves().size() == 0) {
        Problem() = std::string(webtexts::NoMoveToPlay);
        return 0;
    }
    if (apply == 0) return 1;
    game = TGame(record.Start, record.Rules);
    for (const TMove move : record.Moves)
        if (!game.Play(move)) break;
    return 1;
}

// Sets up a new game at a pasted position string under the game's rules (only with `apply`;
// without, it is only checked): 1, or 0 with the game unchanged and the reason in pk_problem.
EMSCRIPTEN_KEEPALIVE int pk_paste_position(const char* text, int apply) {
    const TParsedPosition parsed = ParsePosition(text);
    if (!parsed.Position) {
        Problem() = webtexts::Arg(webtexts::NoPositionInClipboard,
                                  PositionProblemText(parsed.Kind, parsed.Rank));
        return 0;
    }
    TPosition pasted = *parsed.Position;
    pasted.SetHomeRule(game.Rules().HomeRule);
    if (!Playable(pasted, webtexts::GameAlreadyOver)) return 0;
    if (apply == 0) return 1;
    game = TGame(pasted, game.Rules());
    return 1;
}

// Why the last refused call was refused, in Russian.
EMSCRIPTEN_KEEPALIVE const char* pk_problem() {
    return Problem().c_str();
}

// --- Any position --------------------------------------------------------------------------------

// The legal moves of the side to move, head first, separated by blanks; "error: <why>" for a
// text that is no position.
EMSCRIPTEN_KEEPALIVE const char* pk_moves_of(const char* text) {
    const std::optional<TPosition> position = ReadPosition(text, false);
    return Answer(position ? MoveList(*position) : "error: " + Problem());
}
// "white", "black" or "none"; with `homeRule` under the home rule.
EMSCRIPTEN_KEEPALIVE const char* pk_winner_of(const char* text, int homeRule) {
    const std::optional<TPosition> position = ReadPosition(text, homeRule != 0);
    return Answer(position ? WinnerName(position->Winner()) : "error: " + Problem());
}

}  // extern "C"
