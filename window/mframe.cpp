#include "mframe.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>
#include <span>

#include "autodepth.h"
#include "fonts.h"
#include "gameactions.h"
#include "notation.h"
#include "random.h"
#include "record.h"
#include "search.h"
#include "texts.h"

namespace pinarki {

namespace {

// The history shows one line per full move in lines 16 pixels high (at the window's scale).
class THistoryItemDelegate : public QStyledItemDelegate {
  public:
    THistoryItemDelegate(QObject* parent, const TWindowScale* scale)
        : QStyledItemDelegate(parent), scale_(scale) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), scale_->Of(16));
    }

  private:
    const TWindowScale* scale_;
};

}  // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setupUi(this);
    // A fixed dialog-style frame: a close box, no minimise or maximise box, no resizing.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(469, 333);
    move(198, 131);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    SetFonts();
    HistoryListBox->setItemDelegate(new THistoryItemDelegate(HistoryListBox, &scale_));
    Start1->setIcon(ButtonIcon(TButtonPicture::Start1));
    Start2->setIcon(ButtonIcon(TButtonPicture::Start2));
    Rotate->setIcon(ButtonIcon(TButtonPicture::Rotate));

    connect(DrawGrid, &TDrawGrid::DrawCell, this, &TForm1::DrawGridDrawCell);
    connect(DrawGrid, &TDrawGrid::Click, this, &TForm1::DrawGridClick);
    connect(DrawGrid, &TDrawGrid::Exit, this, &TForm1::DrawGridExit);
    connect(Rotate, &QPushButton::clicked, this, &TForm1::RotateClick);
    connect(CompMoveButton, &QPushButton::clicked, this, &TForm1::CompMoveButtonClick);
    connect(BreakButton, &QPushButton::clicked, this, &TForm1::BreakButtonClick);
    connect(Start1, &QPushButton::clicked, this, &TForm1::Start1Click);
    connect(Start2, &QPushButton::clicked, this, &TForm1::Start2Click);
    connect(HistoryListBox, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* line) { HistoryLineClicked(HistoryListBox->row(line)); });

    FormCreate();
    NoteDesignedLayout();
    game_.Reset(GamePosition);
    GamePosition = game_.Position();  // the game's count of half-moves comes with it
    actions_ = new TGameActions(this);
}

TForm1::~TForm1() = default;

void TForm1::SetFonts() {
    const auto scaled = [this](const TFontChoice& choice) {
        QFont font = ChooseFont(choice);
        font.setPixelSize(scale_.Of(choice.PixelSize));
        return font;
    };
    const QFont window = scaled(WindowFontChoice);
    setFont(window);
    QFont bold = window;
    bold.setBold(true);
    for (QWidget* w : std::initializer_list<QWidget*>{
             TurnLabel, CompMoveButton, BreakButton, LabelA, LabelB, LabelC, LabelD, LabelE, LabelF,
             LabelG, LabelH, Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8})
        w->setFont(bold);
    // The history needs a fixed pitch so that the moves stand in columns.
    HistoryListBox->setFont(scaled(HistoryFontChoice));
}

void TForm1::FormCreate() {
    GamePosition = TPosition();
    GamePosition.LoadStartLayout(RectangleLayout);
    GamePosition.ResetToStart();
    Rotated = false;
    PieceSelected = false;
    MoveCount = 0;
    DepthComboBox->setCurrentIndex(0);
    RootMoveCount = InitialRootMoveCount;
    AutoDepth = InitialAutoDepth;
    DrawGrid->resize(TDrawGrid::FittingWidth(), TDrawGrid::FittingHeight());
    PlaceLabels();
    noise_ = TRandom::FromClock();
    SetLabel(TurnLabel, TurnLabel->text());
}

// --- The board view ------------------------------------------------------------------------------

void TForm1::PlaceLabels() {
    const QRect g = DrawGrid->geometry();
    const TGridMetrics& m = DrawGrid->Metrics();
    const int cw = m.Cell, rh = m.Cell, lw = m.Line, gap = scale_.Of(3), up = scale_.Of(5);
    QLabel* const files[] = {LabelA, LabelB, LabelC, LabelD, LabelE, LabelF, LabelG, LabelH};
    for (int i = 0; i < 8; ++i) {
        files[i]->move(g.left() + i * (cw + lw) + cw / 2, g.top() + g.height() + gap);
        SetLabel(files[i], QString(QChar(u'a' + (Rotated ? 7 - i : i))));
    }
    QLabel* const ranks[] = {Label1, Label2, Label3, Label4, Label5, Label6, Label7, Label8};
    for (int k = 1; k <= 8; ++k) {
        ranks[k - 1]->move(g.left() + g.width() + gap, g.top() + (8 - k) * (rh + lw) + rh / 2 - up);
        SetLabel(ranks[k - 1], QString::number(Rotated ? 9 - k : k));
    }
}

void TForm1::RotateClick() {
    if (thinking_) return;
    Rotated = !Rotated;
    DrawGrid->repaint();
    PlaceLabels();
}

void TForm1::DrawGridExit() {
    PieceSelected = false;
    DrawGrid->repaint();
}

// --- The player's move ---------------------------------------------------------------------------

void TForm1::DrawGridClick() {
    // The board is locked while the computer thinks, and read-only under review.
    if (thinking_ || IsReviewing()) return;
    const int col = DrawGrid->Col(), row = DrawGrid->Row();
    const TSquare square = SquareOfCell(col, row);
    bool played = false;
    if (!PieceSelected) {
        if (GamePosition.GetCell(square.File, square.Rank) == GamePosition.GetTurn()) {
            PieceSelected = true;
            UserMove.From = square;
            hint_.reset();
        }
    } else if (pickAnother_ && square == UserMove.From) {
        // The picked piece clicked again: put down, with nothing to say.
        PieceSelected = false;
    } else if (pickAnother_ &&
               GamePosition.GetCell(square.File, square.Rank) == GamePosition.GetTurn()) {
        // Another piece of the side to move: no move can end there, so it is picked instead.
        UserMove.From = square;
    } else {
        PieceSelected = false;
        UserMove.To = square;
        if (GamePosition.IsLegalMove(UserMove)) {
            PlayMove(UserMove);
            if (GamePosition.Winner() != NoWinner || DrawnByRepetition())
                FinishGame();
            else
                played = true;
        } else if (!illegalBoxOpen_) {
            // Nothing has changed; the box has no owner, so the board stays usable meanwhile.
            // While it is open, another impossible move adds no second box on top of it.
            illegalBoxOpen_ = true;
            boxes_->Show(texts::IllegalMove, texts::Attention, TMessageButtons::Ok, nullptr);
            illegalBoxOpen_ = false;
        }
    }
    DrawGrid->repaint();
    emit GameChanged();
    if (played) emit PlayedByHand();
}

void TForm1::PlayMove(TMove move) {
    // Something set the board directly (a composed position): the game goes on from there.
    if (!(GamePosition == game_.Position())) game_.Reset(GamePosition);
    const std::uint8_t side = GamePosition.GetTurn();
    const TPosition before = GamePosition;
    if (!game_.Play(move)) return;
    Animate(before, move);
    reviewPly_.reset();
    ++MoveCount;
    AddHistoryString(MoveCount, side, move);
    GamePosition = game_.Position();
    ShowTurn();
}

void TForm1::ShowTurn() {
    SetLabel(TurnLabel,
             GamePosition.GetTurn() == CellWhite ? texts::WhiteToMove : texts::BlackToMove);
}

void TForm1::SetLabel(QLabel* label, const QString& text) {
    label->setText(text);
    label->adjustSize();
}

// --- The move history ----------------------------------------------------------------------------

void TForm1::AddHistoryString(std::int32_t moveCount, std::uint8_t side, TMove move) {
    // A game that black began counts its half-moves as if white had made one before.
    moveCount += historyShift_;
    const int index = (moveCount - 1) / 2;
    if (side != CellWhite && index == 0 && historyShift_ != 0 && HistoryListBox->count() == 0)
        HistoryListBox->addItem(QStringLiteral("01: ... "));
    if (side == CellWhite) {
        // The line waits for black's reply after a blank.
        HistoryListBox->addItem(
            QString::fromStdString(FormatHistoryLine(moveCount / 2 + 1, move, std::nullopt)) +
            u' ');
    } else {
        QListWidgetItem* line = HistoryListBox->item(index);
        if (line == nullptr) return;  // black's reply always extends the line of white's move
        line->setText(line->text() + QString::fromStdString(FormatMove(move)));
    }
    // Follow the game to its newest line without leaving any line highlighted.
    if (QListWidgetItem* line = HistoryListBox->item(index)) HistoryListBox->scrollToItem(line);
    HistoryListBox->setCurrentRow(-1);
    HistoryListBox->clearSelection();
}

// --- The computer's move -------------------------------------------------------------------------

void TForm1::SetGameControlsEnabled(bool enabled) {
    CompMoveButton->setEnabled(enabled);
    DrawGrid->setEnabled(enabled);
    Start1->setEnabled(enabled);
    Start2->setEnabled(enabled);
    Rotate->setEnabled(enabled);
    DepthComboBox->setEnabled(enabled);
    emit GameChanged();
}

TMove TForm1::Think() {
    thinking_ = true;
    // Disabling the control that holds the focus would pass it down the tab chain to the
    // history, which then draws its first line as if it were chosen. The window keeps the focus
    // itself while the computer thinks, and it goes back where it was afterwards.
    const QPointer<QWidget> focused = focusWidget();
    if (focused != nullptr) setFocus(Qt::OtherFocusReason);
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    SetGameControlsEnabled(false);
    BreakButton->setEnabled(true);
    // A fixed entry is that many plies; "Auto" (0) is the thinking time.
    const int entry = DepthComboBox->currentIndex();
    const TMove result = computer_.Think(
        GamePosition, entry,
        [this, entry](std::int32_t done, std::int32_t total) {
            if (entry != 0) {
                ShowProgress(done, total);
            } else {
                // The share of the thinking time; full when the move is found.
                ProgressBar->setValue(done);
                if (done == total) ProgressBar->repaint();
            }
        },
        pump_.Start(), &noise_,
        // The game's history, unless the board was set apart from it (PlayMove then starts the
        // game anew); nothing changes the game while the computer thinks.
        GamePosition == game_.Position() ? game_.EarlierPositions() : std::span<const TPosition>());

    SetGameControlsEnabled(true);
    if (focused != nullptr && focused->isEnabled()) {
        focused->setFocus(Qt::OtherFocusReason);
    } else if (BreakButton->hasFocus()) {
        setFocus(Qt::OtherFocusReason);
    }
    BreakButton->setEnabled(false);
    ProgressBar->setValue(0);
    QGuiApplication::restoreOverrideCursor();
    thinking_ = false;
    return closeRequested_ ? TMove{{0, 0}, {0, 0}} : result;
}

void TForm1::CompMoveButtonClick() {
    // One search at a time: the pump can deliver events, never a second turn. A finished game
    // under review has no turn; a review of a game in progress ends for it.
    if (thinking_ || (IsReviewing() && GameOver())) return;
    EndReview();
    const TMove result = Think();
    if (!result.IsNull()) {
        PlayMove(result);
        DrawGrid->repaint();
    }
    emit GameChanged();

    if (closeRequested_) {
        // The window was closed during the search: the search has unwound, nothing more is shown
        // and the window now really closes.
        close();
        return;
    }
    if (GamePosition.Winner() != NoWinner || DrawnByRepetition()) FinishGame();
}

void TForm1::ShowHint() {
    if (thinking_ || GamePosition.Winner() != NoWinner) return;
    EndReview();
    hint_.reset();
    const TMove result = Think();
    if (!result.IsNull()) hint_ = THint{GamePosition, result};
    DrawGrid->repaint();
    emit GameChanged();
    if (closeRequested_) close();
}

std::optional<TMove> TForm1::ShownHint() const {
    // The marks belong to the position they were found for, and go once a piece is picked.
    if (!hint_ || PieceSelected || IsReviewing() || !(hint_->Position == GamePosition))
        return std::nullopt;
    return hint_->Move;
}

void TForm1::ShowProgress(std::int32_t done, std::int32_t total) {
    if (total > 0) ProgressBar->setValue(done * 100 / total);
    RootMoveCount = total;
}

void TForm1::BreakButtonClick() {
    StopThinking();
}

void TForm1::MoveNowClick() {
    if (thinking_) computer_.MoveNow();
}

void TForm1::FormClose() {
    StopThinking();
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    if (thinking_) {
        // The search is unwinding from the stop request; the turn ends first and then closes
        // the window (CompMoveButtonClick).
        closeRequested_ = true;
        event->ignore();
        return;
    }
    actions_->WindowClosing();
    event->accept();
}

// --- New game and game over ----------------------------------------------------------------------

void TForm1::Restart() {
    GamePosition.ResetToStart();
    MoveCount = 0;
    HistoryListBox->clear();
    GamePosition.SetTurn(CellWhite);
    SetLabel(TurnLabel, texts::WhiteToMove);
    Rotated = false;
    PieceSelected = false;
    RootMoveCount = InitialRootMoveCount;
    AutoDepth = InitialAutoDepth;
    PlaceLabels();
    historyShift_ = 0;
    reviewPly_.reset();
    game_.Reset(GamePosition);
    GamePosition = game_.Position();
    DrawGrid->repaint();
    emit GameChanged();
}

void TForm1::NewGame(const TLayout& layout) {
    if (thinking_) return;
    if (MoveCount != 0 && !GameOver() &&
        boxes_->Show(texts::AbandonGame, texts::Warning, TMessageButtons::YesNo, this) ==
            TMessageAnswer::No)
        return;
    GamePosition.LoadStartLayout(layout);
    Restart();
}

void TForm1::Start1Click() {
    NewGame(RectangleLayout);
}

void TForm1::Start2Click() {
    NewGame(TriangleLayout);
}

void TForm1::FinishGame() {
    // Written away before the box: the restart after it clears the board and the kept game.
    emit GameFinished();
    CheckGameOver();
}

void TForm1::AnnounceWinner() {
    const QString text = GamePosition.Winner() == CellWhite ? texts::WhiteWon : texts::BlackWon;
    // Beside the board: the filled target stays in sight.
    boxes_->ShowBeside(text, texts::AnnounceWinner, this,
                       QRect(DrawGrid->mapToGlobal(QPoint(0, 0)), DrawGrid->size()));
    Restart();
}

// --- The house rules -----------------------------------------------------------------------------

void TForm1::SetHouseRules(const THouseRules& rules) {
    game_.SetRules(rules);
    GamePosition.SetHomeRule(rules.HomeRule);
    QStringList on;
    if (rules.HomeRule) on << texts::HomeRule;
    if (rules.DrawByRepetition) on << texts::DrawByRepetition;
    const QString title = texts::Title;
    setWindowTitle(on.isEmpty() ? title : title + u' ' + on.join(QStringLiteral(", ")));
}

void TForm1::CheckGameOver() {
    if (thinking_) return;
    if (GamePosition.Winner() != NoWinner)
        AnnounceWinner();
    else if (DrawnByRepetition())
        AnnounceDraw();
}

bool TForm1::DrawnByRepetition() const {
    return game_.Outcome().Drawn();
}

void TForm1::AnnounceDraw() {
    boxes_->ShowBeside(texts::Drawn, texts::AnnounceWinner, this,
                       QRect(DrawGrid->mapToGlobal(QPoint(0, 0)), DrawGrid->size()));
    Restart();
}

// --- Beyond the buttons: set-up games, take back and replay --------------------------------------

void TForm1::SetUpGame(const TPosition& start, const std::vector<TMove>& moves, bool announce) {
    if (thinking_) return;
    // The restart steps, from the given position instead of the layout's start.
    game_.Reset(start);
    for (const TMove move : moves)
        if (!game_.Play(move)) break;
    Rotated = false;
    RootMoveCount = InitialRootMoveCount;
    AutoDepth = InitialAutoDepth;
    PlaceLabels();
    reviewPly_.reset();
    ShowGame();
    if (announce)
        CheckGameOver();
    else if (GameOver())
        ReviewAt(game_.PlayedCount());
}

void TForm1::TakeBack() {
    if (thinking_ || !game_.TakeBack()) return;
    ShowGame();
}

void TForm1::ReplayMove() {
    if (thinking_ || !game_.Replay()) return;
    ShowGame();
}

void TForm1::ShowGame() {
    // The moves written again from the start, the way they were played the first time, so that
    // the board, the side to move, the count and the history lines are exactly what they were.
    GamePosition = game_.Position();
    MoveCount = 0;
    HistoryListBox->clear();
    historyShift_ = game_.Start().GetTurn() == CellWhite ? 0 : 1;
    const std::span<const TMove> played = game_.Played();
    for (std::size_t ply = 0; ply < played.size(); ++ply) {
        ++MoveCount;
        AddHistoryString(MoveCount, game_.PositionAt(ply).GetTurn(), played[ply]);
    }
    reviewPly_.reset();
    ShowTurn();
    PieceSelected = false;
    DrawGrid->repaint();
    emit GameChanged();
}

}  // namespace pinarki
