// The house rules in the window: the two menu items, the draw announced at the third repetition,
// the home rule's win, the rules written into saved games and honoured on open, remembered with
// the other settings and shown in the title.
#include "houserules.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "gameactions.h"
#include "harness.h"
#include "rulesdialog.h"
#include "texts.h"

using namespace pinarki;
using namespace pinarki::testing;

namespace {

const char* const RectStart =
    "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect";
// e6 holds a black piece that never leaves; f5-f6 takes white's last free target square.
const char* const EnemyAtHome =
    "....wwww/....wwww/....b.ww/.....ww./......../bb.b..../bbbb..../bbbb.... w rect";

// 1. c3-e3 f6-f5 2. e3-e4 g7-c3: black's chain lands on the square white left; its target then
// holds eleven white pieces and one black. Afterwards both sides wait, keeping it so.
const char* const HoleJump = "c3-e3 f6-f5 e3-e4 g7-c3";
const char* const Wait[] = {"e4-e5", "h7-g7", "e5-e4", "g7-h7"};

// Both sides shuffle one piece out and back: the start comes again every four half-moves.
const char* const Shuffle = "a3-a4 h6-h5 a4-a3 h5-h6";

class TSilentDialogs final : public TFileDialogs {
  public:
    QString Next;
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&) override {
        return Next;
    }
    QString OpenFileName(QWidget*, const QString&, const QString&) override { return Next; }
};

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestHouseRules : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    TScriptedBoxes boxes;
    TSilentDialogs dialogs;

    std::unique_ptr<TForm1> MakeForm(bool storage) {
        auto made = std::make_unique<TForm1>();
        made->SetMessageBoxes(&boxes);
        made->SetNoise(TRandom::Off());
        made->Actions().SetFileDialogs(&dialogs);
        if (storage) made->Actions().UseUserStorage();
        return made;
    }
    void PlayByClicks(const std::string& moves) {
        for (const TMove move : Moves(moves)) ClickMove(*form, move);
    }
    QString Position() const { return QString::fromStdString(FormatPosition(form->GamePosition)); }

  private slots:
    void init() {
        QDir(QDir::homePath()).removeRecursively();
        QDir().mkpath(QDir::homePath());
        boxes = TScriptedBoxes();
        form = MakeForm(false);
        QVERIFY(ShowActive(*form));
    }
    void cleanup() { form.reset(); }

    void offByDefaultAndNamedInTheTitle() {
        QVERIFY(!form->Actions().HomeRule->isChecked());
        QVERIFY(!form->Actions().DrawByRepetition->isChecked());
        QCOMPARE(form->windowTitle(), texts::Title);
        form->Actions().HomeRule->trigger();
        QCOMPARE(form->windowTitle(), texts::Title + u' ' + texts::HomeRule);
        form->Actions().DrawByRepetition->trigger();
        QCOMPARE(form->windowTitle(), texts::Title + u' ' + texts::HomeRule + QStringLiteral(", ") +
                                          texts::DrawByRepetition);
        QVERIFY(form->GamePosition.HomeRule());
        form->Actions().HomeRule->trigger();
        form->Actions().DrawByRepetition->trigger();
        QCOMPARE(form->windowTitle(), texts::Title);
        QVERIFY(!form->GamePosition.HomeRule());
    }

    void draw_data() {
        QTest::addColumn<bool>("rule");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<bool>("drawn");
        const QString twice = QString(Shuffle);
        const QString thrice = twice + u' ' + twice;
        QTest::newRow("third occurrence") << true << thrice << true;
        QTest::newRow("second occurrence") << true << twice + " a3-a4 h6-h5 a4-a3" << false;
        QTest::newRow("rule off") << false << thrice + " a3-a4" << false;
    }
    void draw() {
        QFETCH(bool, rule);
        QFETCH(QString, moves);
        QFETCH(bool, drawn);
        if (rule) form->Actions().DrawByRepetition->trigger();
        PlayByClicks(moves.toStdString());
        if (drawn) {
            QCOMPARE(boxes.Shown.size(), std::size_t(1));
            QCOMPARE(boxes.Shown[0].Text, texts::Drawn);
            QCOMPARE(boxes.Shown[0].Caption, texts::AnnounceWinner);
            QCOMPARE(boxes.Shown[0].Owner, form.get());
            // The same restart as after a win: a new game of the same layout.
            QCOMPARE(Position(), QString(RectStart));
            QCOMPARE(form->GetMoveCount(), 0);
            QCOMPARE(form->HistoryListBox->count(), 0);
        } else {
            QVERIFY(boxes.Shown.empty());
            QCOMPARE(form->GetMoveCount(), int(Moves(moves.toStdString()).size()));
        }
    }

    // The computer's move that repeats a position for the third time ends the game too.
    void drawAfterTheComputersMove() {
        form->Actions().DrawByRepetition->trigger();
        form->DepthComboBox->setCurrentIndex(1);  // a fixed depth asks the thinker below
        form->SetThinker([](const TPosition&, std::int32_t, const TProgressProc&, TPump, TRandom*) {
            return Mv("h5-h6");
        });
        PlayByClicks(std::string(Shuffle) + " a3-a4 h6-h5 a4-a3");
        QVERIFY(boxes.Shown.empty());
        QTest::mouseClick(form->CompMoveButton, Qt::LeftButton);
        QCOMPARE(boxes.Shown.size(), std::size_t(1));
        QCOMPARE(boxes.Shown[0].Text, texts::Drawn);
        QCOMPARE(form->GetMoveCount(), 0);
    }

    // Taking moves back and playing them again leaves the count of occurrences as it was: the
    // third occurrence still draws, and one taken back does not.
    void drawThroughTakeBackAndReplay_data() {
        QTest::addColumn<int>("back");  // half-moves taken back before the replay
        QTest::addColumn<int>("replayed");
        QTest::addColumn<bool>("drawn");
        QTest::newRow("all replayed") << 3 << 3 << true;
        QTest::newRow("the second round left out") << 7 << 3 << false;
        QTest::newRow("back to the start") << 7 << 7 << true;
    }
    void drawThroughTakeBackAndReplay() {
        QFETCH(int, back);
        QFETCH(int, replayed);
        QFETCH(bool, drawn);
        form->Actions().DrawByRepetition->trigger();
        PlayByClicks(std::string(Shuffle) + " a3-a4 h6-h5 a4-a3");
        for (int i = 0; i < back; ++i) form->TakeBack();
        for (int i = 0; i < replayed; ++i) form->ReplayMove();
        QCOMPARE(form->GetMoveCount(), 7 - back + replayed);
        QVERIFY(boxes.Shown.empty());
        PlayByClicks("h5-h6");  // back at the start
        QCOMPARE(boxes.Shown.size(), std::size_t(drawn ? 1 : 0));
        QCOMPARE(form->GetMoveCount(), drawn ? 0 : 7 - back + replayed + 1);
    }

    // The rule turned on at a third occurrence reached without it ends the game at once.
    void drawTurnedOnAtAThirdOccurrence() {
        PlayByClicks(std::string(Shuffle) + ' ' + Shuffle);
        QVERIFY(boxes.Shown.empty());
        form->Actions().DrawByRepetition->trigger();
        QCOMPARE(boxes.Shown.size(), std::size_t(1));
        QCOMPARE(boxes.Shown[0].Text, QStringLiteral("Ничья!!!"));
        QCOMPARE(form->GetMoveCount(), 0);
    }

    void homeRuleWin_data() {
        QTest::addColumn<bool>("rule");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void homeRuleWin() {
        QFETCH(bool, rule);
        if (rule) form->Actions().HomeRule->trigger();
        form->SetUpGame(PositionOf(EnemyAtHome), {});
        PlayByClicks("f5-f6");
        if (rule) {
            QCOMPARE(boxes.Shown.size(), std::size_t(1));
            QCOMPARE(boxes.Shown[0].Text, texts::WhiteWon);
        } else {
            QVERIFY(boxes.Shown.empty());
            QCOMPARE(form->GetMoveCount(), 1);
        }
    }

    // The rule decides from the game's half-move HomeRuleFromPly on, counted by the game: the
    // opening that stepped a piece out and let the enemy jump into its square goes on, and the
    // same target still held at the threshold decides it. The computer thinks under the rule as
    // it stands at its turn, and after the restart the new game's opening counts again.
    void homeRuleAfterTheOpening() {
        form->Actions().HomeRule->trigger();
        std::vector<bool> inForce;
        form->DepthComboBox->setCurrentIndex(1);  // a fixed depth asks the thinker below
        form->SetThinker(
            [&inForce](const TPosition& pos, std::int32_t, const TProgressProc&, TPump, TRandom*) {
                inForce.push_back(pos.HomeRuleInForce());
                return *pos.GenerateMoves().begin();
            });
        PlayByClicks(HoleJump);
        QVERIFY(boxes.Shown.empty());
        QCOMPARE(form->GetMoveCount(), 4);
        QTest::mouseClick(form->CompMoveButton, Qt::LeftButton);
        form->TakeBack();
        for (int ply = 4; ply < int(HomeRuleFromPly) - 1; ++ply) PlayByClicks(Wait[(ply - 4) % 4]);
        QVERIFY(boxes.Shown.empty());
        QCOMPARE(form->GetMoveCount(), int(HomeRuleFromPly) - 1);
        PlayByClicks(Wait[(HomeRuleFromPly - 5) % 4]);
        QCOMPARE(boxes.Shown.size(), std::size_t(1));
        QCOMPARE(boxes.Shown[0].Text, texts::BlackWon);
        QCOMPARE(form->GetMoveCount(), 0);
        QTest::mouseClick(form->CompMoveButton, Qt::LeftButton);
        form->TakeBack();
        // The new game's half-moves, counted to the threshold: the rule is now in force.
        const std::vector<TMove> shuffle = Moves(Shuffle);
        for (std::size_t ply = 0; ply < HomeRuleFromPly; ++ply) ClickMove(*form, shuffle[ply % 4]);
        QTest::mouseClick(form->CompMoveButton, Qt::LeftButton);
        QCOMPARE(inForce, (std::vector<bool>{false, false, true}));
        // A game set up from a composed position is past the opening at once.
        form->SetUpGame(PositionOf(EnemyAtHome), {});
        QTest::mouseClick(form->CompMoveButton, Qt::LeftButton);
        QCOMPARE(inForce.back(), true);
        QVERIFY(boxes.Shown.size() == 1);
    }

    void rulesWindowNamesTheThreshold() {
        const QString text = TRulesDialog::RulesText();
        QVERIFY2(text.contains(QStringLiteral("по %1 ходов").arg(HomeRuleFromPly / 2)),
                 qPrintable(text));
    }

    // Turning the rule on in a position that it decides ends the game at once.
    void turningTheRuleOnEndsADecidedGame() {
        form->SetUpGame(PositionOf(EnemyAtHome), Moves("f5-f6 a3-a4"));
        QVERIFY(boxes.Shown.empty());
        form->Actions().HomeRule->trigger();
        QCOMPARE(boxes.Shown.size(), std::size_t(1));
        QCOMPARE(boxes.Shown[0].Text, texts::WhiteWon);
    }

    void savedUnderTheRulesAndOpenedUnderThem() {
        QTemporaryDir dir;
        form->Actions().HomeRule->trigger();
        form->Actions().DrawByRepetition->trigger();
        PlayByClicks("a3-a4 h6-h5");
        dialogs.Next = dir.filePath("rules.pinarki");
        QTest::keyClick(form.get(), Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(ReadAll(dialogs.Next),
                 QByteArray("pinarki 1\nstart ") + RectStart +
                     "\nrules home-rule draw-by-repetition\n01: a3-a4 h6-h5\n");

        // An old record opens with both rules off...
        const QString old = dir.filePath("old.pinarki");
        {
            QFile file(old);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(QByteArray("pinarki 1\nstart ") + RectStart + "\n01: d2-d4\n");
        }
        dialogs.Next = old;
        QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
        QVERIFY(!form->Actions().HomeRule->isChecked());
        QVERIFY(!form->Actions().DrawByRepetition->isChecked());
        QVERIFY(!form->GamePosition.HomeRule());
        QCOMPARE(form->windowTitle(), texts::Title);
        QCOMPARE(form->GetMoveCount(), 1);

        // ...and the one saved under the rules under them again.
        dialogs.Next = dir.filePath("rules.pinarki");
        QTest::keyClick(form.get(), Qt::Key_O, Qt::ControlModifier);
        QVERIFY(form->Actions().HomeRule->isChecked());
        QVERIFY(form->Actions().DrawByRepetition->isChecked());
        QVERIFY(form->GamePosition.HomeRule());
        QCOMPARE(form->GetMoveCount(), 2);
        // The question about the game in progress was the only box.
        QCOMPARE(boxes.Shown.size(), std::size_t(2));
    }

    void rememberedWithTheSettings() {
        form = MakeForm(true);
        QVERIFY(!form->Actions().HomeRule->isChecked());
        form->Actions().HomeRule->trigger();
        form = MakeForm(true);
        QVERIFY(form->Actions().HomeRule->isChecked());
        QVERIFY(!form->Actions().DrawByRepetition->isChecked());
        QVERIFY(form->GamePosition.HomeRule());
        QCOMPARE(form->windowTitle(), texts::Title + u' ' + texts::HomeRule);
    }
};

int main(int argc, char* argv[]) {
    return pinarki::testing::RunInFreshHome<TestHouseRules>(argc, argv);
}

#include "houserules_test.moc"
