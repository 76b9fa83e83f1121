// Monkey play of the window: seeded random actions of a careless player (clicks anywhere on the
// board, moves played by clicks, arrow keys on the board, ">>>" at small depths, the stop button
// and the close box from inside the search's pump at random moments, both new-game buttons with
// random answers, rotation, depth changes, focus changes, take back and replay by their keys, the
// board's marks turned on and off, and the menu's keys pressed during the search), with the
// window's invariants checked after every action and, during the computer's turn, from inside the
// pump:
//
//   - each colour has as many pieces on the board as its starting layout;
//   - the turn label names the side to move, and white moves after an even number of half-moves;
//   - the history has (MoveCount + 1) div 2 lines;
//   - while idle exactly the game controls are enabled, the stop button is not, the bar is empty;
//   - while thinking the game controls are disabled, the stop button is enabled, and the game
//     (position, count, history) is that of the start of the turn, whatever is clicked or
//     pressed, and no file dialog is asked for;
//   - after every restart nothing is selected, the count is 0, the history empty, the board
//     unrotated, the automatic depth back at its start;
//   - nobody has won while the window is idle (a win is announced and the game restarted).
//
// Each action that has a definite outcome is also checked for it: a move entered by clicks is
// played exactly, a refused one changes nothing, a stopped or closed turn plays nothing, a
// history line shows the position after its last half-move without changing the game.
//
// PINARKI_MONKEY_ACTIONS sets the actions per seed (default 400, three seeds).
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <random>
#include <set>

#include "drawgrid.h"
#include "filedialogs.h"
#include "gameactions.h"
#include "harness.h"  // the window tests' won games
#include "messageboxes.h"
#include "mframe.h"
#include "movegen.h"
#include "notation.h"
#include "random.h"
#include "search.h"
#include "texts.h"

using namespace pinarki;

namespace {

const QString kWhiteToMove = texts::WhiteToMove;
const QString kBlackToMove = texts::BlackToMove;
const QString kImpossible = texts::IllegalMove;
const QString kWinnerCaption = texts::AnnounceWinner;
const QString kNewGameCaption = texts::Warning;

// The searches the monkey starts stay small: at most three plies (the race search's floor may
// still lift them to four).
constexpr std::int32_t kMaxDepth = 3;

// Answers the new-game question at random; records what was shown.
class TRandomBoxes final : public TMessageBoxes {
  public:
    explicit TRandomBoxes(std::mt19937& random) : random_(random) {}

    int Impossible = 0, Winners = 0, Questions = 0, No = 0;
    bool AlwaysYes = false;
    std::function<void(const QString& text, const QString& caption)> OnShow;

    TMessageAnswer Show(const QString& text, const QString& caption, TMessageButtons buttons,
                        QWidget*) override {
        if (OnShow) OnShow(text, caption);
        if (caption == kWinnerCaption) ++Winners;
        if (text == kImpossible) ++Impossible;
        if (buttons == TMessageButtons::Ok) return TMessageAnswer::Ok;
        ++Questions;
        const bool yes = AlwaysYes || random_() % 2 == 0;
        No += !yes;
        return yes ? TMessageAnswer::Yes : TMessageAnswer::No;
    }

  private:
    std::mt19937& random_;
};

// Counts the file dialogs asked for; none is ever shown.
class TCountingDialogs final : public TFileDialogs {
  public:
    int Asked = 0;
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        ++Asked;
        return {};
    }
    QString OpenFileName(QWidget*, const QString&, const QString&) override {
        ++Asked;
        return {};
    }
};

// What a turn's pump does at one random moment.
enum class TPumpAction { None, Break, Close, Poke };

int CountPieces(const TPosition& pos, TCell colour, bool start) {
    int n = 0;
    for (int f = 0; f <= 7; ++f)
        for (int r = 1; r <= 8; ++r)
            n += (start ? pos.GetStartCell(f, r) : pos.GetCell(f, r)) == colour;
    return n;
}

QStringList HistoryLines(const TForm1& form) {
    QStringList lines;
    for (int i = 0; i < form.HistoryListBox->count(); ++i)
        lines << form.HistoryListBox->item(i)->text();
    return lines;
}

QPoint CellCentre(int col, int row) {
    return TDrawGrid::CellRect(col, row).center();
}

QPoint CellOf(const TForm1& form, TSquare s) {
    return form.IsRotated() ? QPoint(7 - s.File, s.Rank - 1) : QPoint(s.File, 8 - s.Rank);
}

std::vector<QWidget*> GameControls(const TForm1& form) {
    return {form.CompMoveButton, form.DrawGrid, form.Start1,
            form.Start2,         form.Rotate,   form.DepthComboBox};
}

// Everything that the invariants hold while the window is idle; an empty text when they hold.
QString IdleViolation(const TForm1& form) {
    const TPosition& pos = form.GamePosition;
    for (const TCell colour : {CellWhite, CellBlack})
        if (CountPieces(pos, colour, false) != CountPieces(pos, colour, true))
            return QStringLiteral("pieces of colour %1: %2 on the board, %3 in the layout")
                .arg(colour)
                .arg(CountPieces(pos, colour, false))
                .arg(CountPieces(pos, colour, true));
    const QString turn = pos.GetTurn() == CellWhite ? kWhiteToMove : kBlackToMove;
    if (form.TurnLabel->text() != turn)
        return "turn label " + form.TurnLabel->text() + " for " + turn;
    if ((form.GetMoveCount() % 2 == 0) != (pos.GetTurn() == CellWhite))
        return QStringLiteral("side to move %1 after %2 half-moves")
            .arg(pos.GetTurn())
            .arg(form.GetMoveCount());
    if (form.HistoryListBox->count() != (form.GetMoveCount() + 1) / 2)
        return QStringLiteral("%1 history lines for %2 half-moves")
            .arg(form.HistoryListBox->count())
            .arg(form.GetMoveCount());
    if (form.IsThinking()) return QStringLiteral("thinking while idle");
    for (QWidget* w : GameControls(form))
        if (!w->isEnabled()) return w->objectName() + " disabled while idle";
    if (form.BreakButton->isEnabled()) return QStringLiteral("BreakButton enabled while idle");
    if (form.ProgressBar->value() != 0) return QStringLiteral("progress bar not empty while idle");
    if (pos.Winner() != NoWinner) return QStringLiteral("a won position stands on the board");
    if (form.LabelA->text() != (form.IsRotated() ? "h" : "a") ||
        form.Label1->text() != (form.IsRotated() ? "8" : "1"))
        return QStringLiteral("coordinate labels do not match the view");
    return {};
}

QString RestartViolation(const TForm1& form) {
    if (form.IsPieceSelected()) return QStringLiteral("a piece selected after a restart");
    if (form.GetMoveCount() != 0 || form.HistoryListBox->count() != 0)
        return QStringLiteral("moves left after a restart");
    if (form.IsRotated()) return QStringLiteral("rotated after a restart");
    if (form.GamePosition.GetTurn() != CellWhite)
        return QStringLiteral("black to move after a restart");
    if (form.GetAutoDepth() != 4 || form.GetRootMoveCount() != 15)
        return QStringLiteral("depth state not reset");
    TPosition start = form.GamePosition;
    start.ResetToStart();
    if (!(start == form.GamePosition))
        return QStringLiteral("the board is not the starting layout");
    return {};
}

// The game as far as the window keeps it, for "nothing changed" checks.
struct TGameState {
    TPosition Position;
    std::int32_t MoveCount;
    QStringList History;
    bool Rotated;
    std::int32_t AutoDepth;
    std::int32_t RootMoveCount;

    explicit TGameState(const TForm1& form)
        : Position(form.GamePosition),
          MoveCount(form.GetMoveCount()),
          History(HistoryLines(form)),
          Rotated(form.IsRotated()),
          AutoDepth(form.GetAutoDepth()),
          RootMoveCount(form.GetRootMoveCount()) {}

    bool operator==(const TGameState& o) const {
        // Not RootMoveCount: every root report of a search sets it, also of a stopped one.
        return Position == o.Position && MoveCount == o.MoveCount && History == o.History &&
               Rotated == o.Rotated && AutoDepth == o.AutoDepth;
    }
};

}  // namespace

class TestMonkey : public QObject {
    Q_OBJECT

    std::mt19937 random_{1};
    std::unique_ptr<TRandomBoxes> boxes_;
    std::unique_ptr<TForm1> form_;
    std::chrono::steady_clock::time_point clock_{};
    TCountingDialogs dialogs_;

    // The pump hook: the window's own pump runs on every call; at call FireAt the chosen action.
    struct THook {
        TestMonkey* Test = nullptr;
        TPump Inner;
        std::uint64_t Calls = 0;
        std::uint64_t FireAt = 0;
        TPumpAction Action = TPumpAction::None;
        bool Fired = false;
        bool Searching = false;
        QString Failure;  // the first invariant broken inside the pump
        std::unique_ptr<TGameState> AtStart;
        QString LabelAtStart;
    } hook_;

    int Uniform(int n) { return int(random_() % std::uint32_t(n)); }

    void NewForm() {
        form_ = std::make_unique<TForm1>();
        form_->SetMessageBoxes(boxes_.get());
        form_->Actions().SetFileDialogs(&dialogs_);
        // A position that a paste during the search would set up, if it got through.
        QGuiApplication::clipboard()->setText(QStringLiteral(
            "....bbbb/....bbbb/....bbbb/......../...w..../wwww..../www...../wwww.... b rect"));
        form_->SetNoise(TRandom(random_()));
        // A fed clock: each turn seems to take no time, a second and a half, or 25 s, so that
        // the automatic depth goes up and down.
        form_->SetClock([this] {
            static const int steps[] = {0, 0, 1500, 25000};
            clock_ += std::chrono::milliseconds(steps[Uniform(4)]);
            return clock_;
        });
        form_->SetThinker([this](const TPosition& position, std::int32_t depth,
                                 const TProgressProc& progress, TPump pump, TRandom* noise) {
            hook_.Inner = pump;
            hook_.Calls = 0;
            hook_.Searching = true;
            const TMove move = FindBestMove(position, std::min(depth, kMaxDepth), progress,
                                            TPump(&TestMonkey::Tick, &hook_), noise);
            hook_.Searching = false;
            return move;
        });
        hook_.Test = this;
        form_->show();
        QApplication::setActiveWindow(form_.get());
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    // Inside the search: what must hold while the computer thinks.
    QString ThinkingViolation() const {
        const TForm1& form = *form_;
        if (!form.IsThinking()) return QStringLiteral("not thinking inside the search");
        for (QWidget* w : GameControls(form))
            if (w->isEnabled()) return w->objectName() + " enabled while thinking";
        if (!form.BreakButton->isEnabled() && !hook_.Fired)
            return QStringLiteral("BreakButton disabled while thinking");
        if (!(TGameState(form) == *hook_.AtStart))
            return QStringLiteral("the game changed during the search");
        if (dialogs_.Asked != 0)
            return QStringLiteral("a file dialog was asked for during the search");
        if (form.TurnLabel->text() != hook_.LabelAtStart)
            return QStringLiteral("turn label changed during the search");
        return {};
    }

    static void Tick(void* context) {
        THook& h = *static_cast<THook*>(context);
        h.Inner();
        ++h.Calls;
        // The search runs on its own thread; the window is looked at and acted on from its own,
        // the search waiting meanwhile.
        const auto onWindow = [&h](auto act) {
            QMetaObject::invokeMethod(h.Test->form_.get(), act, Qt::BlockingQueuedConnection);
        };
        TestMonkey& t = *h.Test;
        if (h.Failure.isEmpty() && (h.Calls % 256 == 1 || h.Calls == h.FireAt))
            onWindow([&] { h.Failure = t.ThinkingViolation(); });
        if (h.Calls != h.FireAt || h.Fired) return;
        h.Fired = true;
        onWindow([&] { Act(h); });
    }

    static void Act(THook& h) {
        TestMonkey& t = *h.Test;
        switch (h.Action) {
            case TPumpAction::None:
                break;
            case TPumpAction::Break:
                QTest::mouseClick(t.form_->BreakButton, Qt::LeftButton);
                break;
            case TPumpAction::Close:
                t.form_->close();
                break;
            case TPumpAction::Poke:
                t.Poke();
                break;
        }
    }

    // Clicks and keys on the locked controls during the search: none may reach the game.
    void Poke() {
        TForm1& form = *form_;
        static const char* const menuKeys[] = {"Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z", "Ctrl+V",
                                               "Ctrl+O", "Ctrl+S", "Ctrl+R"};
        for (int i = 0; i < 6; ++i) {
            switch (Uniform(7)) {
                case 0:
                    QTest::mouseClick(form.DrawGrid, Qt::LeftButton, {},
                                      CellCentre(Uniform(8), Uniform(8)));
                    break;
                case 1:
                    QTest::mouseClick(form.Start1, Qt::LeftButton);
                    break;
                case 2:
                    QTest::mouseClick(form.Start2, Qt::LeftButton);
                    break;
                case 3:
                    QTest::mouseClick(form.Rotate, Qt::LeftButton);
                    break;
                case 4:
                    QTest::mouseClick(form.CompMoveButton, Qt::LeftButton);
                    break;
                case 5:
                    QTest::keyClick(form.DrawGrid, Qt::Key_Left);
                    break;
                case 6:
                    QTest::keySequence(&form, QKeySequence(QString(menuKeys[Uniform(7)])));
                    break;
            }
        }
        if (hook_.Failure.isEmpty()) hook_.Failure = ThinkingViolation();
    }

    // --- The actions. Each returns what it broke, or an empty text. ---

    QString ClickCell() {
        QTest::mouseClick(form_->DrawGrid, Qt::LeftButton, {}, CellCentre(Uniform(8), Uniform(8)));
        return {};
    }

    QString KeyOnBoard() {
        static const Qt::Key keys[] = {Qt::Key_Left,   Qt::Key_Right,   Qt::Key_Up,
                                       Qt::Key_Down,   Qt::Key_Home,    Qt::Key_End,
                                       Qt::Key_PageUp, Qt::Key_PageDown};
        form_->DrawGrid->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(form_->DrawGrid, keys[Uniform(8)]);
        return {};
    }

    // A move entered by two clicks: a legal one, or two random squares from a piece of the side
    // to move. A legal move is played (or wins and restarts), any other is refused unchanged.
    QString ClickMove(bool legal) {
        TForm1& form = *form_;
        if (form.IsPieceSelected()) form.HistoryListBox->setFocus(Qt::TabFocusReason);  // drop it
        if (form.IsPieceSelected())
            return QStringLiteral("the selection survived the focus change");
        const TPosition before = form.GamePosition;
        const TMoveList moves = before.GenerateMoves();
        if (moves.empty()) return {};
        TMove move = moves[Uniform(moves.size())];
        if (!legal) move.To = {std::uint8_t(Uniform(8)), std::uint8_t(1 + Uniform(8))};
        const TGameState state(form);
        const int winners = boxes_->Winners, impossible = boxes_->Impossible;

        QTest::mouseClick(form.DrawGrid, Qt::LeftButton, {},
                          CellCentre(CellOf(form, move.From).x(), CellOf(form, move.From).y()));
        if (!form.IsPieceSelected() || !(form.GetUserMove().From == move.From))
            return QStringLiteral("a click on a piece of the side to move did not select it");
        QTest::mouseClick(form.DrawGrid, Qt::LeftButton, {},
                          CellCentre(CellOf(form, move.To).x(), CellOf(form, move.To).y()));
        if (form.IsPieceSelected()) return QStringLiteral("still selected after the second click");

        if (before.IsLegalMove(move)) {
            if (boxes_->Winners > winners) return RestartViolation(form);
            TPosition after = before;
            after.MakeMove(move);
            after.SetTurn(TurnToggle);
            if (!(form.GamePosition == after))
                return "the move " + QString::fromStdString(FormatMove(move)) + " was not played";
            if (form.GetMoveCount() != state.MoveCount + 1)
                return QStringLiteral("the move was not counted");
            return {};
        }
        if (boxes_->Impossible != impossible + 1)
            return QStringLiteral("an impossible move was not refused");
        if (!(TGameState(form) == state)) return QStringLiteral("a refused move changed the game");
        return {};
    }

    QString ComputerMove() {
        TForm1& form = *form_;
        const TGameState state(form);
        const int winners = boxes_->Winners;
        const int action = Uniform(100);
        hook_.Action = action < 55   ? TPumpAction::None
                       : action < 85 ? TPumpAction::Break
                       : action < 95 ? TPumpAction::Poke
                                     : TPumpAction::Close;
        // Random moments over a wide range: the small depths pump from a dozen to tens of
        // thousands of times.
        hook_.FireAt = 1 + std::uint64_t(std::pow(
                               10.0, std::uniform_real_distribution<double>(0, 4.5)(random_)));
        hook_.Fired = false;
        hook_.Failure.clear();
        hook_.AtStart = std::make_unique<TGameState>(form);
        hook_.LabelAtStart = form.TurnLabel->text();
        QTest::mouseClick(form.CompMoveButton, Qt::LeftButton);

        if (!hook_.Failure.isEmpty()) return "inside the pump: " + hook_.Failure;
        if (hook_.Searching) return QStringLiteral("the turn ended inside the search");
        const bool stopped = hook_.Fired && (hook_.Action == TPumpAction::Break ||
                                             hook_.Action == TPumpAction::Close);
        if (hook_.Fired && hook_.Action == TPumpAction::Close) {
            // Closed inside the pump: nothing played, nothing shown, the window gone.
            if (form.isVisible())
                return QStringLiteral("the window stayed open after its close box");
            if (!(TGameState(form) == state))
                return QStringLiteral("a closed turn changed the game");
            ++closes_;
            NewForm();
            return {};
        }
        if (stopped) {
            ++stops_;
            if (!(TGameState(form) == state))
                return QStringLiteral("a stopped turn changed the game");
            return {};
        }
        if (boxes_->Winners > winners) return RestartViolation(form);
        if (form.GetMoveCount() != state.MoveCount + 1) {
            // Only a side without a move may pass its turn unplayed.
            if (!state.Position.GenerateMoves().empty())
                return QStringLiteral("the computer played no move");
            return {};
        }
        for (const TMove m : state.Position.GenerateMoves()) {
            TPosition after = state.Position;
            after.MakeMove(m);
            after.SetTurn(TurnToggle);
            if (after == form.GamePosition) {
                ++computerMoves_;
                return {};
            }
        }
        return QStringLiteral("the computer's move is not a legal move of the position");
    }

    QString NewGame(bool triangles) {
        TForm1& form = *form_;
        const TGameState state(form);
        const int questions = boxes_->Questions, no = boxes_->No;
        QTest::mouseClick(triangles ? form.Start2 : form.Start1, Qt::LeftButton);
        if (state.MoveCount == 0 && boxes_->Questions != questions)
            return QStringLiteral("asked before any move");
        if (state.MoveCount != 0 && boxes_->Questions != questions + 1)
            return QStringLiteral("not asked after moves");
        if (boxes_->No > no) {
            if (!(TGameState(form) == state))
                return QStringLiteral("answering No changed the game");
            return {};
        }
        const TLayout& layout = triangles ? TriangleLayout : RectangleLayout;
        for (int sq = 0; sq < 64; ++sq)
            if (form.GamePosition.GetStartCell(FileOf(sq), RankOf(sq)) != layout[sq])
                return QStringLiteral("the new game is not in its layout");
        ++restarts_;
        return RestartViolation(form);
    }

    QString RotateBoard() {
        const TGameState state(*form_);
        QTest::mouseClick(form_->Rotate, Qt::LeftButton);
        if (form_->IsRotated() == state.Rotated)
            return QStringLiteral("rotate did not turn the board");
        TGameState turned = state;
        turned.Rotated = !turned.Rotated;
        if (!(TGameState(*form_) == turned)) return QStringLiteral("rotating changed the game");
        return {};
    }

    QString ChangeDepth() {
        // "Auto" or one of the three smallest depths.
        form_->DepthComboBox->setCurrentIndex(Uniform(4));
        return {};
    }

    QString ChangeFocus() {
        TForm1& form = *form_;
        const bool wasOnBoard = form.DrawGrid->hasFocus();
        switch (Uniform(3)) {
            case 0:
                form.HistoryListBox->setFocus(Qt::TabFocusReason);
                break;
            case 1:
                form.CompMoveButton->setFocus(Qt::TabFocusReason);
                break;
            case 2:
                QTest::keyClick(&form, Qt::Key_Tab);
                break;
        }
        if (wasOnBoard && !form.DrawGrid->hasFocus() && form.IsPieceSelected())
            return QStringLiteral("the selection survived the board's loss of focus");
        return {};
    }

    // A whole won game entered by clicks from a new game, the board now and then turned between
    // moves: the winning move is announced and the game restarts in the same layout.
    QString ReplayWonGame() {
        static const struct {
            const char* Moves;
            bool Triangles;
        } games[] = {{pinarki::testing::RectangleWhiteWins, false},
                     {pinarki::testing::RectangleBlackWins, false},
                     {pinarki::testing::TriangleWhiteWins, true}};
        const auto& game = games[Uniform(3)];
        boxes_->AlwaysYes = true;
        const QString started = NewGame(game.Triangles);
        boxes_->AlwaysYes = false;
        if (!started.isEmpty()) return "new game: " + started;
        const int winners = boxes_->Winners;
        const std::vector<TMove> moves = pinarki::testing::Moves(game.Moves);
        for (std::size_t i = 0; i < moves.size(); ++i) {
            TForm1& form = *form_;
            if (Uniform(10) == 0) QTest::mouseClick(form.Rotate, Qt::LeftButton);
            if (form.IsPieceSelected()) form.HistoryListBox->setFocus(Qt::TabFocusReason);
            const QPoint from = CellOf(form, moves[i].From), to = CellOf(form, moves[i].To);
            QTest::mouseClick(form.DrawGrid, Qt::LeftButton, {}, CellCentre(from.x(), from.y()));
            QTest::mouseClick(form.DrawGrid, Qt::LeftButton, {}, CellCentre(to.x(), to.y()));
            if (i + 1 < moves.size()) {
                if (form.GetMoveCount() != int(i) + 1)
                    return QStringLiteral("replayed move %1 was not played").arg(i + 1);
                if (const QString v = IdleViolation(form); !v.isEmpty())
                    return QStringLiteral("after move %1: ").arg(i + 1) + v;
            }
        }
        if (boxes_->Winners != winners + 1)
            return QStringLiteral("the winning move was not announced");
        for (int sq = 0; sq < 64; ++sq)
            if (form_->GamePosition.GetStartCell(FileOf(sq), RankOf(sq)) !=
                (game.Triangles ? TriangleLayout : RectangleLayout)[sq])
                return QStringLiteral("the game after the win is not in the same layout");
        ++replays_;
        return RestartViolation(*form_);
    }

    QString CloseIdle() {
        form_->close();
        if (form_->isVisible()) return QStringLiteral("the idle window did not close");
        ++closes_;
        NewForm();
        return {};
    }

    // Ctrl+Z takes back one half-move, or nothing at the start; Ctrl+Y then plays it again
    // exactly. Left taken back half the time, so that the game goes on from there.
    QString TakeBack() {
        TForm1& form = *form_;
        const TGameState state(form);
        QTest::keyClick(&form, Qt::Key_Z, Qt::ControlModifier);
        if (state.MoveCount == 0) {
            if (!(TGameState(form) == state)) return QStringLiteral("take back at the start");
            return {};
        }
        if (form.GetMoveCount() != state.MoveCount - 1)
            return QStringLiteral("take back did not go one half-move back");
        if (form.IsPieceSelected()) return QStringLiteral("a selection survived take back");
        if (Uniform(2) == 0) return {};
        QTest::keyClick(&form, Qt::Key_Y, Qt::ControlModifier);
        if (!(TGameState(form) == state)) return QStringLiteral("replay did not restore the game");
        return {};
    }

    QString ToggleMarks() {
        QAction* item =
            Uniform(2) == 0 ? form_->Actions().ShowMoves : form_->Actions().ShowLastMove;
        item->toggle();
        return {};
    }

    QString ClickHistory() {
        if (form_->HistoryListBox->count() == 0) return {};
        QListWidget* list = form_->HistoryListBox;
        const int row = Uniform(list->count());
        const QRect r = list->visualItemRect(list->item(row));
        if (!r.isValid()) return {};
        const TGameState before(*form_);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        // The line's position is shown for review, or the present for the last line; the game
        // itself does not change.
        const std::size_t played = form_->GameHistory().PlayedCount();
        const std::size_t lineEnd =
            std::min(played, std::size_t(2 * (row + 1)) -
                                 (form_->GameHistory().Start().GetTurn() == CellWhite ? 0 : 1));
        if (form_->ShownPly() != lineEnd)
            return QStringLiteral("line %1 shows %2 half-moves").arg(row).arg(form_->ShownPly());
        if (!(form_->ShownPosition() == form_->GameHistory().PositionAt(lineEnd)))
            return QStringLiteral("line %1 shows another position").arg(row);
        if (!(TGameState(*form_) == before)) return QStringLiteral("review changed the game");
        // Back to the present, where the other actions play.
        form_->Actions().ReviewEnd->trigger();
        if (form_->IsReviewing()) return QStringLiteral("still under review after its end");
        return {};
    }

    int stops_ = 0, closes_ = 0, restarts_ = 0, computerMoves_ = 0, replays_ = 0;

  private slots:
    void monkeyPlay_data() {
        QTest::addColumn<unsigned>("seed");
        QTest::addColumn<int>("actions");
        const char* env = std::getenv("PINARKI_MONKEY_ACTIONS");
        const int actions = env != nullptr ? std::atoi(env) : 400;
        for (unsigned seed : {1u, 2u, 3u})
            QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed << actions;
    }

    void monkeyPlay() {
        QFETCH(unsigned, seed);
        QFETCH(int, actions);
        random_.seed(seed);
        boxes_ = std::make_unique<TRandomBoxes>(random_);
        stops_ = closes_ = restarts_ = computerMoves_ = replays_ = 0;
        dialogs_.Asked = 0;
        NewForm();
        bool burst = false;
        for (int i = 0; i < actions; ++i) {
            QString what, broke;
            // Now and then the computer plays a stretch of moves in a row, so that games reach
            // their end.
            if (!burst && Uniform(60) == 0)
                burst = true;
            else if (burst && Uniform(40) == 0)
                burst = false;
            const int roll = burst ? 0 : Uniform(100);
            if (roll < 20)
                what = ">>>", broke = ComputerMove();
            else if (roll < 40)
                what = "legal move", broke = ClickMove(true);
            else if (roll < 50)
                what = "random move", broke = ClickMove(false);
            else if (roll < 62)
                what = "click", broke = ClickCell();
            else if (roll < 68)
                what = "key on the board", broke = KeyOnBoard();
            else if (roll < 73)
                what = "new game (rectangles)", broke = NewGame(false);
            else if (roll < 78)
                what = "new game (triangles)", broke = NewGame(true);
            else if (roll < 84)
                what = "rotate", broke = RotateBoard();
            else if (roll < 89)
                what = "depth", broke = ChangeDepth();
            else if (roll < 93)
                what = "focus", broke = ChangeFocus();
            else if (roll < 95)
                what = "take back", broke = TakeBack();
            else if (roll < 96)
                what = "marks", broke = ToggleMarks();
            else if (roll < 98)
                what = "history click", broke = ClickHistory();
            else if (roll < 99)
                what = "won game", broke = ReplayWonGame();
            else
                what = "close", broke = CloseIdle();
            if (broke.isEmpty()) broke = IdleViolation(*form_);
            QVERIFY2(
                broke.isEmpty(),
                qPrintable(QStringLiteral("seed %1, action %2 (%3): %4\n  position: %5")
                               .arg(seed)
                               .arg(i)
                               .arg(what, broke)
                               .arg(QString::fromStdString(FormatPosition(form_->GamePosition)))));
        }
        qInfo(
            "seed %u: %d actions, %d computer moves, %d stopped turns, %d closes, %d new games, "
            "%d won games replayed, %d winners, %d refused moves, %d questions",
            seed, actions, computerMoves_, stops_, closes_, restarts_, replays_, boxes_->Winners,
            boxes_->Impossible, boxes_->Questions);
        form_.reset();
    }

    // The close box pressed while the computer thinks, at moments swept over the whole search:
    // the first pump, the pumps after the first, a middle and the last root move, the very last
    // pump, and seeded random ones.
    void closeInsideThePump_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<quint64>("at");
        const char* const middlegame =
            "....bbbb/....b.bb/...b.b.b/..w.b.../...ww.b./ww.w..../w.ww..../ww.w.... b rect";
        const TPosition pos = *ParsePosition(middlegame).Position;
        for (const int entry : {1, 3}) {
            std::uint64_t calls = 0;
            std::vector<std::uint64_t> atReport;
            FindBestMove(
                pos, entry, [&](std::int32_t, std::int32_t) { atReport.push_back(calls); },
                TPump([](void* c) { ++*static_cast<std::uint64_t*>(c); }, &calls));
            std::set<std::uint64_t> points = {1, atReport.front() + 1,
                                              atReport[atReport.size() / 2] + 1, calls};
            std::mt19937 random(entry);
            while (points.size() < 10) points.insert(1 + random() % calls);
            for (const std::uint64_t at : points)
                QTest::newRow(qPrintable(
                    QStringLiteral("depth %1, pump %2 of %3").arg(entry).arg(at).arg(calls)))
                    << entry << quint64(at);
        }
    }

    void closeInsideThePump() {
        QFETCH(int, entry);
        QFETCH(quint64, at);
        random_.seed(unsigned(at));
        boxes_ = std::make_unique<TRandomBoxes>(random_);
        NewForm();
        form_->SetUpGame(
            *ParsePosition(
                 "....bbbb/....b.bb/...b.b.b/..w.b.../...ww.b./ww.w..../w.ww..../ww.w.... b rect")
                 .Position,
            {});
        form_->DepthComboBox->setCurrentIndex(entry);
        const TGameState state(*form_);
        hook_.Action = TPumpAction::Close;
        hook_.FireAt = at;
        hook_.Fired = false;
        hook_.Failure.clear();
        hook_.AtStart = std::make_unique<TGameState>(*form_);
        hook_.LabelAtStart = form_->TurnLabel->text();
        int shown = 0;
        boxes_->OnShow = [&](const QString&, const QString&) { ++shown; };

        // As the program runs: a real message loop, which the closing of the window must end.
        QTimer::singleShot(0, form_.get(),
                           [this] { QTest::mouseClick(form_->CompMoveButton, Qt::LeftButton); });
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(3); });
        guard.start(60000);
        const int status = QApplication::exec();
        guard.stop();

        QCOMPARE(status, 0);
        QVERIFY(hook_.Fired);
        QVERIFY2(hook_.Failure.isEmpty(), qPrintable(hook_.Failure));
        QVERIFY(!hook_.Searching);
        QVERIFY(!form_->isVisible());
        QVERIFY(!form_->IsThinking());
        QVERIFY(TGameState(*form_) == state);
        QCOMPARE(shown, 0);
        form_.reset();  // the window's whole teardown; the sanitized build checks for leaks
    }
};

QTEST_MAIN(TestMonkey)
#include "monkey_test.moc"
