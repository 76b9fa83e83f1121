// The board and the button pictures at the screen's resolution. The test runs twice, at
// QT_SCALE_FACTOR 1 and 2: at 1 every cell is exactly its pixel picture; at 2 the same shapes
// are drawn with twice as many pixels each way, not as blown-up 27-pixel pictures.
#include <QAction>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "boardmarks.h"
#include "gameactions.h"
#include "harness.h"
#include "random.h"

using namespace pinarki;
using namespace pinarki::testing;

namespace {

QColor At(const QImage& image, double x, double y, qreal ratio) {
    return QColor(image.pixel(int(x * ratio), int(y * ratio)));
}

}  // namespace

class TestHighDpi : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    qreal ratio = 1;

  private slots:
    void init() {
        form = std::make_unique<TForm1>();
        form->SetNoise(TRandom::Off());
        QVERIFY(ShowActive(*form));
        ratio = form->devicePixelRatioF();
        const qreal expected = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                   ? qgetenv("QT_SCALE_FACTOR").toDouble()
                                   : 1;
        QCOMPARE(ratio, expected);
    }
    void cleanup() { form.reset(); }

    void layoutKeepsItsLogicalSize() {
        QCOMPARE(form->size(), QSize(469, 333));
        QCOMPARE(form->DrawGrid->geometry(), QRect(40, 32, 227, 227));
        QCOMPARE(form->LabelA->pos(), QPoint(53, 262));
        const QImage board = form->DrawGrid->grab().toImage();
        QCOMPARE(board.size(), QSize(227, 227) * ratio);
    }

    // Colours at known points of the board, in logical coordinates inside a cell.
    void colours_data() {
        QTest::addColumn<QString>("square");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("a1 blue corner") << "a1" << QPointF(0.5, 0.5) << QColor(0, 132, 255);
        QTest::newRow("h1 yellow corner") << "h1" << QPointF(26.5, 26.5) << QColor(255, 255, 132);
        QTest::newRow("a1 white dot") << "a1" << QPointF(12.5, 13.5) << QColor(0, 0, 0);
        QTest::newRow("a1 white ring") << "a1" << QPointF(12.5, 7.0) << QColor(0, 0, 0);
        QTest::newRow("a1 white disc") << "a1" << QPointF(12.5, 9.5) << QColor(197, 197, 197);
        QTest::newRow("a1 disc rim") << "a1" << QPointF(3.5, 13.5) << QColor(197, 197, 197);
        QTest::newRow("h8 black dot") << "h8" << QPointF(12.5, 13.5) << QColor(132, 132, 132);
        QTest::newRow("h8 black disc") << "h8" << QPointF(12.5, 4.5) << QColor(0, 66, 66);
        QTest::newRow("d5 empty yellow") << "d5" << QPointF(13.5, 13.5) << QColor(255, 255, 132);
        QTest::newRow("b2 picked, left frame") << "b2" << QPointF(1.0, 13.5) << QColor(255, 0, 0);
        QTest::newRow("b2 picked, right frame") << "b2" << QPointF(25.5, 13.5) << QColor(255, 0, 0);
        QTest::newRow("b2 picked, inner angle") << "b2" << QPointF(2.5, 2.5) << QColor(255, 0, 0);
    }
    void colours() {
        QFETCH(QString, square);
        QFETCH(QPointF, point);
        QFETCH(QColor, colour);
        ClickSquare(*form, Sq("b2"));
        const QImage board = form->DrawGrid->grab().toImage();
        const QRect cell = TDrawGrid::CellRect(CellOf(*form, Sq(qPrintable(square))).x(),
                                               CellOf(*form, Sq(qPrintable(square))).y());
        QCOMPARE(At(board, cell.left() + point.x(), cell.top() + point.y(), ratio), colour);
        // The grid lines and the border scale with the board.
        QCOMPARE(At(board, 1.5, 100, ratio), QColor(192, 192, 192));
        QCOMPARE(At(board, 0.5, 100, ratio), QColor(0, 0, 0));
    }

    // Every cell shows its picture drawn at the screen's resolution. At scale 2 that picture is
    // not the 1x picture blown up: the disc's edge falls between the 1x pixels.
    void cellsAtDeviceResolution() {
        const QImage board = form->DrawGrid->grab().toImage();
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                const int index = CellPictureIndex((col + row) % 2 == 1,
                                                   form->GamePosition.GetCell(col, 8 - row), false);
                const QImage picture = TDeskImages::Draw(index, ratio);
                QCOMPARE(picture.size(), QSize(27, 27) * ratio);
                const QRect r = TDrawGrid::CellRect(col, row);
                const QImage shown = board.copy(QRect(r.topLeft() * ratio, r.size() * ratio));
                QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), picture);
            }
        const QImage fine = TDeskImages::Draw(2, 2);
        const QImage coarse = TDeskImages::Draw(2, 1).scaled(54, 54);
        int differing = 0;
        for (int y = 0; y < 54; ++y)
            for (int x = 0; x < 54; ++x) differing += fine.pixel(x, y) != coarse.pixel(x, y);
        QVERIFY(differing > 20);
        // And the 2x disc is still 21 logical pixels across on its middle row.
        QCOMPARE(QColor(fine.pixel(2 * 2 + 1, 13 * 2 + 1)), QColor(197, 197, 197));
        QCOMPARE(QColor(fine.pixel(2 * 1, 13 * 2 + 1)), QColor(0, 132, 255));
    }

    // The board's marks are drawn at the screen's resolution too, over the same shapes.
    void marksAtDeviceResolution() {
        ClickMove(*form, Mv("d2-d4"));
        ClickMove(*form, Mv("h7-h5"));
        form->Actions().ShowMoves->setChecked(true);
        form->Actions().ShowLastMove->setChecked(true);
        ClickSquare(*form, Sq("c3"));
        const QImage board = form->DrawGrid->grab().toImage();
        QCOMPARE(board.size(), QSize(227, 227) * ratio);
        const auto at = [&](const char* square, double x, double y) {
            const QRect r =
                TDrawGrid::CellRect(CellOf(*form, Sq(square)).x(), CellOf(*form, Sq(square)).y());
            return At(board, r.left() + x, r.top() + y, ratio);
        };
        // e3, reached over d3: the red dot in the middle, the blue square around it.
        QCOMPARE(at("e3", 12.5, 13.5), QColor(ReachableColour()));
        QCOMPARE(at("e3", 12.5, 18.5), QColor(0, 132, 255));
        // h7 left and h5 reached: the yellow squares turned green, h5's black piece untouched.
        QCOMPARE(at("h7", 1.5, 1.5), QColor(LastMoveColour(false)));
        QCOMPARE(at("h5", 1.5, 1.5), QColor(LastMoveColour(false)));
        QCOMPARE(at("h5", 12.5, 13.5), QColor(132, 132, 132));
        QCOMPARE(at("h5", 12.5, 4.5), QColor(0, 66, 66));
        // The picked piece keeps its red frame.
        QCOMPARE(at("c3", 0.5, 13.5), QColor(255, 0, 0));
    }

    void buttonPicturesAtDeviceResolution() {
        const QPixmap shown = form->Start1->icon().pixmap(QSize(19, 19), ratio);
        QCOMPARE(shown.size(), QSize(19, 19) * ratio);
        const QImage image = shown.toImage();
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);  // the frame: transparent
        QCOMPARE(At(image, 3.5, 3.5, ratio), QColor(255, 255, 0));
        QCOMPARE(At(image, 14.5, 3.5, ratio), QColor(0, 0, 0));
        // The button itself, grabbed: the picture's yellow where the icon stands.
        const QImage button = form->Start1->grab().toImage();
        QCOMPARE(button.size(), QSize(25, 25) * ratio);
        int yellow = 0;
        for (int y = 0; y < button.height(); ++y)
            for (int x = 0; x < button.width(); ++x)
                yellow += QColor(button.pixel(x, y)) == QColor(255, 255, 0);
        // The two blocks and the bar of the Start1 figure: 6x9 + 6x9 + 15x3 minus the overlaps.
        QCOMPARE(yellow, int((6 * 9 * 2 + 3 * 15 - 2 * 6 * 3) * ratio * ratio));
    }
};

QTEST_MAIN(TestHighDpi)
#include "hidpi_test.moc"
