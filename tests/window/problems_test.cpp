// The reasons the window gives for a refused record or position: each kind of error the reader
// reports has its own Russian words, whatever the English message says.
#include <QString>
#include <QTest>
#include <string>

#include "notation.h"
#include "problemtexts.h"
#include "record.h"
#include "recordfiles.h"
#include "texts.h"

using namespace pinarki;

namespace {

// A macro and not a constant, so that the compiler can join it with the literals around it. The
// ranks run from 8 down to 1: Black stands on e6-h8, White on a1-d3.
#define PINARKI_BOARD "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww...."

// No file is opened under this name; it is only put into the expected messages.
const QString Path = QStringLiteral("/games/g.pinarki");
const QByteArray Head = "pinarki 1\nstart " PINARKI_BOARD " w rect\n";
const QByteArray BlackHead = "pinarki 1\nstart " PINARKI_BOARD " b rect\n";

}  // namespace

// Both tests are tables of bad input: records go through ParseRecord and RecordProblemText,
// positions through ParsePosition and PositionProblem. Each compares the kind of error first and
// then the Russian words made from it, so a wrong kind is told apart from a wrong text. Kinds
// travel through the tables as int.
class TestProblemTexts : public QObject {
    Q_OBJECT

  private slots:
    void records_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("kind");  // the TRecordErrorKind the reader reports
        QTest::addColumn<QString>("message");

        using R = TRecordErrorKind;
        // Builds the whole expected message from path, line and reason. Each arg() fills the
        // lowest numbered marker still left, so the order of the three calls matters.
        const auto row = [](const char* name, const QByteArray& text, R kind, int line,
                            const QString& what) {
            QTest::newRow(name) << text << int(kind)
                                << texts::ReadFailedAtLine.arg(Path).arg(line).arg(what);
        };
        // The filler alone is as long as the limit, so with the head in front the text is over it.
        // This message has no line number, so the row is written without the helper.
        QTest::newRow("too large")
            << (Head + QByteArray(int(MaxRecordBytes), '#')) << int(R::TooLarge)
            << texts::ReadFailed.arg(Path, texts::RecordTooLarge);
        // The length is given because a plain literal would end at the NUL: nine characters of
        // move text, the NUL and the line feed make 11.
        row("NUL byte", Head + QByteArray("01: d2-d4\0\n", 11), R::NulByte, 3, texts::NotText);
        // 0xCF opens a two-byte sequence, but 0xE0 is not a continuation byte.
        row("not UTF-8", "pinarki 1\n# \xCF\xE0\n", R::NotUtf8, 2, texts::NotText);
        row("empty", "", R::Empty, 1, texts::EmptyFile);
        row("only comments", "# nothing\n", R::NoHeader, 2, texts::NotARecord);
        row("bad first line", "chess 1\n", R::BadHeader, 1, texts::NotARecord);
        row("other version", "pinarki 2\n", R::BadVersion, 1, texts::RecordVersion);
        const QString noStart = texts::NoStart;
        row("start alone", "pinarki 1\nstart\n", R::StartWithoutPosition, 2, noStart);
        row("moves in place of the start", "pinarki 1\n01: d2-d4\n", R::StartMissing, 2, noStart);
        row("ends before the start", "pinarki 1\n", R::EndsBeforeStart, 2, noStart);
        // A token with the word "start" in it names the problem of its own line.
        row("bad move named start", Head + "01: start\n", R::BadMove, 3, texts::BadMove);
        const QString movesWrong = texts::BadMoveLine;
        // The rules line is named as such, and an unknown rule by its name.
        row("rules alone", Head + "rules\n", R::RulesWithoutName, 3, texts::BadRulesLine);
        row("rules double blank", Head + "rules  home-rule\n", R::RulesSpacing, 3,
            texts::BadRulesLine);
        row("unknown rule named start", Head + "rules start\n", R::UnknownRule, 3,
            texts::UnknownRule.arg("start"));
        row("move line double blank", Head + "01: d2-d4  h7-h5\n", R::MoveLineSpacing, 3,
            movesWrong);
        row("no number", Head + "d2-d4 h7-h5\n", R::MalformedMoveLine, 3, movesWrong);
        row("number alone", Head + "01:\n", R::NoMove, 3, movesWrong);
        row("extra move", Head + "01: d2-d4 h7-h5 c3-e3\n", R::ExtraText, 3, movesWrong);
        row("move after the draw",
            Head +
                "rules draw-by-repetition\n01: d1-e1 e8-d8\n02: e1-d1 d8-e8\n03: d1-e1 e8-d8\n"
                "04: e1-d1 d8-e8\n05: d1-e1\n",
            R::MoveAfterDraw, 8, movesWrong);
        row("white alone in the middle", Head + "01: d2-d4\n02: c3-e3 h7-h5\n",
            R::WhiteAloneNotLast, 3, texts::MovesAfterShortLine);
        row("number out of order", Head + "02: d2-d4\n", R::OutOfOrder, 3,
            texts::MoveNumberOutOfOrder);
        row("placeholder for white to move", Head + "01: ... h7-h5\n", R::PlaceholderWhiteFirst, 3,
            texts::FirstSideWrong);
        row("placeholder later", BlackHead + "01: ... h7-h5\n02: ... h5-h3\n", R::PlaceholderLater,
            4, texts::FirstSideWrong);
        row("placeholder missing", BlackHead + "01: h7-h5 d2-d4\n", R::PlaceholderMissing, 3,
            texts::FirstSideWrong);
        row("bad move", Head + "01: d2-d9\n", R::BadMove, 3, texts::BadMove);
        row("move after the win",
            "pinarki 1\nstart ......ww/.....www/....w.ww/.....w.w/..b..w.w/bb.b..../bbbb..../"
            "bbbb.... b rect\n01: ... c4-c3\n02: g8-f8\n",
            R::MoveAfterWin, 4, texts::MoveAfterTheEnd);
        // The move is well formed but belongs to Black, and White is to move.
        row("illegal move", Head + "01: h7-h5\n", R::IllegalMove, 3, texts::RecordIllegalMove);
        const QString badStart = texts::BadStart;
        // The second rank is also malformed, but the number of ranks is what gets reported.
        row("start with two ranks", "pinarki 1\nstart ....bbbb/x w rect\n", R::BadStart, 2,
            badStart + texts::RankCount);
        // The third group has seven characters; counting down from 8, it is rank 6.
        row("start with a short rank",
            "pinarki 1\nstart ....bbbb/....bbbb/...bbbb/......../......../wwww..../wwww..../"
            "wwww.... w rect\n",
            R::BadStart, 2, badStart + QStringLiteral("в горизонтали 6 должно быть 8 знаков"));
        row("start with a bad side", "pinarki 1\nstart " PINARKI_BOARD " x rect\n", R::BadStart, 2,
            badStart + texts::BadSide);
    }
    void records() {
        QFETCH(QByteArray, text);
        QFETCH(int, kind);
        QFETCH(QString, message);
        TGameRecord game;
        TRecordError error;
        // The size is passed explicitly so that the row with a NUL inside reaches the reader
        // whole.
        QVERIFY(!ParseRecord(std::string_view(text.constData(), std::size_t(text.size())), game,
                             error));
        // Several kinds share the same words, as NulByte and NotUtf8 do, so the message alone
        // would not show which one was found.
        QCOMPARE(int(error.Kind), kind);
        QCOMPARE(RecordProblemText(Path, error), message);
    }

    void positions_data() {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("kind");  // the TPositionErrorKind the reader reports
        QTest::addColumn<QString>("reason");

        using K = TPositionErrorKind;
        QTest::newRow("empty") << QByteArray(" ") << int(K::Empty) << texts::EmptyText;
        QTest::newRow("two fields")
            << QByteArray("w rect") << int(K::FieldCount) << texts::FieldCount;
        // The words of one problem inside the token of another change nothing.
        QTest::newRow("two fields, one of them about spaces")
            << QByteArray("single spaces") << int(K::FieldCount) << texts::FieldCount;
        // There are also too few fields here; the double blank is reported ahead of that.
        QTest::newRow("double blank")
            << QByteArray("a  b") << int(K::FieldSpacing) << texts::FieldSpacing;
        QTest::newRow("extra field")
            << QByteArray(PINARKI_BOARD " w rect x") << int(K::ExtraField) << texts::ExtraField;
        QTest::newRow("two ranks")
            << QByteArray("....bbbb/....bbbb w rect") << int(K::RankCount) << texts::RankCount;
        QTest::newRow("short rank 6")
            << QByteArray(
                   "....bbbb/....bbbb/...bbbb/......../......../wwww..../wwww..../wwww.... w rect")
            << int(K::RankLength) << QStringLiteral("в горизонтали 6 должно быть 8 знаков");
        // The bad character is in the seventh group from the top, which is rank 2.
        QTest::newRow("bad character in rank 2")
            << QByteArray(
                   "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwwx..../wwww.... w rect")
            << int(K::BadCharacter)
            << QStringLiteral("в горизонтали 2 недопустимый знак (можно w, b или точку)");
        QTest::newRow("bad side") << QByteArray(PINARKI_BOARD " x rect") << int(K::BadSide)
                                  << texts::BadSide;
        QTest::newRow("bad layout")
            << QByteArray(PINARKI_BOARD " w square") << int(K::BadLayout) << texts::BadLayout;
    }
    void positions() {
        QFETCH(QByteArray, text);
        QFETCH(int, kind);
        QFETCH(QString, reason);
        const TParsedPosition parsed =
            ParsePosition(std::string_view(text.constData(), std::size_t(text.size())));
        QVERIFY(!parsed.Position);
        QCOMPARE(int(parsed.Kind), kind);
        // The rank matters to the rows whose words name one, such as rank 6 or rank 2 above.
        QCOMPARE(PositionProblem(parsed.Kind, parsed.Rank), reason);
    }
};

// No application object is created: the test handles only strings and opens no window.
QTEST_APPLESS_MAIN(TestProblemTexts)
#include "problems_test.moc"
