// The main window: the board, the turn, the computer's move, the history and new games.
#pragma once

#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "boardmarks.h"
#include "computerthinker.h"
#include "game.h"
#include "gamecontroller.h"
#include "houserules.h"
#include "messageboxes.h"
#include "pictures.h"
#include "position.h"
#include "random.h"
#include "search.h"
#include "searchrelay.h"
#include "ui_mframe.h"
#include "windowscale.h"

class QEventLoop;
class QPainter;
class QTimer;

namespace pinarki {

class TGameActions;

class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT

  public:
    // The clock that times the computer's thinking (monotonic; the tests feed their own).
    using TClock = TThinkingClock;
    // How the computer's turn asks for a move of a fixed depth; by default the position's own
    // search.
    using TThinker = TComputerThinker::TDepthSearch;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The one position of the program: what the board shows and the game plays on.
    TPosition GamePosition;

    // Writes one half-move into the history: `moveCount` counts the half-moves of the game with
    // this one, `side` is the side making it (1 white, anything else black).
    void AddHistoryString(std::int32_t moveCount, std::uint8_t side, TMove move);

    // --- For the tests and the benchmarks ---
    void SetMessageBoxes(TMessageBoxes* boxes) { boxes_ = boxes != nullptr ? boxes : &qtBoxes_; }
    void SetClock(TClock clock) { computer_.SetClock(std::move(clock)); }
    void SetThinker(TThinker thinker) { computer_.SetDepthSearch(std::move(thinker)); }
    void SetNoise(TRandom noise) { noise_ = noise; }
    bool IsRotated() const { return Rotated; }
    bool IsPieceSelected() const { return PieceSelected; }
    TMove GetUserMove() const { return UserMove; }
    std::int32_t GetMoveCount() const { return MoveCount; }
    std::int32_t GetRootMoveCount() const { return RootMoveCount; }
    std::int32_t GetAutoDepth() const { return AutoDepth; }
    bool IsThinking() const { return thinking_; }

    // How the computer thinks for the side to move, and for how long on "Auto".
    TComputerThinker& Computer() { return computer_; }
    const TComputerThinker& Computer() const { return computer_; }

    // --- Beyond the buttons: the menu and the shortcuts (gameactions.h) ---
    TGameActions& Actions() const { return *actions_; }
    TMessageBoxes& MessageBoxes() const { return *boxes_; }
    // The game from its start, with the moves taken back that can be replayed. Every move the
    // window plays goes through the controller; GamePosition, MoveCount and the history list
    // follow it.
    const TGame& GameHistory() const { return controller_.Game(); }
    // The game's flow: who answers, review, the hint, set-up games (controller/).
    const TGameController& Controller() const { return controller_; }
    // A new game from `start` (any side to move) with `moves` played on it as if entered on the
    // board; the moves must be legal, one after the other. A move that wins is announced.
    // With `announce` false, a finished game is not announced: it stays on the board, in review
    // at its last position.
    void SetUpGame(const TPosition& start, const std::vector<TMove>& moves, bool announce = true);
    // The same for a game the controller has prepared (a record, a pasted position).
    void SetUpGame(const TGame& game, bool announce);
    // The house rules of the game in progress (and of the games after it): the home rule goes
    // into the position, the draw is looked for after each move; the title names the rules
    // that are on. Nothing is announced here (see CheckGameOver).
    void SetHouseRules(const THouseRules& rules);
    const THouseRules& HouseRules() const { return controller_.Game().Rules(); }
    // The computer answers a move entered by hand by itself; with it, take back and replay take
    // its answer and the player's move together.
    void SetAutoReply(bool on) { controller_.SetAutoReply(on); }
    // Announces the end of the game, if the position on the board has ended it (a rule turned on
    // during a game may have).
    void CheckGameOver();
    // One half-move back, or the half-move taken back last played again: the window then shows
    // exactly what playing the game from its start to there shows.
    void TakeBack();
    void ReplayMove();
    // The board's marks: where the picked piece can go, and the last half-move.
    void SetMarks(bool reachable, bool lastMove);
    TCellMarks MarksOf(TSquare square);
    // The computer searches for the side to move as for its own move (depth, progress, "X"),
    // then marks the move it would play without playing it. The marks go when a piece is
    // picked or the game moves on; nothing of the game changes.
    void ShowHint();
    // The move the hint marks now, if any.
    std::optional<TMove> ShownHint() const;

    // --- Review (review.cpp): the board shows the position after an earlier half-move ---
    // Shows the position after `ply` half-moves of the game, read-only and marked as a review;
    // the present position of a game in progress ends the review. A finished game stays in
    // review at its last position.
    void ReviewAt(std::size_t ply);
    // Back to the present: the game's own position, to play on.
    void EndReview();
    // One half-move back or forward from what the board shows; the game's start.
    void ReviewBack();
    void ReviewForward();
    void ReviewStart();
    bool IsReviewing() const { return controller_.Reviewing(); }
    // The half-moves played up to what the board shows.
    std::size_t ShownPly() const { return controller_.ShownPly(); }
    // The position the board shows: the game's, or the one under review; while a move is
    // animated, the position before it with the piece on the square it has reached.
    TPosition ShownPosition() const;
    // Moves are animated: the piece goes along its path, one landing square after another.
    void SetAnimation(bool on) { animation_ = on; }
    bool IsAnimating() const { return animStep_ >= 0; }
    // The time each landing square is shown for.
    static constexpr int AnimationStepMs = 120;
    // The game is over on the board (won or drawn): nothing more can be played on it.
    bool GameOver() const;

    // --- The window's scale (scaledlayout.cpp) ---
    // Lays the whole window out again at `percent` of its designed size (one of
    // TWindowScale::Choices; any other is 100), at once: its size, the controls, the board and
    // its pictures, the labels, the fonts and the menu's.
    void SetScale(int percent);
    const TWindowScale& Scale() const { return scale_; }

    // With a piece picked, a click on another piece of the side to move picks that one instead
    // of being an impossible move, and a click on the picked piece puts it down. Off by default.
    void SetPickAnother(bool on) { pickAnother_ = on; }

  signals:
    // The game, its moves or the computer's turn have changed.
    void GameChanged();
    // A move entered on the board has been played and the game goes on.
    void PlayedByHand();
    // A move played in this window has won the game; the winner's box and the restart follow.
    void GameFinished();

  public slots:
    void DrawGridDrawCell(QPainter* painter, int col, int row, const QRect& rect);
    void DrawGridClick();
    void RotateClick();
    void CompMoveButtonClick();
    void DrawGridExit();
    void BreakButtonClick();
    // "Move now": while the computer thinks on "Auto", the deepest finished depth's move is
    // played at once.
    void MoveNowClick();
    void Start1Click();
    void Start2Click();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void FormCreate();
    void FormClose();
    void PlaceLabels();
    // The geometry of the controls as designed, noted once for laying them out at a scale.
    void NoteDesignedLayout();
    // The square shown in grid cell (col, row) in the current view.
    TSquare SquareOfCell(int col, int row) const;
    void AnnounceWinner();
    // The computer's search for the controller's request, with the window locked, the progress
    // shown and "X" enabled while it runs; the move it found, or a null move when it was stopped
    // or the window is closing. Both the computer's move and the hint go through here.
    TMove Think(const TThinkRequest& request);
    // What the controller tells: the computer's move shown, the end of a think.
    void Told(TGameController::TEvent event);
    void ThinkEnded();
    // Something set the board directly (a composed position): the game goes on from there.
    void FollowBoard();
    // The computer's settings as the depth selector and the items show them.
    TComputerPlayer ComputerSettings() const;
    // The third occurrence of the position on the board, under the draw by repetition.
    bool DrawnByRepetition() const;
    void AnnounceDraw();
    void ShowProgress(std::int32_t done, std::int32_t total);
    // "X" and the close box: the search is asked to stop, and the window waits for nothing else.
    void StopSearch();
    // The search's progress on the window's thread: on a fixed entry the root's, on "Auto" the
    // share of the thinking time.
    void ShowThinkProgress(std::int32_t entry, std::int32_t done, std::int32_t total);

    // The steps shared by a new game and the end of a game.
    void Restart();
    void NewGame(TLayoutKind layout);
    // The board, the labels and the list of a new game.
    void ShowNewGame();
    void ShowTurn();
    void SetLabel(QLabel* label, const QString& text);
    void SetFonts();
    void SetGameControlsEnabled(bool enabled);
    // The last half-move of the game as the board and the labels show it: the count, the
    // history line, the move and the turn.
    void ShowPlayed();
    // 1 while the game began with black to move: its first history line then opens with "...".
    std::int32_t HistoryShift() const;
    // The review's look: the label and the board (review.cpp).
    void ShowReview();
    // A click on a history line shows the position after the line's last half-move.
    void HistoryLineClicked(int row);
    // The board, the count and the history list shown again from the game (a set-up game, take
    // back and replay).
    void ShowGame();

    // The window's state.
    bool Rotated = false;            // the board is seen from black's side
    bool PieceSelected = false;      // a first click has picked a piece; the destination is awaited
    TMove UserMove{{0, 0}, {0, 0}};  // the move being entered by hand
    std::int32_t MoveCount = 0;      // half-moves played in this game
    std::int32_t RootMoveCount = 0;  // root moves of the last search, as its progress reported
    // The depth "Auto" began with: 4 at start and at every new game, never changed between.
    // "Auto" thinks for a time instead (TComputerThinker), so no search reads or adapts it.
    std::int32_t AutoDepth = 0;

    TDeskImages DeskImages;
    TRandom noise_ = TRandom::Off();
    TQtMessageBoxes qtBoxes_;
    TMessageBoxes* boxes_ = &qtBoxes_;
    TComputerThinker computer_;
    TSearchRelay relay_;             // to the search's thread: started, stop
    QEventLoop* waiting_ = nullptr;  // where the window waits for the search's move
    bool thinking_ = false;          // the computer's search is running
    bool closeRequested_ = false;    // the window was closed during the search

    // The thinker and the archive the controller is given: the window's search, and the signal
    // that files a finished game.
    class TWindowThinker : public pinarki::TThinker {
      public:
        explicit TWindowThinker(TForm1& form) : form_(form) {}
        void Start(const TThinkRequest& request) override;
        void Stop() override;
        void MoveNow() override;

      private:
        TForm1& form_;
    };
    class TWindowArchive : public TGameArchive {
      public:
        explicit TWindowArchive(TForm1& form) : form_(form) {}
        void Finished(const TGameRecord& game, TGameOutcome outcome) override;

      private:
        TForm1& form_;
    };
    TGameController controller_;
    TWindowThinker thinker_{*this};
    TWindowArchive archive_{*this};
    TThinkPurpose thinkPurpose_ = TThinkPurpose::Move;
    bool showReachable_ = false;
    bool showLastMove_ = false;
    // The squares the picked piece can reach, kept for the position and square they are for.
    TPosition reachPosition_;
    TSquare reachFrom_{0, 0};
    Bitboard reach_ = 0;
    TGameActions* actions_ = nullptr;
    bool illegalBoxOpen_ = false;  // the "Невозможный ход" box is open
    // The animation of the last move: its path's squares shown one after another.
    void Animate(const TPosition& before, TMove move);
    void AnimationTick();
    bool animation_ = false;
    int animStep_ = -1;  // the path square the piece stands on; -1: no animation
    TPosition animBefore_;
    TMove animMove_{{0, 0}, {0, 0}};
    QTimer* animTimer_ = nullptr;
    // The scale the window is laid out at, and the designed geometry it is laid out from.
    TWindowScale scale_;
    struct TDesignedPlace {
        QWidget* Widget;
        QRect Geometry;
    };
    std::vector<TDesignedPlace> designedPlaces_;
    QPoint designedBoardAt_;
    QPoint designedTurnAt_;
    QSize designedSize_;
    QSize designedIconSize_;
    bool pickAnother_ = false;
};

}  // namespace pinarki
