// The game left unfinished: offered at start-up, and never dropped. Declined, replaced by a new
// game, or overwritten by another copy of the program, it moves into the games folder as an
// unfinished game.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <algorithm>
#include <memory>

#include "finishedgames.h"
#include "gameactions.h"
#include "harness.h"
#include "keptgame.h"
#include "recordfiles.h"
#include "texts.h"

using namespace pinarki;
using namespace pinarki::testing;

Q_DECLARE_METATYPE(std::vector<pinarki::TMove>)

namespace {

const char* const LeftGame = "d2-d4 h7-h5 b2-b4";

enum class TAfter { Nothing, PlayMove, NewGame, OtherCopyPlays };

std::vector<TMove> MovesOf(const QString& path) {
    const TRecordFile file = ReadRecordFile(path);
    return file.Game ? file.Game->Moves : std::vector<TMove>{TMove{{9, 9}, {9, 9}}};
}

// The games in the games folder, finished and unfinished, by name.
std::vector<std::vector<TMove>> FolderGames(bool unfinished) {
    const QDir folder(FinishedGamesFolder());
    std::vector<std::vector<TMove>> games;
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
        if (IsUnfinishedGameName(name) == unfinished)
            games.push_back(MovesOf(folder.filePath(name)));
    return games;
}

}  // namespace

class TestOffer : public QObject {
    Q_OBJECT

    TScriptedBoxes boxes_;

    std::unique_ptr<TForm1> Window() {
        auto form = std::make_unique<TForm1>();
        form->SetMessageBoxes(&boxes_);
        form->Actions().UseUserStorage();
        return form;
    }

    // A run before this one left `moves` unfinished.
    std::vector<TMove> LeaveGame(const char* moves) {
        const std::unique_ptr<TForm1> earlier = Window();
        for (const TMove move : Moves(moves)) ClickMove(*earlier, move);
        earlier->close();
        return Moves(moves);
    }

  private slots:
    void init() {
        QDir(QDir::homePath()).removeRecursively();
        QDir().mkpath(QDir::homePath());
        boxes_ = TScriptedBoxes();
    }

    void offeredAndNeverDropped_data() {
        QTest::addColumn<bool>("left");  // a game was left unfinished
        QTest::addColumn<bool>("yes");   // the answer to the offer
        QTest::addColumn<int>("after");  // TAfter: what the player does next
        QTest::addColumn<int>("onBoard");
        QTest::addColumn<int>("keptMoves");  // -1: no kept game
        QTest::addColumn<int>("setAside");   // unfinished games in the folder

        QTest::newRow("nothing left: no question")
            << false << true << int(TAfter::Nothing) << 0 << -1 << 0;
        QTest::newRow("yes: the game goes on")
            << true << true << int(TAfter::Nothing) << 3 << 3 << 0;
        QTest::newRow("yes, then a move") << true << true << int(TAfter::PlayMove) << 4 << 4 << 0;
        QTest::newRow("no: kept as unfinished")
            << true << false << int(TAfter::Nothing) << 0 << -1 << 1;
        QTest::newRow("no, then a new game")
            << true << false << int(TAfter::PlayMove) << 1 << 1 << 1;
        QTest::newRow("yes, then a new game")
            << true << true << int(TAfter::NewGame) << 0 << -1 << 1;
        // The other copy sets the game it found aside before its own first move; this one sets
        // the other's game aside before its next.
        QTest::newRow("yes, another copy plays")
            << true << true << int(TAfter::OtherCopyPlays) << 4 << 4 << 2;
    }
    void offeredAndNeverDropped() {
        QFETCH(bool, left);
        QFETCH(bool, yes);
        QFETCH(int, after);
        QFETCH(int, onBoard);
        QFETCH(int, keptMoves);
        QFETCH(int, setAside);
        const std::vector<TMove> game = left ? LeaveGame(LeftGame) : std::vector<TMove>{};
        boxes_ = TScriptedBoxes();

        const std::unique_ptr<TForm1> form = Window();
        boxes_.Answers = {yes ? TMessageAnswer::Yes : TMessageAnswer::No};
        form->Actions().OfferKeptGame();
        QCOMPARE(boxes_.Shown.size(), std::size_t(left));
        if (left) {
            QCOMPARE(boxes_.Shown[0].Text, texts::OfferKeptGame);
            QCOMPARE(boxes_.Shown[0].Buttons, TMessageButtons::YesNo);
        }
        switch (TAfter(after)) {
            case TAfter::Nothing:
                break;
            case TAfter::PlayMove:
                ClickMove(*form, Mv(yes ? "h5-h4" : "d2-d4"));
                break;
            case TAfter::NewGame:
                boxes_.Answers = {TMessageAnswer::Yes};
                QTest::mouseClick(form->Start2, Qt::LeftButton);
                break;
            case TAfter::OtherCopyPlays: {
                // A second copy, started meanwhile, plays a game of its own; then this one moves.
                const std::unique_ptr<TForm1> other = Window();
                ClickMove(*other, Mv("b2-b4"));
                QCOMPARE(MovesOf(TKeptGame::Path()), Moves("b2-b4"));
                ClickMove(*form, Mv("h5-h4"));
                // The other copy's game went aside, not lost.
                const std::vector<std::vector<TMove>> aside = FolderGames(true);
                QVERIFY(std::find(aside.begin(), aside.end(), Moves("b2-b4")) != aside.end());
                break;
            }
        }
        QCOMPARE(form->GetMoveCount(), onBoard);
        if (keptMoves < 0)
            QVERIFY(!QFile::exists(TKeptGame::Path()));
        else
            QCOMPARE(MovesOf(TKeptGame::Path()).size(), std::size_t(keptMoves));
        const std::vector<std::vector<TMove>> aside = FolderGames(true);
        QCOMPARE(int(aside.size()), setAside);
        // What went aside is the game that was left, whole.
        if (setAside > 0) QVERIFY(std::find(aside.begin(), aside.end(), game) != aside.end());
        QVERIFY(FolderGames(false).empty());
    }

    // The note on the menu and the rules comes on the first start only; the menu starts new
    // games of either layout as the picture buttons do.
    void firstNoteAndNewGameItems() {
        for (int run = 0; run < 2; ++run) {
            const std::unique_ptr<TForm1> form = Window();
            form->Actions().ShowFirstNote();
            QCOMPARE(boxes_.Shown.size(), std::size_t(1));
            QCOMPARE(boxes_.Shown[0].Text, texts::FirstNote);
        }
        const std::unique_ptr<TForm1> form = Window();
        ClickMove(*form, Mv("d2-d4"));
        boxes_.Answers = {TMessageAnswer::Yes};
        form->Actions().NewTriangles->trigger();
        QCOMPARE(boxes_.Shown.back().Text, texts::AbandonGame);
        QCOMPARE(form->GetMoveCount(), 0);
        const std::string triangles = FormatPosition(form->GamePosition);
        form->Actions().NewRectangles->trigger();
        QVERIFY(FormatPosition(form->GamePosition) != triangles);
        QVERIFY(triangles.find("tri") != std::string::npos);
        QCOMPARE(form->Actions().NewRectangles->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_N));
        QCOMPARE(form->Actions().NewTriangles->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_T));
    }

    // The program closed while the offer is open (as SIGTERM or the end of the session close
    // it; the box then reports no answer, which Qt gives as its escape button, "Нет"): the game
    // stays where it was, and the next start offers it again.
    void closedUnansweredOfferedAgain() {
        const std::vector<TMove> game = LeaveGame(LeftGame);
        const QByteArray before = [] {
            QFile file(TKeptGame::Path());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();
        boxes_ = TScriptedBoxes();
        {
            const std::unique_ptr<TForm1> form = Window();
            boxes_.Answers = {TMessageAnswer::No};
            boxes_.OnShow = [&form](const TScriptedBoxes::TShown&) { form->close(); };
            form->Actions().OfferKeptGame();
            QCOMPARE(boxes_.Shown.size(), std::size_t(1));
            QCOMPARE(form->GetMoveCount(), 0);
        }
        QVERIFY(FolderGames(true).empty());
        QFile file(TKeptGame::Path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);

        boxes_ = TScriptedBoxes();
        const std::unique_ptr<TForm1> again = Window();
        boxes_.Answers = {TMessageAnswer::Yes};
        again->Actions().OfferKeptGame();
        QCOMPARE(boxes_.Shown.size(), std::size_t(1));
        QCOMPARE(boxes_.Shown[0].Text, texts::OfferKeptGame);
        QCOMPARE(again->GetMoveCount(), int(game.size()));
    }

    // A spoilt kept game is not offered: it goes, whole, into the games folder at once, and the
    // player is told why and under which name.
    void spoiltNotOffered() {
        QDir().mkpath(QFileInfo(TKeptGame::Path()).absolutePath());
        QFile file(TKeptGame::Path());
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray spoilt = "pinarki 1\nstart nonsense\n";
        file.write(spoilt);
        file.close();
        const std::unique_ptr<TForm1> form = Window();
        form->Actions().OfferKeptGame();
        QVERIFY(!QFile::exists(TKeptGame::Path()));
        const QStringList aside = QDir(FinishedGamesFolder()).entryList(QDir::Files);
        QCOMPARE(aside.size(), 1);
        const QString moved = QDir(FinishedGamesFolder()).filePath(aside.front());
        QFile movedFile(moved);
        QVERIFY(movedFile.open(QIODevice::ReadOnly));
        QCOMPARE(movedFile.readAll(), spoilt);
        QCOMPARE(boxes_.Shown.size(), std::size_t(1));
        QCOMPARE(
            boxes_.Shown[0].Text,
            texts::KeptGameMoved.arg(texts::AtLine.arg(2).arg(texts::BadStart + texts::FieldCount),
                                     QDir::toNativeSeparators(moved)));
    }

    // A window made without the player's storage (as the tests make them) offers nothing.
    void noStorageNoOffer() {
        LeaveGame(LeftGame);
        boxes_ = TScriptedBoxes();
        TForm1 form;
        form.SetMessageBoxes(&boxes_);
        form.Actions().OfferKeptGame();
        QVERIFY(boxes_.Shown.empty());
        QCOMPARE(form.GetMoveCount(), 0);
    }

    // A won game goes into the folder once, as finished; nothing is set aside for it.
    void wonGameNotSetAside() {
        const std::unique_ptr<TForm1> form = Window();
        const std::vector<TMove> game = Moves(RectangleWhiteWins);
        form->SetUpGame(form->GameHistory().Start(), {game.begin(), game.end() - 1});
        ClickMove(*form, game.back());
        QCOMPARE(FolderGames(false).size(), std::size_t(1));
        QVERIFY(FolderGames(true).empty());
        QVERIFY(!QFile::exists(TKeptGame::Path()));
    }

    // Moving aside never replaces a file, and the name says the game was left unfinished.
    void movedUnderAFreeName() {
        const QString folder = FinishedGamesFolder();
        QDir().mkpath(folder);
        const QDateTime when(QDate(2026, 1, 2), QTime(3, 4, 5));
        for (int n = 1; n <= 3; ++n) {
            const QString source = QDir(folder).filePath(QStringLiteral("../source"));
            QFile file(source);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray::number(n));
            file.close();
            const TFinishedGameFile moved = MoveUnfinishedGame(folder, source, when);
            QVERIFY2(moved.Problem.isEmpty(), qPrintable(moved.Problem));
            const QString name = QFileInfo(moved.Path).fileName();
            QCOMPARE(name,
                     n == 1 ? QStringLiteral("2026-01-02_03-04-05-unfinished.pinarki")
                            : QStringLiteral("2026-01-02_03-04-05-unfinished-%1.pinarki").arg(n));
            QVERIFY(IsUnfinishedGameName(name));
            QVERIFY(!QFile::exists(source));
        }
        QVERIFY(!IsUnfinishedGameName(QStringLiteral("2026-01-02_03-04-05-2.pinarki")));
    }
};

int main(int argc, char* argv[]) {
    return pinarki::testing::RunInFreshHome<TestOffer>(argc, argv);
}

#include "offer_test.moc"
