// "Выбор другой фишки щелчком": with a piece picked, a click on another piece of the side to move
// picks that one, and a click on the picked piece puts it down. Off, as at first, such a click
// is the defined impossible move.
#include <QAction>
#include <QSettings>
#include <QTest>
#include <memory>

#include "gameactions.h"
#include "harness.h"
#include "random.h"
#include "settings.h"
#include "texts.h"

using namespace pinarki;
using namespace pinarki::testing;

namespace {

// Opens the settings store directly, without going through a window, so a test can empty it and
// read back what a window wrote. It must name the same store the window writes to, or the check in
// remembered() would read nothing. QSettings cannot be copied: the return relies on the object
// being built in place for the caller.
QSettings RawSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "pinarki", "pinarki");
}

}  // namespace

// QtTest runs init() before and cleanup() after every test function and every data row, so each
// row starts from an empty store, no recorded boxes and a new window. The helpers all work on the
// current `form`, and a test may replace it midway with Fresh().
class TestPickAnother : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    // The window is given the address of this object. Members are destroyed in reverse order, so
    // this one would go before `form`; cleanup() drops the window first.
    TScriptedBoxes boxes;

    // Replaces the window but keeps `boxes`, so boxes shown by earlier windows of the same test
    // still count. A failed QVERIFY here leaves only this helper; the calling test goes on.
    void Fresh(bool storage = false) {
        form = std::make_unique<TForm1>();
        form->SetMessageBoxes(&boxes);
        form->SetNoise(TRandom::Off());
        if (storage) form->Actions().UseUserStorage();
        QVERIFY(ShowActive(*form));
    }

    void ClickSquares(const QString& squares) {
        for (const QString& square : squares.split(u' ', Qt::SkipEmptyParts))
            ClickSquare(*form, Sq(qPrintable(square)));
    }

    // The move's From is read only while a piece is selected. With none the result is a null
    // string, which QString compares as equal to the "" of the data rows.
    QString Picked() const {
        return form->IsPieceSelected()
                   ? QString::fromStdString(FormatSquare(form->GetUserMove().From))
                   : QString();
    }

  private slots:
    void init() {
        // The "on" row of remembered() leaves true in the store, and the next window with storage
        // would start from it.
        RawSettings().clear();
        boxes = TScriptedBoxes();
        Fresh();
    }
    void cleanup() { form.reset(); }

    void offAtFirst() {
        QCOMPARE(form->Actions().PickAnother->text(), texts::PickAnother);
        QVERIFY(form->Actions().PickAnother->isCheckable());
        QVERIFY(!form->Actions().PickAnother->isChecked());
    }

    // Clicks on the squares from the rectangles' start (white a1-d3, black e6-h8).
    void clicks_data() {
        QTest::addColumn<bool>("on");
        QTest::addColumn<bool>("rotated");
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<QString>("picked");  // empty: none
        QTest::addColumn<int>("impossible");  // "Невозможный ход" boxes
        QTest::addColumn<int>("moves");

        QTest::newRow("off: another own piece is impossible") << false << false << "c3 d3"
                                                              << "" << 1 << 0;
        QTest::newRow("off: the picked piece again is impossible") << false << false << "c3 c3"
                                                                   << "" << 1 << 0;
        // The first d3 brings the box and drops c3, the second d3 picks the piece, and d4 moves
        // it: one box, one move.
        QTest::newRow("off: a move after the box is picked afresh")
            << false << false << "c3 d3 d3 d4"
            << "" << 1 << 1;
        QTest::newRow("on: another own piece is picked") << true << false << "c3 d3"
                                                         << "d3" << 0 << 0;
        QTest::newRow("on: the new one moves") << true << false << "c3 d3 d4"
                                               << "" << 0 << 1;
        QTest::newRow("on: and back to the first") << true << false << "c3 d3 c3"
                                                   << "c3" << 0 << 0;
        QTest::newRow("on: the picked piece again puts it down") << true << false << "c3 c3"
                                                                 << "" << 0 << 0;
        QTest::newRow("on: put down, then a piece picked afresh") << true << false << "c3 c3 b3"
                                                                  << "b3" << 0 << 0;
        QTest::newRow("on: turned board") << true << true << "a1 d3 d4"
                                          << "" << 0 << 1;
        QTest::newRow("on: an enemy piece is still impossible") << true << false << "c3 h8"
                                                                << "" << 1 << 0;
        // c4 is empty, so there is nothing to jump over on the way to c5, and an empty square
        // cannot be picked instead.
        QTest::newRow("on: an empty square out of reach is still impossible")
            << true << false << "c3 c5"
            << "" << 1 << 0;
        QTest::newRow("on: a jump is still a jump") << true << false << "c3 e3"
                                                    << "" << 0 << 1;
        // The one move counted is White's d3-d4; going from f6 to g6 only changes the pick.
        QTest::newRow("on, black to move: another black piece is picked")
            << true << false << "d3 d4 f6 g6"
            << "g6" << 0 << 1;
        QTest::newRow("on, black to move: a white piece is impossible")
            << true << false << "d3 d4 f6 c3"
            << "" << 1 << 1;
    }
    void clicks() {
        QFETCH(bool, on);
        QFETCH(bool, rotated);
        QFETCH(QString, clicks);
        form->Actions().PickAnother->setChecked(on);
        if (rotated) QTest::mouseClick(form->Rotate, Qt::LeftButton);
        ClickSquares(clicks);
        QTEST(Picked(), "picked");
        int impossible = 0;
        for (const TScriptedBoxes::TShown& shown : boxes.Shown) {
            // Any other box fails the test here, so the count below is of impossible moves alone.
            QCOMPARE(shown.Text, texts::IllegalMove);
            ++impossible;
        }
        QTEST(impossible, "impossible");
        // QTEST needs the same type as the column, hence the cast to int.
        QTEST(int(form->GetMoveCount()), "moves");
    }

    // The marks follow the piece picked instead: the board is the one of picking it at once.
    void marksFollowThePick() {
        // The reference picture: d3 is picked directly, with the option left off, so no change of
        // pick is involved.
        const auto pickedAtOnce = [this] {
            form->Actions().ShowMoves->setChecked(true);
            ClickSquares("d3");
            return form->DrawGrid->grab().toImage();
        };
        const QImage expected = pickedAtOnce();
        Fresh();
        form->Actions().ShowMoves->setChecked(true);
        form->Actions().PickAnother->setChecked(true);
        ClickSquares("c3");
        const QImage first = form->DrawGrid->grab().toImage();
        // If the picture did not depend on the picked piece, the last comparison would pass
        // whatever the second click did.
        QVERIFY(first != expected);
        ClickSquares("d3");
        QCOMPARE(form->DrawGrid->grab().toImage(), expected);
    }

    // Kept between runs like the other items; a window without the player's storage has it off.
    void remembered_data() {
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << true;
        QTest::newRow("off again") << false;
    }
    void remembered() {
        QFETCH(bool, on);
        Fresh(true);
        // setChecked() signals only a real change. In the "off again" row the item is already off,
        // so it goes on first and the next line truly switches it off.
        form->Actions().PickAnother->setChecked(!on);
        form->Actions().PickAnother->setChecked(on);
        QCOMPARE(RawSettings().value(TSettings::PickAnotherKey).toBool(), on);
        QVERIFY(form->close());
        Fresh(true);
        QCOMPARE(form->Actions().PickAnother->isChecked(), on);
        ClickSquares("c3 d3");
        QCOMPARE(Picked(), on ? QStringLiteral("d3") : QString());
        // The count covers both windows so far, so neither toggling nor closing may show a box.
        // Off, the single box comes from clicking d3 with c3 picked.
        QCOMPARE(int(boxes.Shown.size()), on ? 0 : 1);
        // In the "on" row the store still holds true at this point, which shows that a window
        // without storage does not take it up.
        Fresh(false);
        QVERIFY(!form->Actions().PickAnother->isChecked());
    }
};

int main(int argc, char* argv[]) {
    return pinarki::testing::RunInFreshHome<TestPickAnother>(argc, argv);
}

#include "pick_test.moc"
