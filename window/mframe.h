// The main window: the board, the turn, the computer's move, the history and new games.
#pragma once

#include <QWidget>
#include <chrono>
#include <cstdint>
#include <functional>

#include "eventpump.h"
#include "messageboxes.h"
#include "pictures.h"
#include "position.h"
#include "random.h"
#include "ui_mframe.h"

class QPainter;

namespace pinarki {

class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT

  public:
    // The clock that times the computer's searches (monotonic; the tests feed their own).
    using TClock = std::function<std::chrono::steady_clock::time_point()>;
    // How the computer's turn asks for a move; by default the position's own search.
    using TThinker =
        std::function<TMove(const TPosition& position, std::int32_t depth,
                            const TProgressProc& progress, TPump pump, TRandom* noise)>;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The one position of the program: what the board shows and the game plays on.
    TPosition GamePosition;

    // Writes one half-move into the history: `moveCount` counts the half-moves of the game with
    // this one, `side` is the side making it (1 white, anything else black).
    void AddHistoryString(std::int32_t moveCount, std::uint8_t side, TMove move);

    // --- For the tests and the benchmarks ---
    void SetMessageBoxes(TMessageBoxes* boxes) { boxes_ = boxes != nullptr ? boxes : &qtBoxes_; }
    void SetClock(TClock clock) { clock_ = std::move(clock); }
    void SetThinker(TThinker thinker) { thinker_ = std::move(thinker); }
    void SetNoise(TRandom noise) { noise_ = noise; }
    bool IsRotated() const { return Rotated; }
    bool IsPieceSelected() const { return PieceSelected; }
    TMove GetUserMove() const { return UserMove; }
    std::int32_t GetMoveCount() const { return MoveCount; }
    std::int32_t GetRootMoveCount() const { return RootMoveCount; }
    std::int32_t GetAutoDepth() const { return AutoDepth; }
    bool IsThinking() const { return thinking_; }
    const TEventPump& GetEventPump() const { return pump_; }

  public slots:
    void DrawGridDrawCell(QPainter* painter, int col, int row, const QRect& rect);
    void DrawGridClick();
    void RotateClick();
    void CompMoveButtonClick();
    void DrawGridExit();
    void BreakButtonClick();
    void Start1Click();
    void Start2Click();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void FormCreate();
    void FormClose();
    void PlaceLabels();
    // The square shown in grid cell (col, row) in the current view.
    TSquare SquareOfCell(int col, int row) const;
    void AnnounceWinner();
    void ShowProgress(std::int32_t done, std::int32_t total);

    // The steps shared by a new game and the end of a game.
    void Restart();
    void NewGame(const TLayout& layout);
    void ShowTurn();
    void SetLabel(QLabel* label, const QString& text);
    void SetFonts();
    void SetGameControlsEnabled(bool enabled);

    // The window's state.
    bool Rotated = false;            // the board is seen from black's side
    bool PieceSelected = false;      // a first click has picked a piece; the destination is awaited
    TMove UserMove{{0, 0}, {0, 0}};  // the move being entered by hand
    std::int32_t MoveCount = 0;      // half-moves played in this game
    std::int32_t RootMoveCount = 0;  // root moves of the last search, as its progress reported
    std::int32_t AutoDepth = 0;      // the depth of the "Auto" entry, adapted after each search

    TDeskImages DeskImages;
    TRandom noise_ = TRandom::Off();
    TQtMessageBoxes qtBoxes_;
    TMessageBoxes* boxes_ = &qtBoxes_;
    TClock clock_;
    TThinker thinker_;
    TEventPump pump_;
    bool thinking_ = false;        // the computer's search is running
    bool closeRequested_ = false;  // the window was closed during the search
};

}  // namespace pinarki
