// What the window offers beyond its buttons: take back and replay, the computer answering by
// itself, the board's marks, game records in files, the game kept at close, positions through
// the clipboard, the rules window and the shortcuts while the computer thinks. The player's
// folders are a temporary directory, so the tests never touch real settings or games.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <array>
#include <memory>
#include <optional>

#include "boardmarks.h"
#include "filedialogs.h"
#include "finishedgames.h"
#include "gameactions.h"
#include "harness.h"
#include "jumppath.h"
#include "random.h"
#include "record.h"
#include "recordfiles.h"
#include "rulesdialog.h"
#include "search.h"
#include "texts.h"

using namespace pinarki;
using namespace pinarki::testing;

namespace {

const char* const RectStart =
    "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect";
// The rectangles after d2-d4, with black to move.
const char* const BlackToMove =
    "....bbbb/....bbbb/....bbbb/......../...w..../wwww..../www...../wwww.... b rect";
// A middlegame with 48 moves for white: a deep search of it runs for seconds.
const char* const Middlegame =
    "....bbbb/.....b../....bb../..bw..b./.w.w..../w.w..wwb/w.w.bb../.w..ww.. w rect";

QStringList HistoryLines(const TForm1& form) {
    QStringList lines;
    for (int i = 0; i < form.HistoryListBox->count(); ++i)
        lines << form.HistoryListBox->item(i)->text();
    return lines;
}

// What a player sees of the game: board and side, the turn label, the count and the history.
struct TSeen {
    std::string Position;
    QString Label;
    std::int32_t MoveCount = 0;
    QStringList History;

    explicit TSeen(const TForm1& form)
        : Position(FormatPosition(form.GamePosition)),
          Label(form.TurnLabel->text()),
          MoveCount(form.GetMoveCount()),
          History(HistoryLines(form)) {}
    bool operator==(const TSeen&) const = default;
};

char* toString(const TSeen& seen) {
    return QTest::toString(QStringLiteral("%1 | %2 | %3 | %4")
                               .arg(QString::fromStdString(seen.Position), seen.Label)
                               .arg(seen.MoveCount)
                               .arg(seen.History.join(u'|')));
}

// Hands out the file names a test has chosen, and counts how often it was asked.
class TScriptedDialogs final : public TFileDialogs {
  public:
    QString Next;
    int Asked = 0;
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        ++Asked;
        return Next;
    }
    QString OpenFileName(QWidget*, const QString&, const QString&) override {
        ++Asked;
        return Next;
    }
};

void Key(TForm1& form, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
    QTest::keyClick(&form, key, modifiers);
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A record of the moves given, numbered as the history numbers them, from the rectangle start.
QByteArray RecordText(const std::vector<TMove>& moves, const QByteArray& more = {}) {
    QByteArray text = "pinarki 1\nstart " + QByteArray(RectStart) + "\n";
    for (std::size_t i = 0; i < moves.size(); i += 2) {
        text += QByteArray::number(int(i / 2 + 1)).rightJustified(2, '0') + ": " +
                QByteArray::fromStdString(FormatMove(moves[i]));
        if (i + 1 < moves.size()) text += " " + QByteArray::fromStdString(FormatMove(moves[i + 1]));
        text += "\n";
    }
    return text + more;
}

QImage GrabBoard(TForm1& form) {
    return form.DrawGrid->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage CellImage(const QImage& board, QPoint cell) {
    return board.copy(TDrawGrid::CellRect(cell.x(), cell.y()));
}

}  // namespace

class TestExtras : public QObject {
    Q_OBJECT

    QString home_;  // the player's folders for this run
    std::unique_ptr<TForm1> form;
    TScriptedBoxes boxes;
    TScriptedDialogs dialogs;
    std::vector<std::int32_t> depths;  // the depth of every search the window started
    // Runs once on the window's thread while the next search is under way (the search waits).
    std::function<void()> insideSearch;

    std::unique_ptr<TForm1> MakeForm(bool storage) {
        auto made = std::make_unique<TForm1>();
        made->SetMessageBoxes(&boxes);
        made->SetNoise(TRandom::Off());
        made->Actions().SetFileDialogs(&dialogs);
        TForm1* raw = made.get();
        made->SetThinker([this, raw](const TPosition& position, std::int32_t depth,
                                     const TProgressProc& progress, TPump pump, TRandom* noise) {
            depths.push_back(depth);
            if (!insideSearch) return FindBestMove(position, depth, progress, pump, noise);
            // A long search whose pump runs the test's hook once, as a player acting meanwhile:
            // the search runs on its own thread, the hook on the window's.
            struct THook {
                TPump Inner;
                TForm1* Form;
                std::function<void()> Once;
            } hook{pump, raw, std::exchange(insideSearch, nullptr)};
            const TPump mine(
                [](void* context) {
                    THook& h = *static_cast<THook*>(context);
                    h.Inner();
                    if (h.Once)
                        QMetaObject::invokeMethod(h.Form, std::exchange(h.Once, nullptr),
                                                  Qt::BlockingQueuedConnection);
                },
                &hook);
            return FindBestMove(position, 6, progress, mine, noise);
        });
        // "Auto" thinks for a fiftieth of a second here.
        made->Computer().SetBudget(std::chrono::milliseconds(20));
        if (storage) made->Actions().UseUserStorage();
        return made;
    }

    void Fresh(bool storage = false) {
        form = MakeForm(storage);
        QVERIFY(ShowActive(*form));
    }

    void PlayByClicks(TForm1& f, const std::vector<TMove>& moves) {
        for (const TMove move : moves) ClickMove(f, move);
    }

    void ExpectIdle() {
        QVERIFY(!form->IsThinking());
        for (QWidget* w :
             {static_cast<QWidget*>(form->CompMoveButton), static_cast<QWidget*>(form->DrawGrid),
              static_cast<QWidget*>(form->Start1), static_cast<QWidget*>(form->Rotate)})
            QVERIFY(w->isEnabled());
        QVERIFY(!form->BreakButton->isEnabled());
        QCOMPARE(form->ProgressBar->value(), 0);
    }

    QString KeptGame() const { return TGameActions::KeptGamePath(); }

  private slots:
    void initTestCase() {
        home_ = QDir::homePath();
        QVERIFY(home_.contains(QDir::tempPath()));
    }
    void init() {
        // Nothing is carried from one test to the next: no settings, no kept game.
        QDir(home_).removeRecursively();
        QDir().mkpath(home_);
        boxes = TScriptedBoxes();
        dialogs = TScriptedDialogs();
        depths.clear();
        insideSearch = nullptr;
        Fresh();
    }
    void cleanup() { form.reset(); }

    // --- Take back and replay ---

    // Every half-move of a game taken back and replayed, checked against the same game played
    // by clicks from the start to each point.
    void takeBackAndReplayAcrossAGame() {
        const std::vector<TMove> game = Moves(RectangleBlackWins);
        const std::size_t n = 25;  // ends on a white move: the last line holds one move
        std::vector<TSeen> reference;
        {
            const std::unique_ptr<TForm1> played = MakeForm(false);
            QVERIFY(ShowActive(*played));
            reference.emplace_back(*played);
            for (std::size_t i = 0; i < n; ++i) {
                ClickMove(*played, game[i]);
                reference.emplace_back(*played);
            }
        }
        QVERIFY(ShowActive(*form));
        PlayByClicks(*form, {game.begin(), game.begin() + n});
        QCOMPARE(TSeen(*form), reference[n]);
        QVERIFY(!form->Actions().Replay->isEnabled());

        for (std::size_t k = n; k-- > 0;) {
            Key(*form, Qt::Key_Z);
            QCOMPARE(TSeen(*form), reference[k]);
        }
        QVERIFY(!form->Actions().TakeBack->isEnabled());
        Key(*form, Qt::Key_Z);  // nothing more to take back
        QCOMPARE(TSeen(*form), reference[0]);
        QCOMPARE(boxes.Shown.size(), std::size_t(0));

        // Replay by both shortcuts in turn.
        for (std::size_t k = 1; k <= n; ++k) {
            if (k % 2)
                Key(*form, Qt::Key_Y);
            else
                Key(*form, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            QCOMPARE(TSeen(*form), reference[k]);
        }
        Key(*form, Qt::Key_Y);  // nothing more to replay
        QCOMPARE(TSeen(*form), reference[n]);
        // The depth state is not the game's: take back leaves it.
        QCOMPARE(form->GetAutoDepth(), 4);
    }

    void newMoveDropsWhatCouldBeReplayed() {
        const std::vector<TMove> game = Moves("d2-d4 h7-h5 b2-b4 h6-h4");
        PlayByClicks(*form, game);
        for (int i = 0; i < 3; ++i) form->Actions().TakeBack->trigger();
        QCOMPARE(form->GetMoveCount(), 1);
        QVERIFY(form->Actions().Replay->isEnabled());
        ClickMove(*form, Mv("g7-g5"));  // another reply than h7-h5
        QVERIFY(!form->Actions().Replay->isEnabled());
        const TSeen after(*form);
        Key(*form, Qt::Key_Y);
        QCOMPARE(TSeen(*form), after);
        QCOMPARE(HistoryLines(*form), QStringList{"01: d2-d4 g7-g5"});
        // Taking back now goes back through the new move only.
        form->Actions().TakeBack->trigger();
        QCOMPARE(HistoryLines(*form), QStringList{"01: d2-d4 "});
        form->Actions().Replay->trigger();
        QCOMPARE(TSeen(*form), after);
    }

    // Take back drops a half-entered move; the view stays as the player turned it.
    void takeBackDropsSelectionKeepsView() {
        PlayByClicks(*form, Moves("d2-d4 h7-h5"));
        QTest::mouseClick(form->Rotate, Qt::LeftButton);
        ClickSquare(*form, Sq("c3"));
        QVERIFY(form->IsPieceSelected());
        Key(*form, Qt::Key_Z);
        QVERIFY(!form->IsPieceSelected());
        QVERIFY(form->IsRotated());
        QCOMPARE(form->TurnLabel->text(), texts::BlackToMove);
    }

    // --- The computer answers by itself ---

    void answersByItself_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("entry");
        QTest::addColumn<QStringList>("history");
        QTest::addColumn<std::vector<std::int32_t>>("searches");
        QTest::newRow("off: the move alone")
            << false << 0 << QStringList{"01: d2-d4 "} << std::vector<std::int32_t>{};
        // "Auto" thinks for its time, without a search of a fixed depth.
        QTest::newRow("on, Auto: a reply thought for the thinking time")
            << true << 0 << QStringList{} << std::vector<std::int32_t>{};
        QTest::newRow("on, 1.0: a reply at two plies")
            << true << 2 << QStringList{} << std::vector<std::int32_t>{2};
    }
    void answersByItself() {
        QFETCH(bool, on);
        QFETCH(int, entry);
        QFETCH(QStringList, history);
        QFETCH(std::vector<std::int32_t>, searches);
        form->Actions().AutoReply->setChecked(on);
        form->DepthComboBox->setCurrentIndex(entry);
        ClickMove(*form, Mv("d2-d4"));
        QCOMPARE(depths, searches);
        QCOMPARE(form->GetMoveCount(), on ? 2 : 1);
        if (on) {
            // The reply is black's, written into white's line, as ">>>" would have played it.
            QCOMPARE(form->HistoryListBox->count(), 1);
            QVERIFY(form->HistoryListBox->item(0)->text().startsWith("01: d2-d4 "));
            QCOMPARE(form->HistoryListBox->item(0)->text().size(), 15);
            QCOMPARE(form->TurnLabel->text(), texts::WhiteToMove);
        } else {
            QCOMPARE(HistoryLines(*form), history);
        }
        ExpectIdle();
        // Take back and replay do not make the computer answer.
        depths.clear();
        form->Actions().TakeBack->trigger();
        form->Actions().Replay->trigger();
        QVERIFY(depths.empty());
    }

    void stopDuringTheAutomaticReply() {
        form->Actions().AutoReply->setChecked(true);
        form->DepthComboBox->setCurrentIndex(6);
        QGuiApplication::clipboard()->setText(Middlegame);
        Key(*form, Qt::Key_V);
        insideSearch = [this] {
            QVERIFY(form->IsThinking());
            QVERIFY(form->BreakButton->isEnabled());
            QTest::mouseClick(form->BreakButton, Qt::LeftButton);
        };
        ClickMove(*form, Mv("a2-a1"));
        QCOMPARE(depths.size(), std::size_t(1));
        QCOMPARE(form->GetMoveCount(), 1);
        QCOMPARE(HistoryLines(*form), QStringList{"01: a2-a1 "});
        QCOMPARE(form->TurnLabel->text(), texts::BlackToMove);
        ExpectIdle();
        QVERIFY(form->Actions().AutoReply->isChecked());
    }

    // --- The marks ---

    void marks_data() {
        QTest::addColumn<bool>("moves");
        QTest::addColumn<bool>("last");
        QTest::addColumn<bool>("rotated");
        QTest::newRow("moves") << true << false << false;
        QTest::newRow("last move") << false << true << false;
        QTest::newRow("both") << true << true << false;
        QTest::newRow("both, rotated") << true << true << true;
    }
    void marks() {
        QFETCH(bool, moves);
        QFETCH(bool, last);
        QFETCH(bool, rotated);
        PlayByClicks(*form, Moves("d2-d4 h7-h5 b2-b4 g7-g5"));
        if (rotated) QTest::mouseClick(form->Rotate, Qt::LeftButton);
        ClickSquare(*form, Sq("c3"));
        QVERIFY(form->IsPieceSelected());

        // With the items off every cell shows exactly its defined picture.
        const QImage plain = GrabBoard(*form);
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                const TSquare s = form->IsRotated()
                                      ? TSquare{std::uint8_t(7 - col), std::uint8_t(row + 1)}
                                      : TSquare{std::uint8_t(col), std::uint8_t(8 - row)};
                const int index =
                    CellPictureIndex((col + row) % 2 == 1,
                                     form->GamePosition.GetCell(s.File, s.Rank), s == Sq("c3"));
                QCOMPARE(CellImage(plain, {col, row}),
                         TDeskImages::Draw(index).convertToFormat(QImage::Format_RGB32));
            }
        }

        form->Actions().ShowMoves->setChecked(moves);
        form->Actions().ShowLastMove->setChecked(last);
        QVERIFY(form->IsPieceSelected());
        const QImage marked = GrabBoard(*form);
        // The marks show exactly the rules' list: c3 steps to c4 and jumps over d3 to e3.
        const Bitboard reach = ReachableSquares(form->GamePosition, Sq("c3"));
        QVERIFY(reach & SquareBB(IndexOf(Sq("c4"))));
        QVERIFY(reach & SquareBB(IndexOf(Sq("e3"))));
        for (int row = 0; row < 8; ++row) {
            for (int col = 0; col < 8; ++col) {
                const TSquare s = form->IsRotated()
                                      ? TSquare{std::uint8_t(7 - col), std::uint8_t(row + 1)}
                                      : TSquare{std::uint8_t(col), std::uint8_t(8 - row)};
                const bool reachable = moves && (reach & SquareBB(IndexOf(s)));
                const bool lastMove = last && (s == Sq("g7") || s == Sq("g5"));
                const QImage before = CellImage(plain, {col, row});
                const QImage after = CellImage(marked, {col, row});
                const QString where = QString::fromStdString(FormatSquare(s));
                QVERIFY2((before != after) == (reachable || lastMove), qPrintable(where));
                if (reachable) QCOMPARE(after.pixel(12, 13), ReachableColour());
                if (lastMove) {
                    // Only the square's own colour changes: the piece keeps every pixel.
                    const bool blue = (col + row) % 2 == 1;
                    const QRgb square = blue ? qRgb(0, 132, 255) : qRgb(255, 255, 132);
                    for (int y = 0; y < TDeskImages::Size; ++y)
                        for (int x = 0; x < TDeskImages::Size; ++x)
                            if (!reachable || (x - 12) * (x - 12) + (y - 13) * (y - 13) > 16)
                                QCOMPARE(after.pixel(x, y), before.pixel(x, y) == square
                                                                ? LastMoveColour(blue)
                                                                : before.pixel(x, y));
                }
            }
        }
        // Turned off again: the plain pictures, pixel for pixel.
        form->Actions().ShowMoves->setChecked(false);
        form->Actions().ShowLastMove->setChecked(false);
        QCOMPARE(GrabBoard(*form), plain);
    }

    // The last-move marks follow take back, and a new game has none.
    void lastMoveMarksFollowTheGame() {
        form->Actions().ShowLastMove->setChecked(true);
        const QImage start = GrabBoard(*form);
        ClickMove(*form, Mv("d2-d4"));
        const QImage one = GrabBoard(*form);
        ClickMove(*form, Mv("h7-h5"));
        form->Actions().TakeBack->trigger();
        QCOMPARE(GrabBoard(*form), one);
        form->Actions().TakeBack->trigger();
        QCOMPARE(GrabBoard(*form), start);
        form->Actions().Replay->trigger();
        QTest::mouseClick(form->Start1, Qt::LeftButton);  // the question is answered Yes
        QCOMPARE(GrabBoard(*form), start);
    }

    // --- Game records in files ---

    void saveAndOpen() {
        QTemporaryDir dir;
        PlayByClicks(*form, Moves("d2-d4 h7-h5 b2-b4"));
        const TSeen saved(*form);
        dialogs.Next = dir.filePath("game");  // no suffix: the record's own is added
        Key(*form, Qt::Key_S);
        QCOMPARE(dialogs.Asked, 1);
        const QString path = dir.filePath("game.pinarki");
        QVERIFY(QFile::exists(path));
        QCOMPARE(ReadFile(path), QByteArray::fromStdString(FormatRecord(
                                     {PositionOf(RectStart), Moves("d2-d4 h7-h5 b2-b4")})));
        QCOMPARE(TSeen(*form), saved);  // saving changes nothing

        boxes.Answers = {TMessageAnswer::Yes};
        QTest::mouseClick(form->Start2, Qt::LeftButton);
        QCOMPARE(form->GetMoveCount(), 0);
        dialogs.Next = path;
        Key(*form, Qt::Key_O);
        QCOMPARE(TSeen(*form), saved);
        QCOMPARE(boxes.Shown.size(), std::size_t(1));  // only the new-game question
        // The opened game goes on and can be taken back to its start.
        Key(*form, Qt::Key_Z);
        QCOMPARE(HistoryLines(*form), QStringList{"01: d2-d4 h7-h5"});
        ClickMove(*form, Mv("b2-b4"));
        QCOMPARE(TSeen(*form), saved);

        // Cancelled dialogs change nothing.
        dialogs.Next.clear();
        Key(*form, Qt::Key_O);
        Key(*form, Qt::Key_S);
        QCOMPARE(TSeen(*form), saved);
        QCOMPARE(boxes.Shown.size(), std::size_t(1));
    }

    // Opening over a game in progress asks first; No keeps the game.
    void openAsksFirst() {
        QTemporaryDir dir;
        const QString path = dir.filePath("g.pinarki");
        WriteFile(path, RecordText(Moves("c3-e3")));
        ClickMove(*form, Mv("d2-d4"));
        const TSeen before(*form);
        boxes.Answers = {TMessageAnswer::No};
        dialogs.Next = path;
        form->Actions().Open->trigger();
        QCOMPARE(boxes.Shown.size(), std::size_t(1));
        QCOMPARE(boxes.Shown[0].Text, texts::AbandonGame);
        QCOMPARE(TSeen(*form), before);
    }

    void badRecords_data() {
        QTest::addColumn<QByteArray>("content");  // written to the file, unless a special case
        QTest::addColumn<QString>("special");     // "missing" or "folder"
        QTest::addColumn<int>("line");            // the line the message names; 0: none
        QTest::addColumn<QString>("what");        // the problem, in the message's words

        const QByteArray start = "pinarki 1\nstart " + QByteArray(RectStart) + "\n";
        std::vector<TMove> won = Moves(RectangleWhiteWins);  // 93 half-moves, white wins
        won.push_back(Mv("h8-h7"));  // black's reply on the line of white's winning move
        const QString notRecord = texts::NotARecord;
        const QString badStart = texts::NoStart;
        QTest::newRow("bad first line")
            << ("chess 1\nstart " + QByteArray(RectStart) + "\n") << QString() << 1 << notRecord;
        QTest::newRow("missing start")
            << QByteArray("pinarki 1\n01: d2-d4\n") << QString() << 2 << badStart;
        QTest::newRow("bad start") << QByteArray("pinarki 1\nstart ....bbbb/x w rect\n")
                                   << QString() << 2 << texts::BadStart + texts::RankCount;
        QTest::newRow("bad move text")
            << (start + "01: d2-d9\n") << QString() << 3 << texts::BadMove;
        QTest::newRow("illegal move") << (start + "01: d2-d4 h7-h5\n02: d4-d6\n") << QString() << 4
                                      << texts::RecordIllegalMove;
        QTest::newRow("a move after the win")
            << RecordText(won) << QString() << 49 << texts::MoveAfterTheEnd;
        QTest::newRow("empty file") << QByteArray() << QString() << 1 << texts::EmptyFile;
        QTest::newRow("binary junk") << QByteArray("\x00\xff\xfe\x01pinarki\x00\n\x89PNG", 17)
                                     << QString() << 1 << texts::NotText;
        QTest::newRow("too large") << (start + QByteArray(int(MaxRecordBytes), '#')) << QString()
                                   << 0 << texts::RecordTooLarge;
        QTest::newRow("no such file")
            << QByteArray() << QStringLiteral("missing") << 0 << texts::NoSuchFile;
        QTest::newRow("a folder") << QByteArray() << QStringLiteral("folder") << 0
                                  << texts::NotAFile;
    }
    void badRecords() {
        QFETCH(QByteArray, content);
        QFETCH(QString, special);
        QFETCH(int, line);
        QFETCH(QString, what);
        QTemporaryDir dir;
        QString path = dir.filePath("bad.pinarki");
        if (special == "missing")
            path = dir.filePath("nothing-here.pinarki");
        else if (special == "folder")
            QVERIFY(QDir().mkpath(path));
        else
            WriteFile(path, content);

        PlayByClicks(*form, Moves("d2-d4 h7-h5"));
        const TSeen before(*form);
        dialogs.Next = path;
        Key(*form, Qt::Key_O);
        QCOMPARE(boxes.Shown.size(), std::size_t(1));
        const QString text = boxes.Shown[0].Text;
        QVERIFY2(text.contains(QStringLiteral("«") + path + QStringLiteral("»")), qPrintable(text));
        if (line > 0)
            QVERIFY2(text.contains(QStringLiteral("Строка %1:").arg(line)), qPrintable(text));
        if (line == 0) QVERIFY2(!text.contains(QStringLiteral("Строка")), qPrintable(text));
        QVERIFY2(text.contains(what), qPrintable(text));
        // Russian only: no English detail after the Russian words (the path aside).
        QVERIFY2(!QString(text).remove(path).contains(QRegularExpression("[A-Za-z]{2,}")),
                 qPrintable(text));
        QCOMPARE(boxes.Shown[0].Caption, texts::Attention);
        QCOMPARE(boxes.Shown[0].Owner, form.get());
        QCOMPARE(TSeen(*form), before);
        // Take back still works on the game as it was.
        Key(*form, Qt::Key_Z);
        QCOMPARE(HistoryLines(*form), QStringList{"01: d2-d4 "});
    }

    // A record whose last move wins opens for review at its last position: the winner is not
    // announced again and the board is not reset.
    void openWonGame() {
        QTemporaryDir dir;
        const QString path = dir.filePath("won.pinarki");
        const std::vector<TMove> game = Moves(RectangleWhiteWins);
        WriteFile(path, RecordText(game));
        dialogs.Next = path;
        Key(*form, Qt::Key_O);
        QVERIFY(boxes.Shown.empty());
        QCOMPARE(form->GetMoveCount(), int(game.size()));
        QVERIFY(form->IsReviewing());
        QCOMPARE(form->ShownPly(), game.size());
        QCOMPARE(form->GamePosition.Winner(), CellWhite);
    }

    void saveFails() {
        QTemporaryDir dir;
        PlayByClicks(*form, Moves("d2-d4"));
        const QString path = dir.filePath("no-such-folder/game.pinarki");
        dialogs.Next = path;
        Key(*form, Qt::Key_S);
        QCOMPARE(boxes.Shown.size(), std::size_t(1));
        QVERIFY(boxes.Shown[0].Text.contains(path));
        QVERIFY(!QFile::exists(path));
        QCOMPARE(form->GetMoveCount(), 1);
    }

    // --- The game kept at close, and the settings ---

    void keptAtCloseAndResumed() {
        Fresh(true);
        PlayByClicks(*form, Moves("d2-d4 h7-h5 b2-b4"));
        const TSeen played(*form);
        QVERIFY(form->close());
        QVERIFY(QFile::exists(KeptGame()));

        // The program starts fresh; Ctrl+R brings the game back.
        Fresh(true);
        const TSeen fresh(*form);
        QCOMPARE(fresh.MoveCount, 0);
        Key(*form, Qt::Key_R);
        QCOMPARE(TSeen(*form), played);
        // The game on the board is the kept one: nothing else to bring back.
        QVERIFY(!form->Actions().Resume->isEnabled());
        Key(*form, Qt::Key_Z);
        QCOMPARE(form->GetMoveCount(), 2);

        // Starting and quitting without touching the game keeps it, again and again.
        for (int run = 0; run < 2; ++run) {
            Fresh(true);
            QVERIFY(form->Actions().Resume->isEnabled());
            QVERIFY(form->close());
        }
        Fresh(true);
        Key(*form, Qt::Key_R);
        QCOMPARE(form->GetMoveCount(), 2);  // as left: after the take back

        // A new game replaces it: nothing is left to come back to, and Ctrl+R is disabled.
        boxes.Answers = {TMessageAnswer::Yes};
        QTest::mouseClick(form->Start1, Qt::LeftButton);
        QVERIFY(!QFile::exists(KeptGame()));
        QVERIFY(!form->Actions().Resume->isEnabled());
        QVERIFY(form->close());
        Fresh(true);
        const std::size_t shown = boxes.Shown.size();
        QVERIFY(!form->Actions().Resume->isEnabled());
        Key(*form, Qt::Key_R);
        QCOMPARE(boxes.Shown.size(), shown);
        QCOMPARE(TSeen(*form), fresh);
    }

    // Kept after every change, without closing: each half-move, take back, replay, paste.
    void keptAfterEveryChange() {
        Fresh(true);
        const std::vector<TMove> game = Moves("d2-d4 h7-h5 b2-b4");
        const auto kept = [&] {
            const TRecordFile file = ReadRecordFile(KeptGame());
            return file.Game ? file.Game->Moves : std::vector<TMove>{TMove{{9, 9}, {9, 9}}};
        };
        for (std::size_t i = 0; i < game.size(); ++i) {
            ClickMove(*form, game[i]);
            QCOMPARE(kept(), std::vector<TMove>(game.begin(), game.begin() + i + 1));
        }
        Key(*form, Qt::Key_Z);
        QCOMPARE(kept(), std::vector<TMove>(game.begin(), game.begin() + 2));
        Key(*form, Qt::Key_Y);
        QCOMPARE(kept(), game);
        QTest::mouseClick(form->CompMoveButton, Qt::LeftButton);
        QCOMPARE(kept().size(), std::size_t(4));
        QGuiApplication::clipboard()->setText(BlackToMove);
        Key(*form, Qt::Key_V);
        const TRecordFile pasted = ReadRecordFile(KeptGame());
        QVERIFY(pasted.Game);
        QCOMPARE(FormatPosition(pasted.Game->Start), std::string(BlackToMove));
        QVERIFY(pasted.Game->Moves.empty());
    }

    // A won game goes into the games folder before the restart, once per game and never over
    // another file, and it opens again; the kept game is then forgotten.
    void finishedGameKept() {
        Fresh(true);
        const std::vector<TMove> game = Moves(RectangleWhiteWins);
        const QDir folder(FinishedGamesFolder());
        for (int round = 1; round <= 2; ++round) {
            form->SetUpGame(form->GameHistory().Start(),
                            std::vector<TMove>(game.begin(), game.end() - 1));
            QVERIFY(!folder.exists() || folder.entryList(QDir::Files).size() == round - 1);
            ClickMove(*form, game.back());
            QCOMPARE(boxes.Shown.back().Text, texts::WhiteWon);
            QCOMPARE(form->GetMoveCount(), 0);
            QVERIFY(!QFile::exists(KeptGame()));
            const QStringList files = folder.entryList(QDir::Files, QDir::Name);
            QCOMPARE(files.size(), round);  // the same second: a second name, not the same one
            QVERIFY2(
                QRegularExpression("^\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d(-\\d+)?\\.pinarki$")
                    .match(files.back())
                    .hasMatch(),
                qPrintable(files.back()));
            const TRecordFile file = ReadRecordFile(folder.filePath(files.back()));
            QVERIFY(file.Game);
            QCOMPARE(file.Game->Moves, game);
        }
        // The writer never replaces a file, even one that holds its chosen name.
        const QDateTime when(QDate(2026, 1, 2), QTime(3, 4, 5));
        WriteFile(folder.filePath("2026-01-02_03-04-05.pinarki"), "mine");
        const TFinishedGameFile written =
            WriteFinishedGame(folder.path(), {form->GameHistory().Start(), game}, when);
        QVERIFY(written.Path.endsWith("2026-01-02_03-04-05-2.pinarki"));
        QCOMPARE(ReadFile(folder.filePath("2026-01-02_03-04-05.pinarki")), QByteArray("mine"));
        // Opened for review: no second copy is written.
        const int before = folder.entryList(QDir::Files).size();
        dialogs.Next = written.Path;
        Key(*form, Qt::Key_O);
        QCOMPARE(boxes.Shown.back().Text, texts::WhiteWon);
        QCOMPARE(folder.entryList(QDir::Files).size(), before);
    }

    // A spoilt kept game is refused like any bad record.
    void spoiltKeptGame() {
        QDir().mkpath(QFileInfo(KeptGame()).absolutePath());
        WriteFile(KeptGame(), "pinarki 1\nstart nonsense\n");
        Fresh(true);
        const TSeen before(*form);
        Key(*form, Qt::Key_R);
        QCOMPARE(boxes.Shown.size(), std::size_t(1));
        QVERIFY(boxes.Shown[0].Text.contains(QStringLiteral("Строка 2:")));
        QCOMPARE(TSeen(*form), before);
    }

    void settingsRemembered() {
        Fresh(true);
        QVERIFY(!form->Actions().AutoReply->isChecked());
        form->Actions().AutoReply->setChecked(true);
        form->Actions().ShowLastMove->setChecked(true);
        // The thinking time: 20 s until another is chosen from its submenu.
        QCOMPARE(form->Computer().Seconds(), 20);
        QStringList times;
        for (QAction* choice : form->Actions().ThinkingTimes) {
            times << choice->text();
            QCOMPARE(choice->isChecked(), choice->data().toInt() == 20);
        }
        QStringList offered;
        for (const int seconds : {1, 2, 5, 10, 20, 30, 60}) offered << texts::Seconds.arg(seconds);
        QCOMPARE(times, offered);
        form->Actions().ThinkingTimes[2]->trigger();
        QCOMPARE(form->Computer().Seconds(), 5);
        form->DepthComboBox->setCurrentIndex(3);
        QTest::mouseClick(form->Rotate, Qt::LeftButton);
        QVERIFY(form->close());

        Fresh(true);
        QVERIFY(form->Actions().AutoReply->isChecked());
        QVERIFY(!form->Actions().ShowMoves->isChecked());
        QVERIFY(form->Actions().ShowLastMove->isChecked());
        QCOMPARE(form->Computer().Seconds(), 5);
        QVERIFY(form->Actions().ThinkingTimes[2]->isChecked());
        QVERIFY(!form->Actions().ThinkingTimes[4]->isChecked());
        // Nothing else is remembered.
        QCOMPARE(form->DepthComboBox->currentIndex(), 0);
        QVERIFY(!form->IsRotated());
        const QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "pinarki",
                                 "pinarki");
        QCOMPARE(settings.allKeys().size(), 4);
        QVERIFY(settings.fileName().startsWith(home_));
        // A window without the player's storage starts with everything off.
        Fresh(false);
        QVERIFY(!form->Actions().AutoReply->isChecked());
        QVERIFY(!form->Actions().ShowLastMove->isChecked());
        QCOMPARE(form->Computer().Seconds(), 20);
    }

    // Every checkable item comes back as it was left, whatever the others are (all sixteen
    // combinations), and starting writes nothing over the settings.
    void settingsEveryCombination_data() {
        QTest::addColumn<int>("bits");
        for (int bits = 0; bits < 16; ++bits)
            QTest::newRow(qPrintable(QString::number(bits))) << bits;
    }
    void settingsEveryCombination() {
        QFETCH(int, bits);
        const auto items = [this] {
            return std::array<QAction*, 4>{form->Actions().AutoReply, form->Actions().ShowMoves,
                                           form->Actions().ShowLastMove,
                                           form->Actions().StrongPlay};
        };
        Fresh(true);
        for (int i = 0; i < 4; ++i) items()[i]->setChecked((bits >> i & 1) != 0);
        QVERIFY(form->close());
        for (int run = 0; run < 2; ++run) {
            Fresh(true);
            for (int i = 0; i < 4; ++i)
                QVERIFY2(items()[i]->isChecked() == ((bits >> i & 1) != 0),
                         qPrintable(items()[i]->text()));
            // The computer plays as the item says.
            QCOMPARE(form->Computer().Strong(), (bits >> 3 & 1) != 0);
            QVERIFY(form->close());
        }
    }

    // Saving over an existing file asks first, in Russian, whether the suffix was typed or
    // added; No leaves the file as it was.
    void saveOverAsks_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("replace");
        QTest::newRow("suffix typed, yes") << "ow.pinarki" << true;
        QTest::newRow("suffix typed, no") << "ow.pinarki" << false;
        QTest::newRow("suffix added, yes") << "ow" << true;
        QTest::newRow("suffix added, no") << "ow" << false;
    }
    void saveOverAsks() {
        QFETCH(QString, typed);
        QFETCH(bool, replace);
        QTemporaryDir dir;
        const QString path = dir.filePath("ow.pinarki");
        WriteFile(path, "older");
        PlayByClicks(*form, Moves("d2-d4"));
        boxes.Answers = {replace ? TMessageAnswer::Yes : TMessageAnswer::No};
        dialogs.Next = dir.filePath(typed);
        Key(*form, Qt::Key_S);
        QCOMPARE(boxes.Shown.size(), std::size_t(1));
        QCOMPARE(boxes.Shown[0].Buttons, TMessageButtons::YesNo);
        QCOMPARE(boxes.Shown[0].Text, texts::ReplaceFile.arg(path));
        QCOMPARE(ReadFile(path) == "older", !replace);
        // A new name asks nothing.
        dialogs.Next = dir.filePath("new");
        Key(*form, Qt::Key_S);
        QCOMPARE(boxes.Shown.size(), std::size_t(1));
        QVERIFY(QFile::exists(dir.filePath("new.pinarki")));
    }

    // A position in which the side to move has no move is refused, pasted or opened.
    void noMoveRefused_data() {
        QTest::addColumn<bool>("open");
        QTest::newRow("paste") << false;
        QTest::newRow("open") << true;
    }
    void noMoveRefused() {
        QFETCH(bool, open);
        const QString empty = QStringLiteral(
            "......../......../......../......../......../......../......../........ w rect");
        PlayByClicks(*form, Moves("d2-d4"));
        const TSeen before(*form);
        QTemporaryDir dir;
        if (open) {
            dialogs.Next = dir.filePath("empty.pinarki");
            WriteFile(dialogs.Next, "pinarki 1\nstart " + empty.toUtf8() + "\n");
            Key(*form, Qt::Key_O);
        } else {
            QGuiApplication::clipboard()->setText(empty);
            Key(*form, Qt::Key_V);
        }
        QCOMPARE(boxes.Shown.size(), std::size_t(1));
        QCOMPARE(boxes.Shown[0].Text, texts::NoMoveToPlay);
        QCOMPARE(TSeen(*form), before);
    }

    // While the impossible-move box is open, more impossible moves add no second box; once it
    // is closed, the next one shows again.
    void oneImpossibleMoveBox() {
        int nested = 0;
        boxes.OnShow = [&](const TScriptedBoxes::TShown&) {
            if (nested++ == 0) {
                ClickMove(*form, Mv("d2-d8"));
                ClickMove(*form, Mv("a1-h8"));
            }
        };
        ClickMove(*form, Mv("d2-d7"));
        QCOMPARE(boxes.Shown.size(), std::size_t(1));
        QCOMPARE(boxes.Shown[0].Text, texts::IllegalMove);
        QCOMPARE(boxes.Shown[0].Owner, nullptr);
        ClickMove(*form, Mv("d2-d7"));
        QCOMPARE(boxes.Shown.size(), std::size_t(2));
        QCOMPARE(form->GetMoveCount(), 0);
    }

    // With the computer answering, take back removes its answer and the player's move together,
    // and replay brings both back; the computer does not answer meanwhile.
    void takeBackWithAutoReply() {
        form->DepthComboBox->setCurrentIndex(1);
        form->Actions().AutoReply->setChecked(true);
        ClickMove(*form, Mv("d2-d4"));
        ClickMove(*form, Mv("b2-b4"));
        QCOMPARE(form->GetMoveCount(), 4);
        const TSeen four(*form);
        const std::size_t searches = depths.size();
        Key(*form, Qt::Key_Z);
        QCOMPARE(form->GetMoveCount(), 2);
        QCOMPARE(form->TurnLabel->text(), texts::WhiteToMove);
        Key(*form, Qt::Key_Z);
        QCOMPARE(form->GetMoveCount(), 0);
        Key(*form, Qt::Key_Y);
        Key(*form, Qt::Key_Y);
        QCOMPARE(TSeen(*form), four);
        QCOMPARE(depths.size(), searches);
        // An answer stopped with "X": only the player's move goes back.
        insideSearch = [this] { QTest::mouseClick(form->BreakButton, Qt::LeftButton); };
        ClickMove(*form, Mv("c3-e3"));
        QCOMPARE(form->GetMoveCount(), 5);
        Key(*form, Qt::Key_Z);
        QCOMPARE(TSeen(*form), four);
        // Without the automatic answer, one half-move at a time.
        form->Actions().AutoReply->setChecked(false);
        Key(*form, Qt::Key_Z);
        QCOMPARE(form->GetMoveCount(), 3);
    }

    // The hint marks the move the search would play, plays nothing and goes when a piece is
    // picked; stopped with "X", it marks nothing.
    void hint() {
        form->SetMarks(true, true);
        QGuiApplication::clipboard()->setText(Middlegame);
        Key(*form, Qt::Key_V);
        form->DepthComboBox->setCurrentIndex(3);
        const TSeen before(*form);
        const TPosition position = form->GamePosition;
        TRandom off = TRandom::Off();
        const TMove expected = FindBestMove(position, 3, {}, {}, &off);
        Key(*form, Qt::Key_H);
        QCOMPARE(depths.back(), 3);
        QVERIFY(form->ShownHint().has_value());
        QCOMPARE(*form->ShownHint(), expected);
        QCOMPARE(TSeen(*form), before);
        QCOMPARE(form->GameHistory().PlayedCount(), std::size_t(0));
        QVERIFY(form->MarksOf(expected.From).Hint);
        QVERIFY(form->MarksOf(expected.To).Hint);
        const QImage board = GrabBoard(*form);
        const QImage from = CellImage(board, CellOf(*form, expected.From));
        QCOMPARE(from.pixel(1, 1) & 0xffffff, HintColour() & 0xffffff);
        int marked = 0;
        for (int file = 0; file < 8; ++file)
            for (int rank = 1; rank <= 8; ++rank)
                marked += form->MarksOf(TSquare{std::uint8_t(file), std::uint8_t(rank)}).Hint;
        // The hint here is a chain: its origin and every square it lands on, nothing else.
        const TJumpPath path = JumpPath(position, expected);
        QVERIFY(path.Length >= 2);
        QCOMPARE(marked, 1 + path.Length);
        for (int i = 0; i < path.Length; ++i)
            QVERIFY(form->MarksOf(SquareOf(path.Squares[std::size_t(i)])).Hint);

        // Picking a piece drops the marks.
        ClickSquare(*form, expected.From);
        QVERIFY(!form->ShownHint().has_value());
        ClickSquare(*form, expected.From);  // not a move: the box, nothing played
        QCOMPARE(form->GetMoveCount(), 0);

        // "X" during the hint's search: no marks, nothing changed.
        insideSearch = [this] { QTest::mouseClick(form->BreakButton, Qt::LeftButton); };
        boxes.Shown.clear();
        Key(*form, Qt::Key_H);
        QVERIFY(!form->ShownHint().has_value());
        QCOMPARE(TSeen(*form).Position, before.Position);
        ExpectIdle();
    }

    // --- Positions through the clipboard ---

    void copyPosition() {
        PlayByClicks(*form, Moves("d2-d4"));
        // Also with the history list holding the focus: the position, not a history line.
        form->HistoryListBox->setFocus(Qt::TabFocusReason);
        form->HistoryListBox->setCurrentRow(0);
        Key(*form, Qt::Key_C);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString(BlackToMove));
    }

    // A position with black to move as a new game: "..." opens the first line.
    void pasteBlackToMove() {
        QGuiApplication::clipboard()->setText(QString("  ") + BlackToMove + "\r\n");
        Key(*form, Qt::Key_V);
        QVERIFY(boxes.Shown.empty());
        QCOMPARE(FormatPosition(form->GamePosition), std::string(BlackToMove));
        QCOMPARE(form->TurnLabel->text(), texts::BlackToMove);
        QCOMPARE(form->GetMoveCount(), 0);
        QCOMPARE(form->HistoryListBox->count(), 0);
        ClickMove(*form, Mv("h7-h5"));
        QCOMPARE(HistoryLines(*form), QStringList{"01: ... h7-h5"});
        ClickMove(*form, Mv("c3-e3"));
        QCOMPARE(HistoryLines(*form), (QStringList{"01: ... h7-h5", "02: c3-e3 "}));
        QCOMPARE(form->GetMoveCount(), 2);
        const TSeen two(*form);

        // Saved and opened again, the game reads the same.
        QTemporaryDir dir;
        dialogs.Next = dir.filePath("black.pinarki");
        Key(*form, Qt::Key_S);
        QVERIFY(ReadFile(dialogs.Next).contains("01: ... h7-h5\n02: c3-e3\n"));
        Key(*form, Qt::Key_Z);
        Key(*form, Qt::Key_Z);
        QCOMPARE(FormatPosition(form->GamePosition), std::string(BlackToMove));
        QCOMPARE(form->HistoryListBox->count(), 0);
        Key(*form, Qt::Key_O);  // nothing played since the start: no question
        QCOMPARE(TSeen(*form), two);
    }

    void badClipboard_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The box's first line; the reason follows on the next.
        const QString none = texts::NoPositionInClipboard.section(u'\n', 0, 0);
        QTest::newRow("empty") << QString() << none;
        QTest::newRow("words") << QStringLiteral("привет") << none;
        QTest::newRow("a move") << QStringLiteral("d2-d4") << none;
        QTest::newRow("seven ranks")
            << QStringLiteral(
                   "....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect")
            << none;
        QTest::newRow("bad side") << QString(RectStart).replace(" w ", " x ") << none;
        QTest::newRow("a whole record") << QString::fromUtf8(RecordText(Moves("d2-d4"))) << none;
        QTest::newRow("already won")
            << QStringLiteral(
                   "....wwww/....wwww/....wwww/......../......../bbbb..../bbbb..../bbbb.... w rect")
            << texts::GameAlreadyOver;
    }
    void badClipboard() {
        QFETCH(QString, text);
        QFETCH(QString, message);
        PlayByClicks(*form, Moves("d2-d4 h7-h5"));
        const TSeen before(*form);
        QGuiApplication::clipboard()->setText(text);
        Key(*form, Qt::Key_V);
        QCOMPARE(boxes.Shown.size(), std::size_t(1));
        QVERIFY2(boxes.Shown[0].Text.startsWith(message), qPrintable(boxes.Shown[0].Text));
        // The reason in Russian: no English beyond the notation's own words.
        const QString shown = QString(boxes.Shown[0].Text).remove("rect").remove("tri");
        QVERIFY2(!shown.contains(QRegularExpression("[A-Za-z]{2,}")), qPrintable(shown));
        QCOMPARE(TSeen(*form), before);
    }

    // --- The menu, the rules, the shortcuts while the computer thinks ---

    void rightClickMenu() {
        for (QWidget* widget :
             {static_cast<QWidget*>(form->DrawGrid), static_cast<QWidget*>(form->HistoryListBox)}) {
            // A right click reaches the list through its viewport, as on a desktop.
            QWidget* target =
                widget == form->HistoryListBox ? form->HistoryListBox->viewport() : widget;
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(10, 10),
                                    target->mapToGlobal(QPoint(10, 10)));
            QApplication::sendEvent(target, &event);
            QMenu* menu = form->Actions().Menu();
            QVERIFY(menu->isVisible());
            QStringList items;
            for (QAction* a : menu->actions())
                if (!a->isSeparator()) items << a->text();
            const QStringList expected{texts::NewRectangles,
                                       texts::NewTriangles,
                                       texts::TakeBack,
                                       texts::Replay,
                                       texts::Hint,
                                       texts::MoveNow,
                                       texts::ThinkingTime,
                                       texts::Level,
                                       texts::AutoReply,
                                       texts::StrongPlay,
                                       texts::ShowMoves,
                                       texts::ShowLastMove,
                                       texts::Animation,
                                       texts::PickAnother,
                                       texts::Scale,
                                       texts::HomeRule,
                                       texts::DrawByRepetition,
                                       texts::SaveGameItem,
                                       texts::OpenGameItem,
                                       texts::ResumeGame,
                                       texts::LastGame,
                                       texts::CopyPosition,
                                       texts::PastePosition,
                                       texts::Rules,
                                       texts::Quit};
            QCOMPARE(items, expected);
            menu->hide();
        }
        QCOMPARE(form->GetMoveCount(), 0);
    }

    void rulesWindow() {
        Key(*form, Qt::Key_F1, Qt::NoModifier);
        TRulesDialog* rules = form->Actions().RulesWindow();
        QVERIFY(rules != nullptr);
        QVERIFY(rules->isVisible());
        QCOMPARE(rules->windowTitle(), texts::Rules);
        const QString text = rules->findChild<QTextBrowser*>()->toPlainText();
        for (const char* words : {"Побеждает", "Ctrl+Z", "Ctrl+R", "Ctrl+H", "F1", "rect"})
            QVERIFY2(text.contains(QString::fromUtf8(words)), words);
        // At its size (and at any scale: this test also runs at scale 2) nothing scrolls
        // sideways, and the example position stands on one line.
        auto* browser = rules->findChild<QTextBrowser*>();
        QVERIFY(QTest::qWaitForWindowExposed(rules));
        QCOMPARE(browser->horizontalScrollBar()->maximum(), 0);
        const QTextBlock example = browser->document()->find("....bbbb/").block();
        QVERIFY(example.isValid());
        QCOMPARE(example.layout()->lineCount(), 1);
        QVERIFY(rules->width() <= 800);
        rules->close();
    }

    // While the computer thinks, no shortcut changes the game or opens a dialog; Ctrl+Q closes
    // the window through its close box's path, and the game is kept.
    void shortcutsWhileThinking_data() {
        QTest::addColumn<bool>("quit");
        QTest::newRow("every shortcut, then X") << false;
        QTest::newRow("Ctrl+Q") << true;
    }
    void shortcutsWhileThinking() {
        QFETCH(bool, quit);
        Fresh(true);
        QTemporaryDir dir;
        const QString record = dir.filePath("g.pinarki");
        WriteFile(record, RecordText(Moves("c3-e3")));
        dialogs.Next = record;
        QGuiApplication::clipboard()->setText(Middlegame);
        Key(*form, Qt::Key_V);
        QGuiApplication::clipboard()->setText(BlackToMove);
        form->DepthComboBox->setCurrentIndex(6);
        ClickMove(*form, Mv("a2-a1"));
        Key(*form, Qt::Key_Z);
        Key(*form, Qt::Key_Y);
        QCOMPARE(form->GetMoveCount(), 1);
        const TSeen before(*form);
        bool ran = false;
        insideSearch = [&] {
            ran = true;
            for (QAction* a :
                 {form->Actions().TakeBack, form->Actions().Replay, form->Actions().Save,
                  form->Actions().Open, form->Actions().Resume, form->Actions().Paste})
                QVERIFY2(!a->isEnabled(), qPrintable(a->text()));
            for (const QKeySequence& keys :
                 {QKeySequence("Ctrl+Z"), QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z"),
                  QKeySequence("Ctrl+V"), QKeySequence("Ctrl+O"), QKeySequence("Ctrl+S"),
                  QKeySequence("Ctrl+R")})
                QTest::keySequence(form.get(), keys);
            form->TakeBack();  // even when asked directly
            form->ReplayMove();
            QVERIFY(form->IsThinking());
            QCOMPARE(TSeen(*form), before);
            QCOMPARE(dialogs.Asked, 0);
            if (quit)
                Key(*form, Qt::Key_Q);
            else
                QTest::mouseClick(form->BreakButton, Qt::LeftButton);
        };
        QTest::mouseClick(form->CompMoveButton, Qt::LeftButton);
        QVERIFY(ran);
        QCOMPARE(TSeen(*form), before);
        QVERIFY(boxes.Shown.empty());
        QCOMPARE(form->isVisible(), !quit);
        if (quit) {
            QVERIFY(QFile::exists(KeptGame()));
            Fresh(true);
            Key(*form, Qt::Key_R);
            QCOMPARE(TSeen(*form).History, before.History);
        } else {
            ExpectIdle();
            QVERIFY(form->Actions().TakeBack->isEnabled());
        }
    }
};

int main(int argc, char* argv[]) {
    return pinarki::testing::RunInFreshHome<TestExtras>(argc, argv);
}

#include "extras_test.moc"
