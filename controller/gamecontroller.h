// TGameController: the flow of one game as both front ends show it, without Qt and without
// drawing. It owns the game (TGame), who answers for the computer and how, the automatic answer
// with the take back and replay that go with it, the computer's move and the hint asked of a
// thinker the front end supplies, the review of earlier positions, the end of a game (filed once,
// then the restart in the same layout) and whether a record or a pasted position can be played.
// Its answers are values (the side to move, the layout, moves, squares, kinds of refusal), never
// text to be read again; the front ends say them in their own words.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "computerplayer.h"
#include "game.h"
#include "houserules.h"
#include "jumppath.h"
#include "layouts.h"
#include "position.h"
#include "record.h"
#include "refusal.h"
#include "thinker.h"
#include "types.h"

namespace pinarki {

// Where finished and changed games go: the front end's storage (files, the page's local store).
class TGameArchive {
  public:
    virtual ~TGameArchive() = default;
    // A game has just been won or drawn by a move played in it: filed once, before the game
    // changes again.
    virtual void Finished(const TGameRecord& game, TGameOutcome outcome) = 0;
};

// What a move entered by hand led to.
enum class THandMove : std::uint8_t {
    Refused,   // no move now: the computer thinks, the board is under review, the game is over
    Illegal,   // not a legal move: nothing has changed
    Played,    // played, the game goes on (AnswerDue says whether the computer answers now)
    Finished,  // played, and it has won or drawn the game
};

class TGameController {
  public:
    // What the controller tells its front end of its own accord: the answers a thinker brings.
    enum class TEvent : std::uint8_t {
        ThinkStarted,   // the thinker has been asked: the front end locks what changes the game
        ComputerMoved,  // the computer's move is played and the game goes on
        Finished,       // a move has ended the game (filed already): announce it, then Restart
        HintFound,      // Hint() has the move the computer would play
        ThinkEnded,     // the think is over (after the events above), whatever it brought
    };
    using TListener = std::function<void(TEvent)>;

    TGameController();

    void SetThinker(TThinker* thinker) { thinker_ = thinker; }
    void SetArchive(TGameArchive* archive) { archive_ = archive; }
    void SetListener(TListener listener) { listener_ = std::move(listener); }

    // --- The game ---
    const TGame& Game() const { return game_; }
    const TPosition& Position() const { return game_.Position(); }
    std::uint8_t SideToMove() const { return game_.Position().GetTurn(); }
    TLayoutKind Layout() const { return LayoutOf(game_.Start()); }
    TGameOutcome Outcome() const { return game_.Outcome(); }
    // Won (by any rule, the position's own winner test included) or drawn.
    bool Over() const;
    // A game in progress with moves played: starting another one throws it away.
    bool InProgress() const { return game_.PlayedCount() != 0 && !Over(); }

    // A new game in `layout` (or from `start`, any side to move); the rules stay. Nothing while
    // the computer thinks.
    bool NewGame(TLayoutKind layout);
    bool NewGame(const TPosition& start);
    // After a finished game: a new one in the layout the finished one began from.
    bool Restart() { return NewGame(Layout()); }
    // The house rules from now on; the game goes on under them (they may end it).
    void SetRules(const THouseRules& rules) { game_.SetRules(rules); }

    // --- Who plays ---
    // The computer answers a move entered by hand by itself.
    void SetAutoReply(bool on) { autoReply_ = on; }
    bool AutoReply() const { return autoReply_; }
    void SetComputer(const TComputerPlayer& player) { computer_ = player; }
    const TComputerPlayer& Computer() const { return computer_; }
    // Sets the computer to the named level `index` (player/levels.h); the level whose settings
    // the computer has now, if any.
    void ChooseLevel(std::size_t index);
    std::optional<std::size_t> Level() const;
    // The side that moved last by hand, if any.
    std::optional<std::uint8_t> PersonSide() const { return personSide_; }
    // Whether the side to move is the one the computer answers for: the side that is not the
    // person's, and before any move by hand every side.
    bool ComputersTurn() const { return !personSide_ || SideToMove() != *personSide_; }

    // --- Moves ---
    // A move entered on the board for the side to move.
    THandMove PlayByHand(TMove move);
    // The automatic answer is due: it is on, a move by hand has been played and the computer's
    // side is to move in a game that goes on. Answer asks for it (the front end calls it once it
    // has shown the person's move).
    bool AnswerDue() const { return autoReply_ && personSide_ && ComputersTurn() && !Over(); }
    bool Answer() { return !Thinking() && AnswerDue() && RequestMove(); }
    // The computer's move for the side to move (the button ">>>"): false when it cannot think
    // now. A review of a game in progress ends for it; a finished game's goes to its end.
    bool RequestMove();
    // The move the computer would play, marked and not played.
    bool RequestHint();
    // The move the hint marks, while the game stands where it was found and nothing is shown
    // in its place.
    std::optional<TMove> Hint() const;
    void DropHint() { hint_.reset(); }
    // "Stop" and "move now" for the think in progress.
    void Stop();
    void MoveNow();
    bool Thinking() const { return thinking_.has_value(); }
    std::optional<TThinkPurpose> ThinkingFor() const;
    // The thinker's answer to request `id` (a null move when it was stopped). An answer to
    // anything but the think in progress is ignored.
    void TakeAnswer(std::uint64_t id, TMove move);

    // One half-move back or forward; with the automatic answer on, the computer's answer and
    // the person's move go together, back to the person's turn.
    bool TakeBack();
    bool Replay();
    bool CanTakeBack() const { return !Thinking() && game_.CanTakeBack(); }
    bool CanReplay() const { return !Thinking() && game_.CanReplay(); }
    bool CanHint() const { return !Thinking() && !Over(); }

    // --- Records and positions ---
    // A game ready to be set up, or why it cannot be. Its moves are replayed once, here.
    struct TPrepared {
        TGame Game;
        TRefusal Refusal;
    };
    // `record` (read and checked by the rules) as a game: refused when nobody could go on with
    // it. A finished game is not refused: it is looked at, not played.
    static TPrepared Prepare(const TGameRecord& record);
    // A pasted position string as a new game under the game's rules: refused when it is no
    // position or its game is already won, or when nobody could move in it.
    TPrepared PreparePaste(std::string_view text) const;
    // Sets up a prepared game, its rules with it; a finished game opens in review at its last
    // position. False while the computer thinks.
    bool SetUp(const TGame& game);

    // --- Review ---
    // Shows the position after `ply` half-moves, read-only; the present of a game in progress
    // ends the review, a finished game stays in review at its last position.
    void ReviewAt(std::size_t ply);
    // Back to the present: the game's own position, or a finished game's last one.
    void EndReview();
    void ReviewBack();
    void ReviewForward();
    void ReviewStart();
    bool Reviewing() const { return reviewPly_.has_value(); }
    std::size_t ShownPly() const { return reviewPly_.value_or(game_.PlayedCount()); }
    const TPosition& ShownPosition() const { return game_.PositionAt(ShownPly()); }
    // The history line that holds the half-move shown, none before the first.
    std::optional<std::size_t> ShownLine() const;
    // The half-moves up to the end of history line `line`.
    std::size_t PlyAtLineEnd(std::size_t line) const;

    // --- What the board marks ---
    // The squares the piece on `from` can reach; none under review or while thinking.
    Bitboard Reachable(TSquare from) const;
    // The path of the last half-move up to the position shown, if one was played.
    std::optional<TMove> ShownLastMove() const;
    TJumpPath ShownLastPath() const;

  private:
    bool Ask(TThinkPurpose purpose);
    // A move played in the game: the hint and the review go, and a finished game is filed.
    // True when it ended the game.
    bool Played(TMove move);
    void Tell(TEvent event) const {
        if (listener_) listener_(event);
    }
    void Reset(const TGame& game);

    TGame game_;
    TThinker* thinker_ = nullptr;
    TGameArchive* archive_ = nullptr;
    TListener listener_;
    bool autoReply_ = false;
    TComputerPlayer computer_;
    std::optional<std::uint8_t> personSide_;
    struct TThink {
        std::uint64_t Id;
        TThinkPurpose Purpose;
    };
    std::optional<TThink> thinking_;
    std::uint64_t lastId_ = 0;
    struct THint {
        TPosition Position;  // the position it was found for
        TMove Move;
    };
    std::optional<THint> hint_;
    std::optional<std::size_t> reviewPly_;
};

}  // namespace pinarki
