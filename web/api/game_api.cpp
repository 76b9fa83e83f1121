// The engine's interface to the page, its game part: the game's controller (TGameController)
// with its queries, the record and position readers with the program's Russian reasons, and the
// rules' answers for any position. Plain C functions over UTF-8 strings, so that the page needs no
// binding layer. The page's own thread loads these alone (the rules module, small and quick to
// start); the worker loads them with the computer player (player_api.cpp).
//
// A string answer lives in one buffer until the next call that answers a string: the page copies
// it out at once.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "answers.h"
#include "gamecontroller.h"
#include "houserules.h"
#include "notation.h"
#include "problems.h"
#include "record.h"
#include "russian.h"

using namespace pinarki;
using web::Answer;
using web::Problem;
using web::ReadPosition;

namespace {

// The page's thinker is its worker: the request waits here until the page has asked the worker
// and hands its answer back (pk_take_answer).
class TPageThinker final : public TThinker {
  public:
    void Start(const TThinkRequest& request) override { Request = request; }
    void Stop() override {}
    void MoveNow() override {}
    std::optional<TThinkRequest> Request;
};

// The game a move has just ended, filed once: the page takes it into its finished games.
class TPageArchive final : public TGameArchive {
  public:
    void Finished(const TGameRecord& game, TGameOutcome) override { Record = FormatRecord(game); }
    std::string Record;
};

// The controller with the page's thinker and archive in place.
struct TPageGame : TGameController {
    TPageGame() {
        SetThinker(&Thinker);
        SetArchive(&Archive);
    }
    TPageThinker Thinker;
    TPageArchive Archive;
};
TPageGame controller;
TPageThinker& thinker = controller.Thinker;
// A record or a position checked and not yet set up: the player is asked first.
std::optional<TGame> checked;

const TGame& Game() {
    return controller.Game();
}

const char* WinnerName(std::uint8_t winner) {
    return winner == CellWhite ? "white" : winner == CellBlack ? "black" : "none";
}

// Sets up `prepared` (with `apply`) or keeps it for pk_set_up_checked: 1, or 0 with the reason.
int TakePrepared(const TGameController::TPrepared& prepared, int apply) {
    if (prepared.Refusal) {
        Problem() = RefusalText(prepared.Refusal);
        return 0;
    }
    if (apply == 0) {
        checked = prepared.Game;
        return 1;
    }
    controller.SetUp(prepared.Game);
    return 1;
}

}  // namespace

extern "C" {

// --- The game ------------------------------------------------------------------------------------

// A new game in the rectangle (0) or the triangle (1) layout, white to move; the rules stay.
EMSCRIPTEN_KEEPALIVE void pk_new_game(int triangle) {
    controller.NewGame(triangle != 0 ? TLayoutKind::Triangle : TLayoutKind::Rectangle);
}
// After a finished game: a new one in the layout it began from.
EMSCRIPTEN_KEEPALIVE void pk_restart() {
    controller.Restart();
}

// The house rules: bit 0 the home rule, bit 1 the draw by repetition.
EMSCRIPTEN_KEEPALIVE void pk_set_rules(int rules) {
    controller.SetRules({(rules & 1) != 0, (rules & 2) != 0});
}
EMSCRIPTEN_KEEPALIVE int pk_rules() {
    return (Game().Rules().HomeRule ? 1 : 0) | (Game().Rules().DrawByRepetition ? 2 : 0);
}

// 1 when the home rule decides the game at its present position (chosen, and the opening over):
// what the computer's think is to play under.
EMSCRIPTEN_KEEPALIVE int pk_home_rule_in_force() {
    return Game().Position().HomeRuleInForce() ? 1 : 0;
}

// Plays "c1-e1" for the side to move as the player's move: 1, or 0 when it is not legal or the
// game is over.
EMSCRIPTEN_KEEPALIVE int pk_play(const char* text) {
    const std::optional<TMove> move = ParseMove(text);
    if (!move) return 0;
    const THandMove played = controller.PlayByHand(*move);
    return played == THandMove::Played || played == THandMove::Finished ? 1 : 0;
}
// The computer answers the player's moves by itself: take back and replay then take its answer
// and the player's move together.
EMSCRIPTEN_KEEPALIVE void pk_set_auto_reply(int on) {
    controller.SetAutoReply(on != 0);
}
// The automatic answer is due after the player's move (see TGameController::AnswerDue).
EMSCRIPTEN_KEEPALIVE int pk_answer_due() {
    return controller.AnswerDue() ? 1 : 0;
}
// Asks for the computer's move: 1 when the page's worker is to think about pk_position now.
EMSCRIPTEN_KEEPALIVE int pk_request_move() {
    thinker.Request.reset();
    return controller.RequestMove() && thinker.Request ? 1 : 0;
}
// Asks for the hint: 1 when the page's worker is to think about pk_position now.
EMSCRIPTEN_KEEPALIVE int pk_request_hint() {
    thinker.Request.reset();
    return controller.RequestHint() && thinker.Request ? 1 : 0;
}
// The move the hint marks ("" when none): it goes when the game moves on.
EMSCRIPTEN_KEEPALIVE const char* pk_hint() {
    const std::optional<TMove> hint = controller.Hint();
    return Answer(hint ? FormatMove(*hint) : std::string());
}
// The worker's answer to the move or hint asked for ("" when it was stopped): 1 when a move was
// played.
EMSCRIPTEN_KEEPALIVE int pk_take_answer(const char* text) {
    if (!thinker.Request) return 0;
    const std::size_t played = Game().PlayedCount();
    const std::optional<TMove> move = ParseMove(text);
    controller.TakeAnswer(thinker.Request->Id, move ? *move : NullMove);
    thinker.Request.reset();
    return Game().PlayedCount() != played ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int pk_take_back() {
    return controller.TakeBack() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int pk_replay() {
    return controller.Replay() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int pk_can_take_back() {
    return Game().CanTakeBack() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int pk_can_replay() {
    return Game().CanReplay() ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int pk_played_count() {
    return int(Game().PlayedCount());
}

// The position reached, as a position string (the side to move is its second field).
EMSCRIPTEN_KEEPALIVE const char* pk_position() {
    return Answer(FormatPosition(Game().Position()));
}
// "w" or "b": the side to move.
EMSCRIPTEN_KEEPALIVE const char* pk_side_to_move() {
    return controller.SideToMove() == CellWhite ? "w" : "b";
}
// The squares the piece on `square` ("e2") can reach, separated by blanks: none unless it is a
// piece of the side to move.
EMSCRIPTEN_KEEPALIVE const char* pk_destinations(const char* square) {
    std::string line;
    const std::optional<TSquare> from = ParseSquare(square);
    if (from) {
        for (const TMove move : Game().Position().GenerateMoves()) {
            if (!(move.From == *from)) continue;
            if (!line.empty()) line += ' ';
            line += FormatSquare(move.To);
        }
    }
    return Answer(line);
}
// The last move played ("" when none).
EMSCRIPTEN_KEEPALIVE const char* pk_last_move() {
    const std::optional<TMove> last = Game().LastMove();
    return Answer(last ? FormatMove(*last) : std::string());
}
// The move history, one line per full move, '\n' between them.
EMSCRIPTEN_KEEPALIVE const char* pk_history() {
    std::string text;
    for (const std::string& line : Game().HistoryLines()) {
        if (!text.empty()) text += '\n';
        text += line;
    }
    return Answer(text);
}
// "none" while the game goes on, "white" or "black" for the winner, "draw" for the repetition.
EMSCRIPTEN_KEEPALIVE const char* pk_outcome() {
    const TGameOutcome outcome = Game().Outcome();
    if (outcome.Drawn()) return "draw";
    return outcome.Over() ? WinnerName(outcome.Winner) : "none";
}

// The game as a record.
EMSCRIPTEN_KEEPALIVE const char* pk_record() {
    return Answer(FormatRecord(Game().Record()));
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
    return TakePrepared(TGameController::Prepare(record), apply);
}

// Sets up a new game at a pasted position string under the game's rules (only with `apply`;
// without, it is only checked): 1, or 0 with the game unchanged and the reason in pk_problem.
EMSCRIPTEN_KEEPALIVE int pk_paste_position(const char* text, int apply) {
    return TakePrepared(controller.PreparePaste(text), apply);
}

// Sets up the record or the position checked last (pk_open_record, pk_paste_position without
// `apply`) as it was checked, without reading and replaying it again: 1, or 0 without one.
EMSCRIPTEN_KEEPALIVE int pk_set_up_checked() {
    if (!checked) return 0;
    const bool set = controller.SetUp(*checked);
    checked.reset();
    return set ? 1 : 0;
}

// The record of the game a move has just ended, once ("" after that, and for a game that was
// over when it was set up or that a house rule ended).
EMSCRIPTEN_KEEPALIVE const char* pk_take_finished() {
    return Answer(std::exchange(controller.Archive.Record, std::string()));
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
    return Answer(position ? FormatMoveList(position->GenerateMoves()) : "error: " + Problem());
}
// "white", "black" or "none"; with `homeRule` under the home rule.
EMSCRIPTEN_KEEPALIVE const char* pk_winner_of(const char* text, int homeRule) {
    const std::optional<TPosition> position = ReadPosition(text, homeRule != 0);
    return Answer(position ? WinnerName(position->Winner()) : "error: " + Problem());
}

}  // extern "C"
