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
    // The form's words, from the program's one table of texts.
    setWindowTitle(texts::Title);
    TurnLabel->setText(texts::WhiteToMove);
    CompMoveButton->setToolTip(texts::ComputerMoveTip);
    BreakButton->setToolTip(texts::StopTip);
    DepthComboBox->setToolTip(texts::DepthTip);
    ProgressBar->setToolTip(texts::ProgressTip);
    Start1->setToolTip(texts::NewGameTip);
    Start2->setToolTip(texts::NewGameTip);
    Rotate->setToolTip(texts::RotateTip);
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
    controller_.NewGame(GamePosition);
    GamePosition = controller_.Position();  // the game's count of half-moves comes with it
    controller_.SetThinker(&thinker_);
    controller_.SetArchive(&archive_);
    controller_.SetListener([this](TGameController::TEvent event) { Told(event); });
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
            controller_.DropHint();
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
        FollowBoard();
        const THandMove result = controller_.PlayByHand(UserMove);
        if (result == THandMove::Played || result == THandMove::Finished) ShowPlayed();
        // A game won or drawn here has been filed already (the archive); it is announced.
        if (result == THandMove::Finished) {
            CheckGameOver();
        } else if (result == THandMove::Played) {
            played = true;
        } else if (result == THandMove::Illegal && !illegalBoxOpen_) {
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

void TForm1::FollowBoard() {
    if (!(GamePosition == controller_.Position())) controller_.NewGame(GamePosition);
}

void TForm1::ShowPlayed() {
    const TGame& game = controller_.Game();
    const TPosition& before = game.PositionAt(game.PlayedCount() - 1);
    const TMove move = *game.LastMove();
    Animate(before, move);
    ++MoveCount;
    AddHistoryString(MoveCount, before.GetTurn(), move);
    GamePosition = game.Position();
    ShowTurn();
}

std::int32_t TForm1::HistoryShift() const {
    return controller_.Game().Start().GetTurn() == CellWhite ? 0 : 1;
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
    const std::int32_t shift = HistoryShift();
    moveCount += shift;
    const int index = (moveCount - 1) / 2;
    if (side != CellWhite && index == 0 && shift != 0 && HistoryListBox->count() == 0)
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

void TForm1::FormClose() {
    StopSearch();
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    if (thinking_) {
        // The search is unwinding from the stop request; the turn ends first and then closes
        // the window (ThinkEnded).
        closeRequested_ = true;
        event->ignore();
        return;
    }
    actions_->WindowClosing();
    event->accept();
}

// --- New game and game over ----------------------------------------------------------------------

void TForm1::Restart() {
    controller_.Restart();
    ShowNewGame();
}

void TForm1::ShowNewGame() {
    GamePosition = controller_.Position();
    MoveCount = 0;
    HistoryListBox->clear();
    SetLabel(TurnLabel, texts::WhiteToMove);
    Rotated = false;
    PieceSelected = false;
    RootMoveCount = InitialRootMoveCount;
    AutoDepth = InitialAutoDepth;
    PlaceLabels();
    DrawGrid->repaint();
    emit GameChanged();
}

void TForm1::NewGame(TLayoutKind layout) {
    if (thinking_) return;
    if (MoveCount != 0 && !GameOver() &&
        boxes_->Show(texts::AbandonGame, texts::Warning, TMessageButtons::YesNo, this) ==
            TMessageAnswer::No)
        return;
    controller_.NewGame(layout);
    ShowNewGame();
}

void TForm1::Start1Click() {
    NewGame(TLayoutKind::Rectangle);
}

void TForm1::Start2Click() {
    NewGame(TLayoutKind::Triangle);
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
    controller_.SetRules(rules);
    GamePosition.SetHomeRule(rules.HomeRule);
    QStringList on;
    if (rules.HomeRule) on << texts::HomeRule;
    if (rules.DrawByRepetition) on << texts::DrawByRepetition;
    const QString title = texts::Title;
    setWindowTitle(on.isEmpty() ? title : title + u' ' + on.join(QStringLiteral(", ")));
}

void TForm1::CheckGameOver() {
    if (thinking_) return;
    FollowBoard();
    if (GamePosition.Winner() != NoWinner)
        AnnounceWinner();
    else if (DrawnByRepetition())
        AnnounceDraw();
}

bool TForm1::DrawnByRepetition() const {
    return controller_.Outcome().Drawn();
}

void TForm1::AnnounceDraw() {
    boxes_->ShowBeside(texts::Drawn, texts::AnnounceWinner, this,
                       QRect(DrawGrid->mapToGlobal(QPoint(0, 0)), DrawGrid->size()));
    Restart();
}

// --- Beyond the buttons: set-up games, take back and replay --------------------------------------

void TForm1::SetUpGame(const TPosition& start, const std::vector<TMove>& moves, bool announce) {
    SetUpGame(TGameController::Prepare({start, moves, HouseRules()}).Game, announce);
}

void TForm1::SetUpGame(const TGame& game, bool announce) {
    // The restart steps, from the given game instead of the layout's start.
    if (thinking_ || !controller_.SetUp(game)) return;
    Rotated = false;
    RootMoveCount = InitialRootMoveCount;
    AutoDepth = InitialAutoDepth;
    PlaceLabels();
    ShowGame();
    // A finished game set up unannounced stays in review at its last position.
    if (announce)
        CheckGameOver();
    else if (GameOver())
        ShowReview();
}

void TForm1::TakeBack() {
    if (thinking_ || !controller_.TakeBack()) return;
    ShowGame();
}

void TForm1::ReplayMove() {
    if (thinking_ || !controller_.Replay()) return;
    ShowGame();
}

void TForm1::ShowGame() {
    // The moves written again from the start, the way they were played the first time, so that
    // the board, the side to move, the count and the history lines are exactly what they were.
    const TGame& game = controller_.Game();
    GamePosition = game.Position();
    MoveCount = 0;
    HistoryListBox->clear();
    const std::span<const TMove> played = game.Played();
    for (std::size_t ply = 0; ply < played.size(); ++ply) {
        ++MoveCount;
        AddHistoryString(MoveCount, game.PositionAt(ply).GetTurn(), played[ply]);
    }
    ShowTurn();
    PieceSelected = false;
    DrawGrid->repaint();
    emit GameChanged();
}

}  // namespace pinarki
