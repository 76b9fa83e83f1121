// Review: a history line, Alt+Left/Right, Alt+Home/End and Home/End on the history show an
// earlier position, read-only, until the player comes back to the present; a finished game is
// looked at, never announced again.
#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QRandomGenerator>
#include <QTest>
#include <memory>

#include "finishedgames.h"
#include "gameactions.h"
#include "harness.h"
#include "jumppath.h"
#include "keptgame.h"
#include "recordfiles.h"
#include "texts.h"

using namespace pinarki;
using namespace pinarki::testing;

namespace {

const char* const Played = "d2-d4 h7-h5 b2-b4 g7-g5 d4-d5";  // five half-moves, three lines
const char* const BlackFirst =
    "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../"
    "wwww.... b rect";

// One step of the player: "line N" clicks history line N; "back", "forward", "start", "end"
// are Alt+Left, Alt+Right, Alt+Home, Alt+End; "home", "End" are the keys on the history.
void Step(TForm1& form, const QString& step) {
    if (step.startsWith("line ")) {
        QListWidget* list = form.HistoryListBox;
        QListWidgetItem* line = list->item(step.mid(5).toInt());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(line).center());
    } else if (step == "home" || step == "End") {
        form.HistoryListBox->setFocus();
        QTest::keyClick(form.HistoryListBox, step == "home" ? Qt::Key_Home : Qt::Key_End);
    } else {
        const Qt::Key key = step == "back"      ? Qt::Key_Left
                            : step == "forward" ? Qt::Key_Right
                            : step == "start"   ? Qt::Key_Home
                                                : Qt::Key_End;
        QTest::keyClick(&form, key, Qt::AltModifier);
    }
}

}  // namespace

class TestReview : public QObject {
    Q_OBJECT

    TScriptedBoxes boxes_;

    // The computer searches one ply on a fixed depth, counting its searches in `searches`.
    static void CountSearches(TForm1& form, int& searches) {
        form.SetThinker([&searches](const TPosition& position, std::int32_t,
                                    const TProgressProc& progress, TPump pump, TRandom* noise) {
            ++searches;
            return FindBestMove(position, 1, progress, pump, noise);
        });
        form.DepthComboBox->setCurrentIndex(1);
    }

    std::unique_ptr<TForm1> Window(bool storage = false) {
        auto form = std::make_unique<TForm1>();
        form->SetMessageBoxes(&boxes_);
        if (storage) form->Actions().UseUserStorage();
        [&] { QVERIFY(ShowActive(*form)); }();
        return form;
    }

  private slots:
    void init() {
        QDir(QDir::homePath()).removeRecursively();
        QDir().mkpath(QDir::homePath());
        boxes_ = TScriptedBoxes();
    }

    void stepsThroughTheGame_data() {
        QTest::addColumn<bool>("blackFirst");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("shown");  // half-moves shown; -1: the present, no review

        QTest::newRow("first line: after black's reply") << false << QStringList{"line 0"} << 2;
        QTest::newRow("last line: white's move alone, the present")
            << false << QStringList{"line 2"} << -1;
        QTest::newRow("one back") << false << QStringList{"back"} << 4;
        QTest::newRow("back to the start and no further")
            << false << QStringList{"back", "back", "back", "back", "back", "back", "back"} << 0;
        QTest::newRow("start") << false << QStringList{"start"} << 0;
        QTest::newRow("start, then forward") << false << QStringList{"start", "forward"} << 1;
        QTest::newRow("forward into the present ends the review")
            << false << QStringList{"back", "forward"} << -1;
        QTest::newRow("forward without a review does nothing")
            << false << QStringList{"forward"} << -1;
        QTest::newRow("end") << false << QStringList{"line 0", "end"} << -1;
        QTest::newRow("Home and End on the history") << false << QStringList{"home"} << 0;
        QTest::newRow("End on the history") << false << QStringList{"home", "End"} << -1;
        QTest::newRow("line, then back") << false << QStringList{"line 1", "back"} << 3;
        // "01: ... h7-h5": the first line ends with black's first half-move.
        QTest::newRow("black began: first line") << true << QStringList{"line 0"} << 1;
        QTest::newRow("black began: second line") << true << QStringList{"line 1"} << 3;
    }
    void stepsThroughTheGame() {
        QFETCH(bool, blackFirst);
        QFETCH(QStringList, steps);
        QFETCH(int, shown);
        const std::unique_ptr<TForm1> form = Window();
        const std::vector<TMove> moves =
            blackFirst ? Moves("h7-h5 d2-d4 g7-g5 b2-b4 f7-f5") : Moves(Played);
        if (blackFirst)
            form->SetUpGame(PositionOf(BlackFirst), moves);
        else
            for (const TMove move : moves) ClickMove(*form, move);
        const QStringList lines = [&] {
            QStringList all;
            for (int i = 0; i < form->HistoryListBox->count(); ++i)
                all << form->HistoryListBox->item(i)->text();
            return all;
        }();
        const TPosition present = form->GamePosition;

        for (const QString& step : steps) Step(*form, step);

        QCOMPARE(form->IsReviewing(), shown >= 0);
        const std::size_t ply = shown >= 0 ? std::size_t(shown) : moves.size();
        QCOMPARE(form->ShownPly(), ply);
        QVERIFY(form->ShownPosition() == form->GameHistory().PositionAt(ply));
        // The game itself and its history lines are untouched.
        QVERIFY(form->GamePosition == present);
        QCOMPARE(form->GetMoveCount(), int(moves.size()));
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(form->HistoryListBox->item(i)->text(), lines[i]);
        QCOMPARE(form->TurnLabel->text() == texts::WhiteToMove ||
                     form->TurnLabel->text() == texts::BlackToMove,
                 shown < 0);
    }

    // The last move's marks cover a chain's whole path, as the rules give it, on every
    // half-move of seeded random games, each looked at under review.
    void lastMoveMarksTheWholeChain() {
        const std::unique_ptr<TForm1> form = Window();
        form->SetMarks(false, true);
        QRandomGenerator random(29);
        int chains = 0;
        for (int game = 0; chains < 300 && game < 50; ++game) {
            TPosition position = form->GameHistory().Start();
            std::vector<TMove> moves;
            for (int ply = 0; ply < 60 && position.Winner() == NoWinner; ++ply) {
                const TMoveList list = position.GenerateMoves();
                if (list.size() == 0) break;
                const TMove move = list[int(random.bounded(list.size()))];
                moves.push_back(move);
                position.MakeMove(move);
                position.SetTurn(TurnToggle);
            }
            if (position.Winner() != NoWinner) moves.pop_back();
            form->SetUpGame(form->GameHistory().Start(), moves);
            for (std::size_t ply = 1; ply <= form->GameHistory().PlayedCount(); ++ply) {
                form->ReviewAt(ply);
                const TMove move = form->GameHistory().Played()[ply - 1];
                const TJumpPath path = JumpPath(form->GameHistory().PositionAt(ply - 1), move);
                Bitboard expected = SquareBB(IndexOf(move.From)), marked = 0;
                for (int i = 0; i < path.Length; ++i)
                    expected |= SquareBB(path.Squares[std::size_t(i)]);
                for (int sq = 0; sq < 64; ++sq)
                    if (form->MarksOf(SquareOf(sq)).LastMove) marked |= SquareBB(sq);
                QCOMPARE(marked, expected);
                chains += path.Length >= 2;
            }
            form->EndReview();
        }
        QVERIFY(chains >= 300);
    }

    // "Анимация ходов": off at first; on, the piece stands on each square of its path in turn,
    // then the game's position is shown; remembered.
    void animationAlongThePath() {
        {
            const std::unique_ptr<TForm1> form = Window(true);
            QVERIFY(!form->Actions().Animation->isChecked());
            for (const TMove move : Moves(Played)) ClickMove(*form, move);
            QVERIFY(!form->IsAnimating());
            form->Actions().Animation->setChecked(true);
        }
        const std::unique_ptr<TForm1> form = Window(true);
        QVERIFY(form->Actions().Animation->isChecked());
        form->SetUpGame(PositionOf("......../......../......../......../......../......../"
                                   "....b.../wb.b...b w rect"),
                        {});
        const TPosition before = form->GamePosition;
        ClickMove(*form, Mv("a1-e3"));
        QCOMPARE(form->GetMoveCount(), 1);
        std::vector<std::string> seen;
        QElapsedTimer clock;
        clock.start();
        while (form->IsAnimating() && clock.elapsed() < 5000) {
            const TPosition shown = form->ShownPosition();
            for (const char* square : {"a1", "c1", "e1", "e3"})
                if (shown.GetCell(Sq(square).File, Sq(square).Rank) == CellWhite &&
                    (seen.empty() || seen.back() != square))
                    seen.push_back(square);
            QTest::qWait(10);
        }
        QCOMPARE(seen, (std::vector<std::string>{"c1", "e1", "e3"}));
        QVERIFY(!form->IsAnimating());
        QVERIFY(form->ShownPosition() == form->GamePosition);
        QVERIFY(!(before == form->GamePosition));
    }

    // Under review the board takes no move; ">>>" goes back to the present and plays there.
    void boardReadOnlyUnderReview() {
        const std::unique_ptr<TForm1> form = Window();
        for (const TMove move : Moves(Played)) ClickMove(*form, move);
        Step(*form, "start");
        ClickMove(*form, Mv("h5-h4"));
        QVERIFY(boxes_.Shown.empty());
        QCOMPARE(form->GetMoveCount(), 5);
        QVERIFY(form->IsReviewing());
        form->SetThinker(
            [](const TPosition& position, std::int32_t, const TProgressProc& progress, TPump pump,
               TRandom* noise) { return FindBestMove(position, 1, progress, pump, noise); });
        QTest::mouseClick(form->CompMoveButton, Qt::LeftButton);
        QVERIFY(!form->IsReviewing());
        QCOMPARE(form->GetMoveCount(), 6);
    }

    // A won game: kept in the folder, announced once, and "Последняя партия" opens it at its
    // last position without a second announcement; the board then takes no move.
    void lastFinishedGame() {
        const std::unique_ptr<TForm1> form = Window(true);
        form->Actions().LastGame->trigger();
        QCOMPARE(boxes_.Shown.size(), std::size_t(1));
        QCOMPARE(boxes_.Shown[0].Text, texts::NoFinishedGame);

        const std::vector<TMove> game = Moves(RectangleWhiteWins);
        form->SetUpGame(form->GameHistory().Start(), {game.begin(), game.end() - 1});
        ClickMove(*form, game.back());
        QCOMPARE(boxes_.Shown.back().Text, texts::WhiteWon);
        QCOMPARE(form->GetMoveCount(), 0);
        // A game set aside unfinished later on is no finished game.
        ClickMove(*form, Mv("d2-d4"));
        boxes_.Answers = {TMessageAnswer::Yes};
        QTest::mouseClick(form->Start1, Qt::LeftButton);
        QCOMPARE(QDir(FinishedGamesFolder()).entryList(QDir::Files).size(), 2);

        const std::size_t shown = boxes_.Shown.size();
        form->Actions().LastGame->trigger();
        QCOMPARE(boxes_.Shown.size(), shown);
        QCOMPARE(form->GetMoveCount(), int(game.size()));
        QVERIFY(form->IsReviewing());
        QCOMPARE(form->TurnLabel->text(), texts::ReviewFinished);
        QCOMPARE(form->ShownPly(), game.size());
        // End keeps a finished game under review; stepping back and forth works on it.
        Step(*form, "end");
        QVERIFY(form->IsReviewing());
        Step(*form, "back");
        QCOMPARE(form->ShownPly(), game.size() - 1);
        Step(*form, "forward");
        QCOMPARE(form->ShownPly(), game.size());
        QVERIFY(!form->Actions().Hint->isEnabled());
        // A new game needs no question: nothing is abandoned.
        QTest::mouseClick(form->Start2, Qt::LeftButton);
        QCOMPARE(boxes_.Shown.size(), shown);
        QVERIFY(!form->IsReviewing());
        QCOMPARE(form->GetMoveCount(), 0);
    }

    // A game the computer's move wins goes into the folder once, its winning half-move in it:
    // the kept game it was is not set aside unfinished beside it.
    void computersWinFiledOnce() {
        const std::unique_ptr<TForm1> form = Window(true);
        const QDir folder(FinishedGamesFolder());
        const QStringList before = folder.entryList(QDir::Files);
        const std::vector<TMove> game = Moves(RectangleWhiteWins);
        form->SetUpGame(form->GameHistory().Start(), {game.begin(), game.end() - 1});
        QVERIFY(QFile::exists(TKeptGame::Path()));
        form->DepthComboBox->setCurrentIndex(1);
        form->SetThinker([&](const TPosition&, std::int32_t, const TProgressProc&, TPump,
                             TRandom*) { return game.back(); });
        QTest::mouseClick(form->CompMoveButton, Qt::LeftButton);
        QCOMPARE(boxes_.Shown.back().Text, texts::WhiteWon);
        QCOMPARE(form->GetMoveCount(), 0);
        QStringList files = folder.entryList(QDir::Files);
        for (const QString& name : before) files.removeOne(name);
        QCOMPARE(files.size(), 1);
        QVERIFY2(!IsUnfinishedGameName(files[0]), qPrintable(files[0]));
        const TRecordFile file = ReadRecordFile(folder.filePath(files[0]));
        QVERIFY(file.Game);
        QCOMPARE(file.Game->Moves, game);
        QVERIFY(!QFile::exists(TKeptGame::Path()));
    }

    // Under review of a finished game, End on the history, Alt+End and ">>>" go to its last
    // position, as the label promises; nobody is asked to think.
    void finishedGameReviewGoesToItsEnd_data() {
        QTest::addColumn<QString>("step");
        QTest::newRow("End") << QString("End");
        QTest::newRow("Alt+End") << QString("end");
        QTest::newRow(">>>") << QString(">>>");
    }
    void finishedGameReviewGoesToItsEnd() {
        QFETCH(QString, step);
        const std::unique_ptr<TForm1> form = Window();
        const std::vector<TMove> game = Moves(RectangleWhiteWins);
        form->SetUpGame(form->GameHistory().Start(), game, false);
        int searches = 0;
        CountSearches(*form, searches);
        Step(*form, "back");
        Step(*form, "back");
        QCOMPARE(form->TurnLabel->text(), texts::Review.arg(game.size() - 2).arg(game.size()));
        if (step == ">>>")
            QTest::mouseClick(form->CompMoveButton, Qt::LeftButton);
        else
            Step(*form, step);
        QVERIFY(form->IsReviewing());
        QCOMPARE(form->ShownPly(), game.size());
        QCOMPARE(form->TurnLabel->text(), texts::ReviewFinished);
        QCOMPARE(searches, 0);
        QCOMPARE(form->GetMoveCount(), int(game.size()));
        QVERIFY(boxes_.Shown.empty());
    }

    // A drawn game opened for review has no hint to give: the item is off and asking for it
    // does nothing.
    void noHintOnADrawnGame() {
        const std::unique_ptr<TForm1> form = Window();
        form->Actions().DrawByRepetition->trigger();
        const char* const shuffle = "a3-a4 h6-h5 a4-a3 h5-h6";
        form->SetUpGame(form->GameHistory().Start(), Moves(std::string(shuffle) + ' ' + shuffle),
                        false);
        QVERIFY(form->GameHistory().Outcome().Drawn());
        QVERIFY(form->IsReviewing());
        QVERIFY(!form->Actions().Hint->isEnabled());
        int searches = 0;
        CountSearches(*form, searches);
        form->ShowHint();
        QCOMPARE(searches, 0);
        QCOMPARE(form->ShownHint(), std::nullopt);
        QVERIFY(boxes_.Shown.empty());
    }
};

int main(int argc, char* argv[]) {
    return pinarki::testing::RunInFreshHome<TestReview>(argc, argv);
}

#include "review_test.moc"
