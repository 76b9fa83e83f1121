// The computer's turn in the window: the move it plays, the depth it searches at, thinking for
// the thinking time on "Auto" with a fed clock, "move now", the progress bar, the stop button
// from inside the search's pump and a winning computer move.
#include <QComboBox>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "engine.h"
#include "gameactions.h"
#include "harness.h"
#include "random.h"
#include "search.h"
#include "texts.h"
#include "thinking.h"

using namespace pinarki;
using namespace pinarki::testing;
using namespace std::chrono_literals;

namespace {

using TTime = std::chrono::steady_clock::time_point;

// A middlegame with 48 moves for white: the plain depth-6 search of it runs for many seconds, a
// depth-14 search for the program's normal one too.
const char* const RectStartString =
    "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect";
const char* const Middlegame =
    "....bbbb/.....b../....bb../..bw..b./.w.w..../w.w..wwb/w.w.bb../.w..ww.. w rect";

}  // namespace

class TestComputerTurn : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    TScriptedBoxes boxes;
    std::vector<std::int32_t> depths;  // the depth of every search the window started
    std::vector<TTime> readings;       // what the fed clock answers, in turn
    std::size_t reading = 0;

    void ChooseDepth(int entry) { form->DepthComboBox->setCurrentIndex(entry); }
    void ClickComputer() { QTest::mouseClick(form->CompMoveButton, Qt::LeftButton); }

    // The clock answers start, start + elapsed for the next search.
    void FeedElapsed(std::chrono::milliseconds elapsed) {
        const TTime start = TTime{} + 1000h;
        readings = {start, start + elapsed};
        reading = 0;
    }

    void ExpectIdle() {
        QVERIFY(!form->IsThinking());
        for (QWidget* w : GameControls()) QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(!form->BreakButton->isEnabled());
        QCOMPARE(form->ProgressBar->value(), 0);
    }

    std::vector<QWidget*> GameControls() const {
        return {form->CompMoveButton, form->DrawGrid, form->Start1,
                form->Start2,         form->Rotate,   form->DepthComboBox};
    }

  private slots:
    void init() {
        form = std::make_unique<TForm1>();
        boxes = TScriptedBoxes();
        depths.clear();
        form->SetMessageBoxes(&boxes);
        form->SetNoise(TRandom::Off());
        // Every search goes through the real one; the depth it was asked for is noted.
        form->SetThinker([this](const TPosition& position, std::int32_t depth,
                                const TProgressProc& progress, TPump pump, TRandom* noise) {
            depths.push_back(depth);
            return FindBestMove(position, depth, progress, pump, noise);
        });
        FeedElapsed(100ms);
        form->SetClock(
            [this] { return reading < readings.size() ? readings[reading++] : readings.back(); });
        QVERIFY(ShowActive(*form));
    }
    void cleanup() { form.reset(); }

    void playsOneLegalMove() {
        ChooseDepth(1);
        const TPosition before = form->GamePosition;
        const TMoveList legal = before.GenerateMoves();
        ClickComputer();
        QCOMPARE(form->GetMoveCount(), 1);
        QCOMPARE(form->GamePosition.GetTurn(), CellBlack);
        QCOMPARE(form->TurnLabel->text(), texts::BlackToMove);
        QCOMPARE(form->HistoryListBox->count(), 1);
        // Exactly one legal white move separates the two boards, and it is the one written.
        const QString line = form->HistoryListBox->item(0)->text();
        QVERIFY(line.startsWith(QStringLiteral("01: ")) && line.endsWith(u' '));
        const TMove played = Mv(line.mid(4, 5).toStdString());
        QVERIFY(legal.contains(played));
        TPosition expected = before;
        expected.MakeMove(played);
        expected.SetTurn(TurnToggle);
        QVERIFY(form->GamePosition == expected);
        ExpectIdle();

        // Pressed again it plays black, on the same line.
        ClickComputer();
        QCOMPARE(form->GetMoveCount(), 2);
        QCOMPARE(form->GamePosition.GetTurn(), CellWhite);
        QCOMPARE(form->TurnLabel->text(), texts::WhiteToMove);
        QCOMPARE(form->HistoryListBox->count(), 1);
        QVERIFY(form->HistoryListBox->item(0)->text().size() ==
                QStringLiteral("01: d3-e3 e6-d6").size());
        QVERIFY(boxes.Shown.empty());
        ExpectIdle();
    }

    void depthOfEachEntry_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<int>("depth");
        QTest::newRow("0.5") << 1 << 1;
        QTest::newRow("1.0") << 2 << 2;
        QTest::newRow("1.5") << 3 << 3;
        QTest::newRow("2.0") << 4 << 4;
        QTest::newRow("2.5") << 5 << 5;
        QTest::newRow("3.0") << 6 << 6;
    }
    void depthOfEachEntry() {
        QFETCH(int, entry);
        QFETCH(int, depth);
        // Only the depth matters here: the search is replaced by one that plays no move.
        form->SetThinker(
            [this](const TPosition&, std::int32_t d, const TProgressProc&, TPump, TRandom*) {
                depths.push_back(d);
                return NullMove;
            });
        ChooseDepth(entry);
        ClickComputer();
        QCOMPARE(depths, std::vector<std::int32_t>({depth}));
        QCOMPARE(form->GetMoveCount(), 0);
        ExpectIdle();
    }

    // A fixed depth is that depth, however long it takes; the adapting depth rule (autodepth.h)
    // is not used by the window, whose "Auto" thinks for a time.
    void fixedDepthIgnoresTheClock() {
        ChooseDepth(4);
        FeedElapsed(60s);
        ClickComputer();
        QCOMPARE(depths, std::vector<std::int32_t>({4}));
        QCOMPARE(form->GetMoveCount(), 1);
        QCOMPARE(form->GetRootMoveCount(), 14);
        QCOMPARE(form->GetAutoDepth(), 4);
    }

    // "Auto" deepens within the thinking time, read from a clock that moves on by a millisecond
    // at every reading, and plays exactly the search's move at the deepest depth it finished.
    void autoThinksForTheThinkingTime_data() {
        QTest::addColumn<int>("budgetMs");
        QTest::newRow("5 ms") << 5;
        QTest::newRow("40 ms") << 40;
        QTest::newRow("200 ms") << 200;
    }
    void autoThinksForTheThinkingTime() {
        QFETCH(int, budgetMs);
        TTime now = TTime{} + 1000h;
        form->SetClock([&now] { return now += 1ms; });
        form->Computer().SetBudget(std::chrono::milliseconds(budgetMs));
        form->SetUpGame(PositionOf(Middlegame), {});
        const TPosition before = form->GamePosition;
        ChooseDepth(0);
        QSignalSpy values(form->ProgressBar, &QProgressBar::valueChanged);
        ClickComputer();
        QVERIFY(depths.empty());  // no fixed-depth search ran
        QCOMPARE(form->GetMoveCount(), 1);
        const TThinkingResult& thought = form->Computer().LastThinking();
        QVERIFY(thought.DepthsFinished >= 1);
        // Within the budget and one reading of the clock (or a few of them: the depth's start
        // and end), unless the first depth alone took longer.
        if (thought.DepthsFinished > 1)
            QVERIFY(thought.Elapsed <= std::chrono::milliseconds(budgetMs) + 4ms);
        TSearchOptions plain;
        const TSearchResult expected = Search(before, thought.Best.Depth, plain);
        QCOMPARE(FormatMove(thought.Best.Move), FormatMove(expected.Move));
        QVERIFY(form->HistoryListBox->item(0)->text().contains(
            QString::fromStdString(FormatMove(expected.Move))));
        // The bar only goes forward, is full when the move is played, and empty afterwards.
        QList<int> seen;
        for (const QList<QVariant>& v : values) seen << v.at(0).toInt();
        QVERIFY(seen.size() >= 2);
        QCOMPARE(seen.takeLast(), 0);
        QCOMPARE(seen.last(), 100);
        for (int i = 1; i < seen.size(); ++i) QVERIFY(seen[i] > seen[i - 1]);
        QCOMPARE(form->GetAutoDepth(), 4);
        QCOMPARE(form->GetRootMoveCount(), 15);
        ExpectIdle();
    }

    // With a clock that stands still the time never runs out: "move now" (Ctrl+M) ends the
    // thinking and plays the deepest finished depth's move; "X" plays nothing. Offered only while
    // the computer thinks on "Auto".
    void moveNowAndStopOnAuto_data() {
        QTest::addColumn<bool>("moveNow");
        QTest::newRow("move now") << true;
        QTest::newRow("X") << false;
    }
    void moveNowAndStopOnAuto() {
        QFETCH(bool, moveNow);
        form->SetClock([] { return TTime{} + 1000h; });
        form->SetUpGame(PositionOf(Middlegame), {});
        const TPosition before = form->GamePosition;
        QAction* const action = form->Actions().MoveNow;
        QVERIFY(!action->isEnabled());
        // Not on a fixed depth: there is no finished depth to play there.
        bool offeredOnFixedDepth = true;
        ChooseDepth(1);
        form->SetThinker([&](const TPosition& position, std::int32_t depth,
                             const TProgressProc& progress, TPump pump, TRandom* noise) {
            offeredOnFixedDepth = action->isEnabled();
            return FindBestMove(position, depth, progress, pump, noise);
        });
        ClickComputer();
        QVERIFY(!offeredOnFixedDepth);
        QCOMPARE(form->GetMoveCount(), 1);
        form->TakeBack();
        QCOMPARE(form->GetMoveCount(), 0);

        ChooseDepth(0);
        bool offered = false;
        QTimer::singleShot(50, this, [&] {
            offered = action->isEnabled() && form->IsThinking();
            if (moveNow)
                QTest::keyClick(form.get(), Qt::Key_M, Qt::ControlModifier);
            else
                QTest::mouseClick(form->BreakButton, Qt::LeftButton);
        });
        // Should neither work, the test ends rather than hangs.
        QTimer guard;
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, [] { StopThinking(); });
        guard.start(20000);
        ClickComputer();
        QVERIFY(offered);
        QVERIFY(!action->isEnabled());
        if (!moveNow) {
            QCOMPARE(form->GetMoveCount(), 0);
            QVERIFY(form->GamePosition == before);
            ExpectIdle();
            return;
        }
        const TThinkingResult& thought = form->Computer().LastThinking();
        QCOMPARE(int(thought.End), int(TThinkingEnd::MoveNow));
        QCOMPARE(form->GetMoveCount(), 1);
        const TSearchResult expected = Search(before, thought.Best.Depth, TSearchOptions{});
        QCOMPARE(FormatMove(thought.Best.Move), FormatMove(expected.Move));
        ExpectIdle();
        // The game goes on, and the next move thinks afresh.
        form->SetClock([now = TTime{}]() mutable { return now += 1ms; });
        form->Computer().SetBudget(20ms);
        ClickComputer();
        QCOMPARE(form->GetMoveCount(), 2);
        QCOMPARE(int(form->Computer().LastThinking().End) == int(TThinkingEnd::MoveNow), false);
    }

    void progressBar() {
        ChooseDepth(2);
        QSignalSpy values(form->ProgressBar, &QProgressBar::valueChanged);
        ClickComputer();
        QList<int> seen;
        for (const QList<QVariant>& v : values) seen << v.at(0).toInt();
        QCOMPARE(seen, QList<int>({7, 14, 21, 28, 35, 42, 50, 57, 64, 71, 78, 85, 92, 100, 0}));
        QCOMPARE(form->GetRootMoveCount(), 14);
    }

    // Pressing "X" from inside the pump of a long search.
    void stopFromInsidePump() {
        form->SetUpGame(PositionOf(Middlegame), {});
        ChooseDepth(6);
        const TPosition before = form->GamePosition;
        bool inside = false;
        QTimer::singleShot(0, this, [&] {
            inside = true;
            QVERIFY(form->IsThinking());
            for (QWidget* w : GameControls())
                QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
            QVERIFY(form->BreakButton->isEnabled());
            QVERIFY(form->HistoryListBox->isEnabled());
            // A second turn cannot start from here, neither by the button nor by a direct call.
            QTest::mouseClick(form->CompMoveButton, Qt::LeftButton);
            form->CompMoveButtonClick();
            QCOMPARE(depths.size(), std::size_t(1));
            QTest::mouseClick(form->BreakButton, Qt::LeftButton);
        });
        ClickComputer();
        QVERIFY(inside);
        QCOMPARE(depths, std::vector<std::int32_t>({6}));
        QVERIFY(form->GamePosition == before);
        QCOMPARE(form->GetMoveCount(), 0);
        QCOMPARE(form->HistoryListBox->count(), 0);
        QCOMPARE(form->TurnLabel->text(), texts::WhiteToMove);
        QCOMPARE(form->GetAutoDepth(), 4);
        QVERIFY(boxes.Shown.empty());
        ExpectIdle();
        // Stopped with "Auto" chosen: the automatic depth stays too.
        ChooseDepth(0);
        QTimer::singleShot(0, this, [&] { QTest::mouseClick(form->BreakButton, Qt::LeftButton); });
        FeedElapsed(10ms);  // would raise the automatic depth if a move were played
        ClickComputer();
        QCOMPARE(form->GetAutoDepth(), 4);
        QCOMPARE(form->GetMoveCount(), 0);
        // The next press searches afresh and plays.
        ChooseDepth(1);
        ClickComputer();
        QCOMPARE(form->GetMoveCount(), 1);
    }

    // While the computer thinks the window keeps the focus itself (the history would otherwise
    // take it and draw its first line as chosen) and shows the busy cursor; afterwards the focus
    // is back on ">>>", also when "X" took it meanwhile, and the cursor is the normal one.
    void focusAndCursorWhileThinking_data() {
        QTest::addColumn<bool>("pressStop");
        QTest::newRow("move played") << false;
        QTest::newRow("stopped with X") << true;
    }
    void focusAndCursorWhileThinking() {
        QFETCH(bool, pressStop);
        ChooseDepth(1);
        ClickComputer();  // a first line in the history, to be wrongly highlighted
        QCOMPARE(form->HistoryListBox->count(), 1);
        QVERIFY(form->CompMoveButton->hasFocus());
        // What the window looked like while the search ran.
        struct {
            bool Inside = false, HistoryFocused = true, HistoryMarked = true, BreakFocused = false;
            int Cursor = -1;
        } seen;
        form->SetThinker([&](const TPosition& position, std::int32_t depth,
                             const TProgressProc& progress, TPump pump, TRandom* noise) {
            seen.Inside = true;
            seen.HistoryFocused = form->HistoryListBox->hasFocus();
            seen.HistoryMarked = !form->HistoryListBox->selectedItems().isEmpty() ||
                                 form->HistoryListBox->currentRow() != -1;
            const QCursor* cursor = QGuiApplication::overrideCursor();
            seen.Cursor = cursor != nullptr ? int(cursor->shape()) : -1;
            if (!pressStop) return FindBestMove(position, depth, progress, pump, noise);
            // "X" takes the focus; the search it stops answers no move.
            QTest::mouseClick(form->BreakButton, Qt::LeftButton);
            seen.BreakFocused = form->BreakButton->hasFocus();
            return NullMove;
        });
        ClickComputer();
        QVERIFY(seen.Inside);
        QVERIFY(!seen.HistoryFocused);
        QVERIFY(!seen.HistoryMarked);
        QCOMPARE(seen.Cursor, int(Qt::BusyCursor));
        QCOMPARE(seen.BreakFocused, pressStop);
        QCOMPARE(form->GetMoveCount(), pressStop ? 1 : 2);
        QVERIFY(form->CompMoveButton->hasFocus());
        QVERIFY(form->HistoryListBox->selectedItems().isEmpty());
        QCOMPARE(form->HistoryListBox->currentRow(), -1);
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
        ExpectIdle();
    }

    void winningComputerMove() {
        // White fills black's corner with e5-e6; black's pieces stand in the middle.
        form->SetUpGame(
            PositionOf(
                "....wwww/....wwww/.....www/bbbbw.../bbbb..../bbbb..../......../........ w rect"),
            {});
        QCOMPARE(form->GamePosition.Winner(), NoWinner);
        ChooseDepth(1);
        bool shown = false;
        boxes.OnShow = [&](const TScriptedBoxes::TShown& box) {
            QCOMPARE(box.Text, texts::WhiteWon);
            QCOMPARE(box.Caption, texts::AnnounceWinner);
            QCOMPARE(box.Owner, form.get());
            // The move is on the board, in the history and the controls are free again.
            QCOMPARE(form->GamePosition.GetCell(4, 6), CellWhite);
            const QImage board = form->DrawGrid->grab().toImage();
            const QRect e6 = TDrawGrid::CellRect(4, 2);
            QCOMPARE(QColor(board.pixel(e6.left() + 12, e6.top() + 13 - 4)), QColor(197, 197, 197));
            QCOMPARE(form->HistoryListBox->item(0)->text(), QStringLiteral("01: e5-e6 "));
            QCOMPARE(form->TurnLabel->text(), texts::BlackToMove);
            QVERIFY(form->CompMoveButton->isEnabled());
            QCOMPARE(form->ProgressBar->value(), 0);
            shown = true;
        };
        ClickComputer();
        QVERIFY(shown);
        QCOMPARE(boxes.Shown.size(), std::size_t(1));
        // Restarted in the layout of the game that ended, white to move.
        TPosition start;
        start.LoadStartLayout(RectangleLayout);
        start.ResetToStart();
        QVERIFY(form->GamePosition == start);
        QCOMPARE(form->GetMoveCount(), 0);
        QCOMPARE(form->HistoryListBox->count(), 0);
        QCOMPARE(form->TurnLabel->text(), texts::WhiteToMove);
    }

    // With "Сильная игра" ticked the strong player finds the computer's move, at a fixed depth
    // (exactly its search's move at that depth) and on the thinking time; unticked, the normal
    // player again.
    void strongPlayer_data() {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("position");
        QTest::newRow("1.0, rectangle") << 2 << QString::fromLatin1(RectStartString);
        QTest::newRow("1.5, middlegame") << 3 << QString::fromLatin1(Middlegame);
        QTest::newRow("Auto, middlegame") << 0 << QString::fromLatin1(Middlegame);
    }
    void strongPlayer() {
        QFETCH(int, entry);
        QFETCH(QString, position);
        // The window's own searches, not the recording thinker of init().
        form = std::make_unique<TForm1>();
        form->SetMessageBoxes(&boxes);
        form->SetNoise(TRandom::Off());
        form->Computer().SetThreads(1);
        form->Computer().SetBudget(100ms);
        QVERIFY(ShowActive(*form));
        QVERIFY(!form->Computer().Strong());
        form->Actions().StrongPlay->setChecked(true);
        QVERIFY(form->Computer().Strong());

        const TPosition before = PositionOf(position.toStdString().c_str());
        form->SetUpGame(before, {});
        ChooseDepth(entry);
        ClickComputer();
        QCOMPARE(form->GetMoveCount(), 1);
        const QString line = form->HistoryListBox->item(0)->text();
        const TMove played = Mv(line.mid(4, 5).toStdString());
        QVERIFY(before.GenerateMoves().contains(played));
        if (entry == 0) {
            const TSearchKind kind = form->Computer().LastThinking().Best.Kind;
            QVERIFY(kind == TSearchKind::Strong || kind == TSearchKind::Solved);
        } else {
            TRandom off = TRandom::Off();
            TSearchOptions options;
            options.Noise = &off;
            const TSearchResult strong = DefaultEngine().StrongSearch(before, entry, options);
            QVERIFY(played == strong.Move);
        }
        ExpectIdle();

        form->Actions().StrongPlay->setChecked(false);
        QVERIFY(!form->Computer().Strong());
    }

    // The strong computer weighs the game's own history: white's last piece at home has held
    // black's target up while both sides shuffled, and the computer now leaves; from the same
    // position set up without that history it waits on.
    void strongComputerGivesInAfterWaiting() {
        form = std::make_unique<TForm1>();
        form->SetMessageBoxes(&boxes);
        form->SetNoise(TRandom::Off());
        form->Computer().SetThreads(1);
        QVERIFY(ShowActive(*form));
        form->Actions().StrongPlay->setChecked(true);
        const TPosition heldUp = PositionOf(
            "....wwww/....wwww/......ww/....w.../....b.../bbbw..../bbbb..../bbbb.... w rect");
        std::vector<TMove> shuffle;
        for (int round = 0; round < 6; ++round)  // twelve turns of white's
            for (const char* m : {"g6-f6", "e4-f4", "f6-g6", "f4-e4"}) shuffle.push_back(Mv(m));
        const std::vector<TMove> leaving = {Mv("d3-d4"), Mv("d3-e3")};
        ChooseDepth(4);
        for (const bool waited : {false, true}) {
            form->SetUpGame(heldUp, waited ? shuffle : std::vector<TMove>{});
            QVERIFY(form->GamePosition.SameBoard(heldUp));
            const std::size_t before = form->GameHistory().PlayedCount();
            ClickComputer();
            QCOMPARE(form->GameHistory().PlayedCount(), before + 1);
            const TMove played = *form->GameHistory().LastMove();
            QCOMPARE(std::find(leaving.begin(), leaving.end(), played) != leaving.end(), waited);
        }
        ExpectIdle();
    }

    void pumpKeepsWindowAlive() {
        // A long search runs on a thread of its own: the window's events go on meanwhile, and
        // "X" stops it. The normal search finishes the selector's deepest entry here within
        // milliseconds, so the thinker looks deeper than the window asks.
        QThread* searchedOn = nullptr;
        form->SetThinker([&](const TPosition& position, std::int32_t depth,
                             const TProgressProc& progress, TPump pump, TRandom* noise) {
            searchedOn = QThread::currentThread();
            depths.push_back(depth);
            return FindBestMove(position, 14, progress, pump, noise);
        });
        form->SetUpGame(PositionOf(Middlegame), {});
        ChooseDepth(6);
        int ticks = 0;
        QTimer timer;
        timer.setInterval(1);
        connect(&timer, &QTimer::timeout, this, [&] {
            if (++ticks == 20) QTest::mouseClick(form->BreakButton, Qt::LeftButton);
        });
        timer.start();
        ClickComputer();
        timer.stop();
        QCOMPARE(ticks, 20);
        QVERIFY(searchedOn != nullptr && searchedOn != form->thread());
        QCOMPARE(form->GetMoveCount(), 0);
        ExpectIdle();
    }
};

QTEST_MAIN(TestComputerTurn)
#include "computer_test.moc"
