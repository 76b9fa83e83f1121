// The game window with two people at the board: the window at start, the board view, moves by
// clicks and keys, the history, new games and whole games to their announcement.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <memory>

#include "harness.h"
#include "texts.h"

using namespace pinarki;
using namespace pinarki::testing;

// Drives a TForm1 with synthetic clicks and keys and compares the position, labels, history lines
// and board pixels it then shows with expected values. QtTest runs init before a test function or
// data row, so each starts on a new form from Fresh, with scripted boxes that record messages
// instead of opening them. The pixel tests grab the board and match its cells against pictures
// from TDeskImages::Draw, while ExpectStartOfGame serves the tests of the first start, a restart
// and a finished game. The last two tests put real message boxes back and must queue a timer
// before the click that opens one. The metatype declaration lets TSquare travel through the QFETCH
// columns.
Q_DECLARE_METATYPE(pinarki::TSquare)

namespace {

// A cell is blue when column + row is odd.
QColor SquareColour(bool blue) {
    // Half a turn of the board takes cell (column, row) to (7 - column, 7 - row). The sum becomes
    // 14 minus the old one and keeps its parity, so a square has the same colour in both views.
    return blue ? QColor(0, 132, 255) : QColor(255, 255, 132);
}

// The grab is a snapshot: take a new one after any click that changes the board. The helpers below
// index it with widget coordinates, which needs one image pixel per widget unit; boardPixels
// checks this through the 227 x 227 size.
QImage GrabBoard(TForm1& form) {
    return form.DrawGrid->grab().toImage();
}

// The colour at a point of a cell picture, read from the board.
QColor PixelOf(const QImage& board, QPoint cell, int x, int y) {
    // Cells are 27 pixels wide with a one-pixel line between them, after a border and a first line
    // of one pixel each. A cell's left edge is therefore 2 + 28 * column: 2 for column 0, 198 for
    // column 7.
    const QRect r = TDrawGrid::CellRect(cell.x(), cell.y());
    return QColor(board.pixel(r.left() + x, r.top() + y));
}

// True when the cell shows exactly the given picture.
bool ShowsPicture(const QImage& board, QPoint cell, int index) {
    // The comparison stops at the first differing pixel and covers the cell's own pixels only.
    // Grid lines and neighbouring cells play no part, so a frame drawn on the wrong cell shows up
    // only when that cell is checked too.
    const QImage picture = TDeskImages::Draw(index);
    const QRect r = TDrawGrid::CellRect(cell.x(), cell.y());
    for (int y = 0; y < TDeskImages::Size; ++y)
        for (int x = 0; x < TDeskImages::Size; ++x)
            if (board.pixel(r.left() + x, r.top() + y) != picture.pixel(x, y)) return false;
    return true;
}

// The texts are returned untrimmed. A line that holds only White's move ends in a space, as in
// "01: d3-e3 ", and the expected lists must carry that space.
QStringList HistoryLines(const TForm1& form) {
    QStringList lines;
    for (int i = 0; i < form.HistoryListBox->count(); ++i)
        lines << form.HistoryListBox->item(i)->text();
    return lines;
}

}  // namespace

class TestWindow : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    // The form is handed a pointer to this member, so it has to outlive the form. cleanup destroys
    // the form first, and Fresh assigns a new value in place, which keeps the address the same.
    TScriptedBoxes boxes;

    // Assigning a new TScriptedBoxes drops the answers, the recorded messages and the OnShow
    // callback of the test before. A failed QVERIFY here returns from Fresh only, but QtTest does
    // not run a test function whose init has failed.
    void Fresh() {
        form = std::make_unique<TForm1>();
        boxes = TScriptedBoxes();
        form->SetMessageBoxes(&boxes);
        form->SetNoise(TRandom::Off());
        QVERIFY(ShowActive(*form));
    }

    // The expected position is built on a separate TPosition from the same layout, so the form is
    // never compared with itself. The depth list is left out because its choice survives a new
    // game. A failing check returns from this helper only: the test counts as failed, yet its
    // caller runs on.
    void ExpectStartOfGame(const TLayout& layout) {
        TPosition start;
        start.LoadStartLayout(layout);
        start.ResetToStart();
        QCOMPARE(FormatPosition(form->GamePosition), FormatPosition(start));
        QCOMPARE(form->GetMoveCount(), 0);
        QCOMPARE(form->HistoryListBox->count(), 0);
        QCOMPARE(form->TurnLabel->text(), texts::WhiteToMove);
        QVERIFY(!form->IsRotated());
        QVERIFY(!form->IsPieceSelected());
        QCOMPARE(form->GetAutoDepth(), 4);
        QCOMPARE(form->GetRootMoveCount(), 15);
        QCOMPARE(form->LabelA->text(), QStringLiteral("a"));
        QCOMPARE(form->Label1->text(), QStringLiteral("1"));
    }

  private slots:
    void init() { Fresh(); }
    // Destroying the form here, and not at the next init, also closes its window before another
    // test function or data row shows its own.
    void cleanup() { form.reset(); }

    // --- The window right after start ---

    void startState() {
        QCOMPARE(form->windowTitle(), texts::Title);
        QCOMPARE(form->size(), QSize(469, 333));
        // Equal minimum and maximum sizes are what make the window impossible to resize; the size
        // check before it alone would pass for a resizable window too.
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QVERIFY(!(form->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form->windowFlags() & Qt::WindowCloseButtonHint);
        // The side of 227 is eight cells of 27 (216), the seven lines between them, and a line and
        // a border pixel at either end: 216 + 7 + 4.
        QCOMPARE(form->DrawGrid->geometry(), QRect(40, 32, 227, 227));

        QCOMPARE(form->CompMoveButton->geometry(), QRect(64, 280, 145, 25));
        QCOMPARE(form->CompMoveButton->text(), QStringLiteral(">>>"));
        QCOMPARE(form->CompMoveButton->toolTip(), QStringLiteral("Ход компьютера"));
        QCOMPARE(form->BreakButton->geometry(), QRect(40, 280, 25, 25));
        QCOMPARE(form->BreakButton->text(), QStringLiteral("X"));
        QCOMPARE(form->BreakButton->toolTip(), QStringLiteral("Прервать размышления компьютера"));
        QCOMPARE(form->DepthComboBox->geometry(), QRect(216, 281, 57, 21));
        QCOMPARE(form->DepthComboBox->toolTip(), QStringLiteral("Глубина просмотра"));
        QCOMPARE(form->ProgressBar->geometry(), QRect(8, 312, 449, 17));
        QCOMPARE(form->ProgressBar->toolTip(), QStringLiteral("Тихо!!! Зыргун думает..."));
        QCOMPARE(form->Start1->geometry(), QRect(8, 32, 25, 25));
        QCOMPARE(form->Start2->geometry(), QRect(8, 64, 25, 25));
        QCOMPARE(form->Rotate->geometry(), QRect(8, 120, 25, 25));
        QCOMPARE(form->Start1->toolTip(), QStringLiteral("Новая Игра"));
        QCOMPARE(form->Start2->toolTip(), QStringLiteral("Новая Игра"));
        QCOMPARE(form->Rotate->toolTip(), QStringLiteral("Вращать доску"));
        QCOMPARE(form->HistoryListBox->geometry(), QRect(304, 32, 153, 273));
        QVERIFY(form->DrawGrid->toolTip().isEmpty());
        QCOMPARE(form->TurnLabel->pos(), QPoint(8, 8));
        QCOMPARE(form->TurnLabel->text(), texts::WhiteToMove);

        QStringList entries;
        for (int i = 0; i < form->DepthComboBox->count(); ++i)
            entries << form->DepthComboBox->itemText(i);
        // The order matters as well as the texts, because other code selects by index: 0 is
        // "Auto", and newGameKeepsDepthChoice picks index 4 to get "2.0".
        QCOMPARE(entries, QStringList({"Auto", "0.5", "1.0", "1.5", "2.0", "2.5", "3.0"}));
        QCOMPARE(form->DepthComboBox->currentIndex(), 0);
        QVERIFY(!form->DepthComboBox->isEditable());
        QCOMPARE(form->ProgressBar->minimum(), 0);
        QCOMPARE(form->ProgressBar->maximum(), 100);
        QCOMPARE(form->ProgressBar->value(), 0);
        QCOMPARE(form->HistoryListBox->count(), 0);

        // The casts give the list one element type; without them the differing widget classes
        // would not deduce to a single initializer list.
        for (QWidget* w :
             {static_cast<QWidget*>(form->CompMoveButton), static_cast<QWidget*>(form->DrawGrid),
              static_cast<QWidget*>(form->Start1), static_cast<QWidget*>(form->Start2),
              static_cast<QWidget*>(form->Rotate), static_cast<QWidget*>(form->DepthComboBox),
              static_cast<QWidget*>(form->HistoryListBox)})
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        QVERIFY(!form->BreakButton->isEnabled());

        // Bold labels and push buttons at 11 px; the history in a fixed-pitch font.
        QVERIFY(form->TurnLabel->font().bold());
        QVERIFY(form->LabelA->font().bold());
        QVERIFY(form->Label8->font().bold());
        QVERIFY(form->CompMoveButton->font().bold());
        QCOMPARE(form->CompMoveButton->font().pixelSize(), 11);
        // QFontInfo describes the font the system really supplied, while QFont would only repeat
        // what was asked for. The check therefore needs a fixed-pitch font to be installed.
        QVERIFY(QFontInfo(form->HistoryListBox->font()).fixedPitch());

        // The three pictures, 19 x 19.
        for (QPushButton* b : {form->Start1, form->Start2, form->Rotate}) {
            QVERIFY(!b->icon().isNull());
            QCOMPARE(b->iconSize(), QSize(19, 19));
            QVERIFY(b->text().isEmpty());
        }

        // Tab stops in their order; the others take the focus only by a click.
        QCOMPARE(form->CompMoveButton->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(form->HistoryListBox->focusPolicy(), Qt::StrongFocus);
        QCOMPARE(form->BreakButton->focusPolicy(), Qt::StrongFocus);
        // ClickFocus leaves the board out of tabbing but lets a click give it the keyboard, which
        // the arrow keys and the loss of a picked piece depend on.
        QCOMPARE(form->DrawGrid->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(form->DepthComboBox->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(form->Start1->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(form->DrawGrid->cursor().shape(), Qt::PointingHandCursor);
        const QStringList tabOrder = {"CompMoveButton", "DepthComboBox",  "ProgressBar",
                                      "Start1",         "Start2",         "Rotate",
                                      "DrawGrid",       "HistoryListBox", "BreakButton"};
        // The focus chain is a ring that also holds labels and inner child widgets, so names
        // outside tabOrder are skipped. The loop tests its condition last because it starts and
        // ends on the same button, which must be recorded once.
        QStringList order;
        QWidget* chain = form->CompMoveButton;
        do {
            if (tabOrder.contains(chain->objectName())) order << chain->objectName();
            chain = chain->nextInFocusChain();
        } while (chain != form->CompMoveButton);
        QCOMPARE(order, tabOrder);

        // The rectangle layout with white to move: white on a1..d3, black on e6..h8.
        ExpectStartOfGame(RectangleLayout);
        QCOMPARE(form->GamePosition.GetTurn(), CellWhite);
        for (int f = 0; f < 8; ++f)
            for (int r = 1; r <= 8; ++r) {
                // Files count from 0 and ranks from 1. So d3 is f = 3, r = 3 and white, e3 is f =
                // 4, r = 3 and empty, and e6 is f = 4, r = 6 and black.
                const TCell expected = f < 4 && r <= 3    ? CellWhite
                                       : f >= 4 && r >= 6 ? CellBlack
                                                          : CellEmpty;
                QCOMPARE(form->GamePosition.GetCell(f, r), expected);
            }
    }

    // --- The board view ---

    void labelPositions_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QString>("normal");
        QTest::addColumn<QString>("rotated");
        const char* const files = "abcdefgh";
        // The step of 28 is one cell plus one grid line, so LabelD stands at 53 + 84 = 137, inside
        // its column, which covers 126 to 152 in window coordinates. In the turned view the
        // caption comes from the mirrored index: LabelA shows files[7], "h".
        for (int i = 0; i < 8; ++i) {
            const QString name = QStringLiteral("Label") + QChar(u'A' + i);
            QTest::newRow(qPrintable(name))
                << name << QPoint(53 + 28 * i, 262) << QString(QChar(files[i]))
                << QString(QChar(files[7 - i]));
        }
        // Ranks grow upwards while y grows downwards, so Label1 has the largest top, 236, and
        // Label8 the smallest, 236 - 7 * 28 = 40. In the turned view label k shows 9 - k.
        const int tops[] = {236, 208, 180, 152, 124, 96, 68, 40};
        for (int k = 1; k <= 8; ++k) {
            const QString name = QStringLiteral("Label%1").arg(k);
            QTest::newRow(qPrintable(name))
                << name << QPoint(270, tops[k - 1]) << QString::number(k) << QString::number(9 - k);
        }
    }
    void labelPositions() {
        QFETCH(QString, label);
        QFETCH(QPoint, position);
        QFETCH(QString, normal);
        QFETCH(QString, rotated);
        // The row's name doubles as the widget's object name, so renaming a label in the form
        // makes this lookup return null and the next line fail.
        QLabel* l = form->findChild<QLabel*>(label);
        QVERIFY(l != nullptr);
        QCOMPARE(l->pos(), position);
        QCOMPARE(l->text(), normal);
        QVERIFY(l->font().bold());
        // Turning the board changes the captions, never the places.
        QTest::mouseClick(form->Rotate, Qt::LeftButton);
        QCOMPARE(l->pos(), position);
        QCOMPARE(l->text(), rotated);
        // The second click must undo the first exactly, which would catch a caption or place that
        // drifts with repeated turning.
        QTest::mouseClick(form->Rotate, Qt::LeftButton);
        QCOMPARE(l->pos(), position);
        QCOMPARE(l->text(), normal);
    }

    // Which square a click on a grid cell picks, in both views.
    void cellToSquare_data() {
        QTest::addColumn<bool>("rotated");
        QTest::addColumn<QPoint>("cell");
        QTest::addColumn<TSquare>("square");
        QTest::newRow("normal, bottom left is a1") << false << QPoint(0, 7) << Sq("a1");
        QTest::newRow("normal, d3") << false << QPoint(3, 5) << Sq("d3");
        QTest::newRow("rotated, top right is a1") << true << QPoint(7, 0) << Sq("a1");
        // The normal view maps a cell to file = column and rank = 8 - row, the turned view to file
        // = 7 - column and rank = row + 1. Cell (4, 2) turned gives file 3, rank 3: d3. The rows
        // use squares with a white piece at the start, since a click on any other would pick
        // nothing.
        QTest::newRow("rotated, d3") << true << QPoint(4, 2) << Sq("d3");
        QTest::newRow("rotated, b2") << true << QPoint(6, 1) << Sq("b2");
    }
    void cellToSquare() {
        QFETCH(bool, rotated);
        QFETCH(QPoint, cell);
        QFETCH(TSquare, square);
        if (rotated) QTest::mouseClick(form->Rotate, Qt::LeftButton);
        // The click is aimed at a plain grid cell, not at a square, so the mapping being tested is
        // not used to find its own target.
        QTest::mouseClick(form->DrawGrid, Qt::LeftButton, {}, CellCentre(cell));
        QVERIFY(form->IsPieceSelected());
        QCOMPARE(form->GetUserMove().From, square);
        QVERIFY(boxes.Shown.empty());
    }

    // The pictures on the board: square colours, discs, the frame of the picked piece.
    void boardPixels_data() {
        QTest::addColumn<bool>("rotated");
        QTest::newRow("normal view") << false;
        QTest::newRow("rotated view") << true;
    }
    void boardPixels() {
        QFETCH(bool, rotated);
        if (rotated) QTest::mouseClick(form->Rotate, Qt::LeftButton);
        QImage board = GrabBoard(*form);
        QCOMPARE(board.size(), QSize(227, 227));
        // a1 is blue and h1 yellow in both views (their corners show the square's colour).
        QCOMPARE(PixelOf(board, CellOf(*form, Sq("a1")), 0, 0), SquareColour(true));
        // The corner pixel lies outside the disc, so it shows the bare square colour even though
        // a1 and h8 hold pieces. In the normal view h1 is cell (7, 7), sum 14, even and so yellow;
        // a1 is (0, 7), odd and so blue.
        QCOMPARE(PixelOf(board, CellOf(*form, Sq("h1")), 0, 0), SquareColour(false));
        // A white disc with a black ring and dot; a black disc with a grey ring and dot.
        const QPoint a1 = CellOf(*form, Sq("a1")), h8 = CellOf(*form, Sq("h8"));
        // Offsets are measured from the disc's centre at (12, 13). On the white disc a distance of
        // 4 falls between dot and ring, 6 falls on the ring, and 9 falls outside the ring but
        // within the disc's radius of 10.
        QCOMPARE(PixelOf(board, a1, 12, 13), QColor(0, 0, 0));      // dot
        QCOMPARE(PixelOf(board, a1, 12, 13 - 6), QColor(0, 0, 0));  // ring
        QCOMPARE(PixelOf(board, a1, 12, 13 - 4), QColor(197, 197, 197));
        QCOMPARE(PixelOf(board, a1, 12, 13 + 9), QColor(197, 197, 197));
        QCOMPARE(PixelOf(board, h8, 12, 13), QColor(132, 132, 132));
        QCOMPARE(PixelOf(board, h8, 12 + 7, 13), QColor(132, 132, 132));
        QCOMPARE(PixelOf(board, h8, 12 + 9, 13), QColor(0, 66, 66));
        // The grid lines and the border.
        QCOMPARE(QColor(board.pixel(1, 100)), QColor(192, 192, 192));
        // Pixel 1 is the line before the first cell and 29 the line after it, 2 + 27. Row 100 runs
        // through the inside of a cell, from 86 to 112, so these samples hit upright lines and not
        // a crossing one.
        QCOMPARE(QColor(board.pixel(29, 100)), QColor(192, 192, 192));
        QCOMPARE(QColor(board.pixel(0, 100)), QColor(0, 0, 0));
        QCOMPARE(QColor(board.pixel(226, 100)), QColor(0, 0, 0));
        // Every cell shows its unframed picture.
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                // The square is worked out here from column and row, without CellOf, so a fault in
                // that helper cannot hide one in the drawing. Turned, cell (7, 0) gives file 0 and
                // rank 1: a1.
                const int file = rotated ? 7 - col : col, rank = rotated ? row + 1 : 8 - row;
                const int index = CellPictureIndex((col + row) % 2 == 1,
                                                   form->GamePosition.GetCell(file, rank), false);
                QVERIFY(ShowsPicture(board, QPoint(col, row), index));
            }

        // Picking c2 (yellow) frames that cell only: picture 8, with its two-pixel right edge.
        ClickSquare(*form, Sq("c2"));
        // The earlier image still shows the board before the click, so it has to be replaced.
        // Checking all 64 cells again proves both that c2 got its frame and that no other cell
        // did.
        board = GrabBoard(*form);
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                const int file = rotated ? 7 - col : col, rank = rotated ? row + 1 : 8 - row;
                const bool picked = file == 2 && rank == 2;
                const int index = CellPictureIndex((col + row) % 2 == 1,
                                                   form->GamePosition.GetCell(file, rank), picked);
                QVERIFY(ShowsPicture(board, QPoint(col, row), index));
            }
        const QPoint c2 = CellOf(*form, Sq("c2"));
        QCOMPARE(PixelOf(board, c2, 0, 13), QColor(255, 0, 0));
        QCOMPARE(PixelOf(board, c2, 25, 13), QColor(255, 0, 0));
        // Column 24 is still plain yellow while 25 is red: in a 27-pixel cell the right edge takes
        // columns 25 and 26 only.
        QCOMPARE(PixelOf(board, c2, 24, 13), SquareColour(false));
        QCOMPARE(PixelOf(board, c2, 2, 2), QColor(255, 0, 0));
    }

    // Works on the pictures alone, without the board, so a failure here points at the drawing and
    // not at the choice of a picture for a cell.
    void framePictures() {
        // Blue squares get a three-pixel right edge, yellow white-piece picture 8 two pixels.
        for (int index : {4, 5, 8, 9}) {
            const QImage p = TDeskImages::Draw(index);
            // The first red column on the right is 25 for picture 8 and 24 for pictures 4, 5 and
            // 9. The column before it is red near the corner, at row 2, but not at mid-height, at
            // row 13.
            const int rightEdge = index == 8 ? 25 : 24;
            QCOMPARE(QColor(p.pixel(rightEdge, 13)), QColor(255, 0, 0));
            QVERIFY(QColor(p.pixel(rightEdge - 1, 13)) != QColor(255, 0, 0));
            QCOMPARE(QColor(p.pixel(rightEdge - 1, 2)), QColor(255, 0, 0));  // inner angle
            QCOMPARE(QColor(p.pixel(13, 1)), QColor(255, 0, 0));
            QVERIFY(QColor(p.pixel(13, 2)) != QColor(255, 0, 0));
            QCOMPARE(QColor(p.pixel(13, 25)), QColor(255, 0, 0));
            // Inside the frame the picture is the unframed one.
            const QImage plain = TDeskImages::Draw(index - 2);
            // A framed picture's plain twin has an index two lower: 4 and 2, 8 and 6. The range
            // leaves out column rightEdge - 1 because the frame's inner angle colours part of it.
            // For picture 8 it compares x from 3 to 23, for the others from 3 to 22.
            for (int y = 3; y < 24; ++y)
                for (int x = 3; x < rightEdge - 1; ++x) QCOMPARE(p.pixel(x, y), plain.pixel(x, y));
        }
        // The disc is 21 pixels across on row 13, the ring 15, the dot 5.
        const QImage white = TDeskImages::Draw(2);
        auto run = [&](QColor c) {
            int n = 0;
            for (int x = 0; x < 27; ++x) n += QColor(white.pixel(x, 13)) == c;
            return n;
        };
        // On row 13 the ring is cut twice at two pixels each and the dot adds five, giving 9 black
        // pixels. The remaining 12 of the 21 are the disc's grey, which runs from x = 2 to x = 22
        // with the blue square on either side.
        QCOMPARE(run(QColor(197, 197, 197)) + run(QColor(0, 0, 0)), 21);
        QCOMPARE(run(QColor(0, 0, 0)), 4 + 5);
        QCOMPARE(QColor(white.pixel(2, 13)), QColor(197, 197, 197));
        QCOMPARE(QColor(white.pixel(1, 13)), QColor(0, 132, 255));
        QCOMPARE(QColor(white.pixel(22, 13)), QColor(197, 197, 197));
        QCOMPARE(QColor(white.pixel(23, 13)), QColor(0, 132, 255));
    }

    void buttonPictures_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QPoint>("yellow");
        QTest::addColumn<QPoint>("black");
        // The enumerators travel as int, so the column needs no metatype of its own; the test
        // casts them back to TButtonPicture.
        QTest::newRow("Start1") << int(TButtonPicture::Start1) << QPoint(3, 3) << QPoint(14, 3);
        QTest::newRow("Start2") << int(TButtonPicture::Start2) << QPoint(9, 9) << QPoint(16, 2);
        QTest::newRow("Rotate") << int(TButtonPicture::Rotate) << QPoint(9, 2) << QPoint(1, 1);
    }
    void buttonPictures() {
        QFETCH(int, which);
        QFETCH(QPoint, yellow);
        QFETCH(QPoint, black);
        const QImage image = ButtonImage(TButtonPicture(which));
        QCOMPARE(image.size(), QSize(19, 19));
        for (int i = 0; i < 19; ++i) {
            QCOMPARE(QColor(image.pixel(i, 0)), QColor(0, 255, 255));
            QCOMPARE(QColor(image.pixel(0, i)), QColor(0, 255, 255));
            QCOMPARE(QColor(image.pixel(18, i)), QColor(0, 255, 255));
        }
        QCOMPARE(QColor(image.pixel(yellow)), QColor(255, 255, 0));
        QCOMPARE(QColor(image.pixel(black)), QColor(0, 0, 0));
        // On the button the frame is transparent and the rest is the same picture.
        const QImage shown = ButtonPixmap(TButtonPicture(which)).toImage();
        // What is cyan in the drawn image has zero alpha in the pixmap, so the button's own
        // background shows through there. The last two checks compare whole pixel values, alpha
        // included.
        QCOMPARE(qAlpha(shown.pixel(0, 18)), 0);
        QCOMPARE(qAlpha(shown.pixel(9, 0)), 0);
        QCOMPARE(shown.pixel(yellow), image.pixel(yellow));
        QCOMPARE(shown.pixel(black), image.pixel(black));
    }

    // --- Moves by hand ---

    void firstClickIgnored_data() {
        QTest::addColumn<TSquare>("square");
        QTest::newRow("empty square") << Sq("e4");
        QTest::newRow("black piece") << Sq("h8");
    }
    void firstClickIgnored() {
        QFETCH(TSquare, square);
        ClickSquare(*form, square);
        QVERIFY(!form->IsPieceSelected());
        QVERIFY(boxes.Shown.empty());
        QCOMPARE(form->GetMoveCount(), 0);
        // A white piece is still picked by the next click.
        ClickSquare(*form, Sq("d3"));
        // If an ignored click had left a half-entered move behind, d3 would be taken as its target
        // here and would not be picked.
        QVERIFY(form->IsPieceSelected());
    }

    void stepAndReply() {
        ClickMove(*form, Mv("d3-e3"));
        QVERIFY(boxes.Shown.empty());
        QCOMPARE(form->GamePosition.GetCell(4, 3), CellWhite);
        QCOMPARE(form->GamePosition.GetCell(3, 3), CellEmpty);
        QCOMPARE(form->GamePosition.GetTurn(), CellBlack);
        QCOMPARE(form->TurnLabel->text(), texts::BlackToMove);
        QCOMPARE(HistoryLines(*form), QStringList({"01: d3-e3 "}));
        // e3 is cell (4, 5), sum 9, so it is blue and expects picture 2. The unframed picture also
        // shows that the piece is no longer marked as picked once the move is played.
        QVERIFY(ShowsPicture(GrabBoard(*form), CellOf(*form, Sq("e3")), 2));  // blue, white piece
        // Black's reply, entered by hand, completes white's line.
        ClickMove(*form, Mv("e6-d6"));
        QCOMPARE(HistoryLines(*form), QStringList({"01: d3-e3 e6-d6"}));
        QCOMPARE(form->TurnLabel->text(), texts::WhiteToMove);
        QCOMPARE(form->GetMoveCount(), 2);
    }

    void jumpChainByItsEnds() {
        // a1 jumps over b1 to c1 and on over c2 to c3: entered as a1, c3.
        form->SetUpGame(
            PositionOf(
                "......../......../......../......../......../......../..b...../wb...... w rect"),
            {});
        // The jumps over b1 and c2 make a single turn: the move count rises by one and the history
        // names only the two ends, without the stop on c1.
        ClickMove(*form, Mv("a1-c3"));
        QVERIFY(boxes.Shown.empty());
        QCOMPARE(form->GamePosition.GetCell(2, 3), CellWhite);
        QCOMPARE(form->GamePosition.GetCell(0, 1), CellEmpty);
        QCOMPARE(HistoryLines(*form), QStringList({"01: a1-c3 "}));
        QCOMPARE(form->GetMoveCount(), 1);
    }

    void impossibleMove_data() {
        QTest::addColumn<TSquare>("from");
        QTest::addColumn<TSquare>("to");
        QTest::newRow("the picked piece again") << Sq("d3") << Sq("d3");
        // With a piece picked, a click on another piece of the same side does not change the
        // choice. It counts as the target of the move and is refused.
        QTest::newRow("another own piece") << Sq("d3") << Sq("c3");
        // d4 is empty, so there is nothing to jump over on the way to d5 and a plain step reaches
        // no further than d4.
        QTest::newRow("out of reach") << Sq("d3") << Sq("d5");
        QTest::newRow("a diagonal step") << Sq("d3") << Sq("e4");
        QTest::newRow("onto a black piece") << Sq("d3") << Sq("e6");
    }
    void impossibleMove() {
        QFETCH(TSquare, from);
        QFETCH(TSquare, to);
        // A copy is needed, since the form's position is the very object a wrongly accepted move
        // would change.
        const TPosition before = form->GamePosition;
        ClickSquare(*form, from);
        QVERIFY(form->IsPieceSelected());
        ClickSquare(*form, to);
        QCOMPARE(boxes.Shown.size(), std::size_t(1));
        QCOMPARE(boxes.Shown[0].Text, texts::IllegalMove);
        QCOMPARE(boxes.Shown[0].Caption, texts::Attention);
        QCOMPARE(boxes.Shown[0].Buttons, TMessageButtons::Ok);
        // This message has no owner, unlike the new game question and the winner's announcement,
        // which belong to the form. impossibleMoveBoxLeavesWindowUsable relies on that difference.
        QCOMPARE(boxes.Shown[0].Owner, nullptr);
        QVERIFY(form->GamePosition == before);
        QVERIFY(!form->IsPieceSelected());
        QCOMPARE(form->GetMoveCount(), 0);
        QCOMPARE(form->HistoryListBox->count(), 0);
        QCOMPARE(form->TurnLabel->text(), texts::WhiteToMove);
        // The frame is gone and the next click picks again.
        QVERIFY(ShowsPicture(GrabBoard(*form), CellOf(*form, from),
                             CellPictureIndex((from.File + from.Rank) % 2 == 1, CellWhite, false)));
        ClickMove(*form, Mv("d3-e3"));
        QCOMPARE(HistoryLines(*form), QStringList({"01: d3-e3 "}));
    }

    void focusLossDropsSelection() {
        ClickSquare(*form, Sq("c3"));
        QVERIFY(form->IsPieceSelected());
        QVERIFY(form->DrawGrid->hasFocus());
        // Focus is moved directly and not by a click on the list, so losing the focus is the only
        // event that can drop the piece. It takes effect only in an active window, which
        // ShowActive in Fresh provides.
        form->HistoryListBox->setFocus(Qt::MouseFocusReason);
        QVERIFY(!form->IsPieceSelected());
        QVERIFY(ShowsPicture(GrabBoard(*form), CellOf(*form, Sq("c3")), 2));  // no frame
        // The next click starts a new pick rather than finishing the dropped move.
        ClickSquare(*form, Sq("d3"));
        QVERIFY(form->IsPieceSelected());
        // Had c3 stayed picked, this click would have been the refused move c3-d3 with a message,
        // so both the new From and the empty box list matter.
        QCOMPARE(form->GetUserMove().From, Sq("d3"));
        QVERIFY(boxes.Shown.empty());
    }

    void pressDragRelease() {
        // The click comes on release, at the cell under the pointer then: pressing on an empty
        // square and letting go over a white piece picks that piece.
        const QPoint e4 = CellCentre(CellOf(*form, Sq("e4"))),
                     d3 = CellCentre(CellOf(*form, Sq("d3")));
        QTest::mousePress(form->DrawGrid, Qt::LeftButton, {}, d3);
        QVERIFY(!form->IsPieceSelected());
        // A drag reports no button as the cause of the move but the left one as held, which is
        // what the two button arguments say. sendEvent delivers at once, so the current cell can
        // be read on the next line.
        QMouseEvent move(QEvent::MouseMove, e4, form->DrawGrid->mapToGlobal(e4), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form->DrawGrid, &move);
        QCOMPARE(QPoint(form->DrawGrid->Col(), form->DrawGrid->Row()), CellOf(*form, Sq("e4")));
        QVERIFY(!form->IsPieceSelected());
        QTest::mouseRelease(form->DrawGrid, Qt::LeftButton, {}, e4);
        QVERIFY(!form->IsPieceSelected());  // e4 is empty: nothing picked, no message
        QVERIFY(boxes.Shown.empty());

        // The reverse case: the press lands on an empty square and the release on d3. It can
        // follow directly because the first drag left nothing picked.
        QTest::mousePress(form->DrawGrid, Qt::LeftButton, {}, e4);
        QMouseEvent back(QEvent::MouseMove, d3, form->DrawGrid->mapToGlobal(d3), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form->DrawGrid, &back);
        QTest::mouseRelease(form->DrawGrid, Qt::LeftButton, {}, d3);
        QVERIFY(form->IsPieceSelected());
        QCOMPARE(form->GetUserMove().From, Sq("d3"));
    }

    void arrowKeys() {
        // A click on e3 (empty) gives the board the focus and makes e3 the current cell.
        ClickSquare(*form, Sq("e3"));
        QVERIFY(form->DrawGrid->hasFocus());
        QTest::keyClick(form->DrawGrid, Qt::Key_Left);  // to d3: picks it
        QVERIFY(form->IsPieceSelected());
        QCOMPARE(form->GetUserMove().From, Sq("d3"));
        // A key that moves the current cell acts as a click on the cell it arrives at. Two arrow
        // keys are thus a whole move, from d3 to e3.
        QTest::keyClick(form->DrawGrid, Qt::Key_Right);  // back to e3: plays d3-e3
        QCOMPARE(HistoryLines(*form), QStringList({"01: d3-e3 "}));
        // At the edge of the board a key neither moves nor clicks.
        QTest::keyClick(form->DrawGrid, Qt::Key_Home);  // a3 for the current cell: a white piece
        QVERIFY(!form->IsPieceSelected());              // black to move: nothing picked
        QCOMPARE(QPoint(form->DrawGrid->Col(), form->DrawGrid->Row()), QPoint(0, 5));
        // The cells visited are a4, a5 and a8, cells (0, 4), (0, 3) and (0, 0). They are empty and
        // no piece is held, so arriving there neither picks anything nor opens a message.
        QTest::keyClick(form->DrawGrid, Qt::Key_Up);
        QTest::keyClick(form->DrawGrid, Qt::Key_Up);
        QTest::keyClick(form->DrawGrid, Qt::Key_PageUp);
        QCOMPARE(QPoint(form->DrawGrid->Col(), form->DrawGrid->Row()), QPoint(0, 0));
        QTest::keyClick(form->DrawGrid, Qt::Key_Up);
        QCOMPARE(QPoint(form->DrawGrid->Col(), form->DrawGrid->Row()), QPoint(0, 0));
        QVERIFY(boxes.Shown.empty());
        QTest::keyClick(form->DrawGrid, Qt::Key_End);  // h8: a black piece, picked
        QVERIFY(form->IsPieceSelected());
        QCOMPARE(form->GetUserMove().From, Sq("h8"));
    }

    // --- The history ---

    void historyWorkedExample() {
        // Pairs a call with the complete list expected after it, so a call that damages an earlier
        // line is caught at once.
        struct TCall {
            const char* Move;
            std::uint8_t Side;
            QStringList Lines;
        };
        const TCall calls[] = {
            {"d3-e3", CellWhite, {"01: d3-e3 "}},
            {"e6-d6", CellBlack, {"01: d3-e3 e6-d6"}},
            {"b3-d3", CellWhite, {"01: d3-e3 e6-d6", "02: b3-d3 "}},
            {"f6-f5", CellBlack, {"01: d3-e3 e6-d6", "02: b3-d3 f6-f5"}},
            {"e3-e4", CellWhite, {"01: d3-e3 e6-d6", "02: b3-d3 f6-f5", "03: e3-e4 "}},
        };
        int count = 0;
        for (const TCall& call : calls) {
            form->AddHistoryString(++count, call.Side, Mv(call.Move));
            QCOMPARE(HistoryLines(*form), call.Lines);
            QCOMPARE(form->HistoryListBox->currentRow(), -1);
            QVERIFY(form->HistoryListBox->selectedItems().isEmpty());
        }
    }

    void historyFrom100thMove() {
        for (int count = 1; count <= 198; ++count)
            form->AddHistoryString(count, count % 2 == 1 ? CellWhite : CellBlack,
                                   Mv(count % 2 ? "a1-a2" : "h8-h7"));
        // 198 single moves fill 99 lines, and line n is item n - 1. Move 199 opens item 99,
        // numbered (199 + 1) / 2 = 100.
        QCOMPARE(form->HistoryListBox->count(), 99);
        QCOMPARE(form->HistoryListBox->item(8)->text(), QStringLiteral("09: a1-a2 h8-h7"));
        QCOMPARE(form->HistoryListBox->item(98)->text(), QStringLiteral("99: a1-a2 h8-h7"));
        // The user clicks an old line; the next move takes the list back to the newest line.
        form->HistoryListBox->setCurrentRow(0);
        form->HistoryListBox->scrollToTop();
        form->AddHistoryString(199, CellWhite, Mv("c3-c4"));
        QCOMPARE(form->HistoryListBox->item(99)->text(), QStringLiteral("100: c3-c4 "));
        form->AddHistoryString(200, CellBlack, Mv("f6-f5"));
        QCOMPARE(form->HistoryListBox->item(99)->text(), QStringLiteral("100: c3-c4 f6-f5"));
        // Numbers below 100 are padded to two digits and 100 takes three, so the line grows by one
        // character, from 15 to 16, instead of being cut to the old width.
        QCOMPARE(form->HistoryListBox->item(99)->text().size(),
                 form->HistoryListBox->item(98)->text().size() + 1);
        QVERIFY(form->HistoryListBox->selectedItems().isEmpty());
        QCOMPARE(form->HistoryListBox->currentRow(), -1);
        const QRect newest = form->HistoryListBox->visualItemRect(form->HistoryListBox->item(99));
        // The whole row must lie inside the viewport: the list was scrolled to the top before the
        // two calls, so they have to bring the newest line back into sight.
        QVERIFY(form->HistoryListBox->viewport()->rect().contains(newest));
        QCOMPARE(newest.height(), 16);
    }

    // --- New games ---

    void newGameQuestion_data() {
        QTest::addColumn<bool>("moved");
        QTest::addColumn<bool>("triangle");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("restarted");
        // The rows without a move queue the answer No on purpose. A question asked by mistake
        // would be recorded, and for Start2 its No would also leave the rectangle layout in place.
        QTest::newRow("Start2 before a move: no question")
            << false << true << int(TMessageAnswer::No) << true;
        QTest::newRow("Start1 before a move: no question")
            << false << false << int(TMessageAnswer::No) << true;
        QTest::newRow("after a move, No keeps the game")
            << true << false << int(TMessageAnswer::No) << false;
        QTest::newRow("after a move, Yes restarts")
            << true << false << int(TMessageAnswer::Yes) << true;
        QTest::newRow("after a move, Yes to triangles")
            << true << true << int(TMessageAnswer::Yes) << true;
    }
    void newGameQuestion() {
        QFETCH(bool, moved);
        QFETCH(bool, triangle);
        QFETCH(int, answer);
        QFETCH(bool, restarted);
        if (moved) ClickMove(*form, Mv("d3-e3"));
        const TPosition before = form->GamePosition;
        // The answer has to be queued before the click, because the question is answered while the
        // click is being handled.
        boxes.Answers.push_back(TMessageAnswer(answer));
        QTest::mouseClick(triangle ? form->Start2 : form->Start1, Qt::LeftButton);
        if (moved) {
            QCOMPARE(boxes.Shown.size(), std::size_t(1));
            QCOMPARE(boxes.Shown[0].Text, texts::AbandonGame);
            QCOMPARE(boxes.Shown[0].Caption, texts::Warning);
            QCOMPARE(boxes.Shown[0].Buttons, TMessageButtons::YesNo);
            QCOMPARE(boxes.Shown[0].Owner, form.get());
        } else {
            QVERIFY(boxes.Shown.empty());
        }
        if (restarted) {
            ExpectStartOfGame(triangle ? TriangleLayout : RectangleLayout);
        } else {
            QVERIFY(form->GamePosition == before);
            QCOMPARE(HistoryLines(*form), QStringList({"01: d3-e3 "}));
            QCOMPARE(form->GetMoveCount(), 1);
            QCOMPARE(form->TurnLabel->text(), texts::BlackToMove);
        }
    }

    void newGameKeepsDepthChoice() {
        QTest::mouseClick(form->Rotate, Qt::LeftButton);
        form->DepthComboBox->setCurrentIndex(4);  // "2.0"
        ClickMove(*form, Mv("d3-e3"));
        // Confirms that the board really is turned before the new game, so that the captions
        // checked afterwards prove a return to the normal view.
        QCOMPARE(form->LabelA->text(), QStringLiteral("h"));
        // A move has been played, so the question comes up here, and no answer is queued for it.
        // The test thus depends on what the scripted boxes reply with an empty queue.
        QTest::mouseClick(form->Start1, Qt::LeftButton);
        ExpectStartOfGame(RectangleLayout);
        QCOMPARE(form->DepthComboBox->currentIndex(), 4);
        QCOMPARE(form->DepthComboBox->currentText(), QStringLiteral("2.0"));
        QCOMPARE(form->LabelH->text(), QStringLiteral("h"));
        QCOMPARE(form->Label8->text(), QStringLiteral("8"));
        QVERIFY(ShowsPicture(GrabBoard(*form), QPoint(0, 7), 2));  // a1 at the bottom left again
    }

    // --- Whole games ---

    void wholeGame_data() {
        QTest::addColumn<bool>("triangle");
        QTest::addColumn<bool>("rotated");
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("announcement");
        QTest::newRow("rectangles, white wins")
            << false << false << QString(RectangleWhiteWins) << texts::WhiteWon;
        QTest::newRow("rectangles, black wins, seen from black")
            << false << true << QString(RectangleBlackWins) << texts::BlackWon;
        QTest::newRow("triangles, white wins")
            << true << false << QString(TriangleWhiteWins) << texts::WhiteWon;
    }
    void wholeGame() {
        QFETCH(bool, triangle);
        QFETCH(bool, rotated);
        QFETCH(QString, moves);
        QFETCH(QString, announcement);
        // No move has been played yet, so switching the layout asks nothing and the count of
        // messages stays at zero.
        if (triangle) QTest::mouseClick(form->Start2, Qt::LeftButton);
        if (rotated) QTest::mouseClick(form->Rotate, Qt::LeftButton);
        const std::vector<TMove> game = Moves(moves.toStdString());
        const TMove last = game.back();

        // What the window shows while the announcement is open.
        bool checked = false;
        // A failed check inside the callback leaves only the callback, so checked becomes true
        // only if every comparison in it passed. The callback holds references to this function's
        // locals and must not run after the test ends; the next Fresh replaces the boxes that keep
        // it.
        boxes.OnShow = [&](const TScriptedBoxes::TShown& shown) {
            QCOMPARE(shown.Text, announcement);
            QCOMPARE(shown.Caption, texts::AnnounceWinner);
            QCOMPARE(shown.Buttons, TMessageButtons::Ok);
            QCOMPARE(shown.Owner, form.get());
            // The finished game is still in place while the announcement is open; the restart
            // comes after the box returns. Clearing the game earlier would leave the winner
            // looking at an empty history.
            QCOMPARE(form->GetMoveCount(), int(game.size()));
            QCOMPARE(form->HistoryListBox->count(), int(game.size() + 1) / 2);
            QVERIFY(form->HistoryListBox->item(form->HistoryListBox->count() - 1)
                        ->text()
                        .contains(QString::fromStdString(FormatMove(last))));
            // White makes the odd moves, so a game of odd length ends with a white piece on the
            // target square. The turn label has already passed to the other side although the game
            // is over.
            QCOMPARE(form->GamePosition.GetCell(last.To.File, last.To.Rank),
                     game.size() % 2 ? CellWhite : CellBlack);
            QCOMPARE(form->TurnLabel->text(),
                     game.size() % 2 ? texts::BlackToMove : texts::WhiteToMove);
            checked = true;
        };
        for (std::size_t i = 0; i < game.size(); ++i) {
            QVERIFY2(boxes.Shown.empty() || i + 1 == game.size(),
                     "no message before the last move");
            ClickMove(*form, game[i]);
        }
        QCOMPARE(boxes.Shown.size(), std::size_t(1));
        QVERIFY(checked);
        // A fresh game in the same layout, and play goes on.
        ExpectStartOfGame(triangle ? TriangleLayout : RectangleLayout);
        QVERIFY(ShowsPicture(GrabBoard(*form), QPoint(0, 7), 2));
        ClickMove(*form, game[0]);
        QCOMPARE(form->GetMoveCount(), 1);
        QCOMPARE(form->HistoryListBox->count(), 1);
    }

    // Saves a picture of a game in progress when PINARKI_SCREENSHOT names a file (the README's
    // screenshot is made this way).
    void screenshot() {
        const QString path = qEnvironmentVariable("PINARKI_SCREENSHOT");
        if (path.isEmpty()) QSKIP("PINARKI_SCREENSHOT is not set");
        const std::vector<TMove> game = Moves(RectangleWhiteWins);
        // Fourteen moves are seven for each side, so game[14] is White's. Picking its starting
        // square without a target puts the red frame into the picture.
        for (std::size_t i = 0; i < 14; ++i) ClickMove(*form, game[i]);
        ClickSquare(*form, game[14].From);
        QVERIFY(form->grab().save(path));
    }

    // --- The real boxes ---

    void impossibleMoveBoxLeavesWindowUsable() {
        form->SetMessageBoxes(nullptr);  // real boxes
        bool seen = false;
        // The timer has to be queued before the clicks, because the one that opens the box does
        // not return until the box is closed. The event loop running behind the box then fires it.
        QTimer::singleShot(0, this, [&] {
            QMessageBox* box = nullptr;
            // The box is not modal and has no parent, so neither activeModalWidget nor the form's
            // children would lead to it. The search goes through the visible top-level windows.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* b = qobject_cast<QMessageBox*>(w); b != nullptr && b->isVisible())
                    box = b;
            QVERIFY(box != nullptr);
            QCOMPARE(box->text(), texts::IllegalMove);
            QCOMPARE(box->windowTitle(), texts::Attention);
            QCOMPARE(box->icon(), QMessageBox::NoIcon);
            QCOMPARE(box->parentWidget(), nullptr);
            QCOMPARE(QApplication::activeModalWidget(), nullptr);
            // The board still plays while the box is open.
            ClickMove(*form, Mv("d3-e3"));
            // The move counts only if the refused pick was dropped before the box opened;
            // otherwise d3 would have been taken as a target for c3.
            QCOMPARE(form->GetMoveCount(), 1);
            seen = true;
            // This must stay the last step, since closing the box lets the waiting click return.
            // The flag is set just before it and records that the checks above passed.
            box->button(QMessageBox::Ok)->click();
        });
        ClickSquare(*form, Sq("c3"));
        ClickSquare(*form, Sq("c3"));  // impossible: the box runs until the timer closes it
        QVERIFY(seen);
        QCOMPARE(HistoryLines(*form), QStringList({"01: d3-e3 "}));
    }

    void questionBoxIsModal() {
        // Without a move on the board the new game button would restart at once and no question
        // would open. The move is made while the scripted boxes are still in use.
        ClickMove(*form, Mv("d3-e3"));
        form->SetMessageBoxes(nullptr);
        bool seen = false;
        QTimer::singleShot(0, this, [&] {
            // A modal box is found directly through activeModalWidget, which the other box test
            // expects to be null.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(box != nullptr);
            QCOMPARE(box->parentWidget(), form.get());
            QCOMPARE(box->text(), texts::AbandonGame);
            QCOMPARE(box->icon(), QMessageBox::NoIcon);
            seen = true;
            box->button(QMessageBox::No)->click();
        });
        QTest::mouseClick(form->Start1, Qt::LeftButton);
        QVERIFY(seen);
        // The count of 1 shows that the real No button reaches the form as a refusal and keeps the
        // game.
        QCOMPARE(form->GetMoveCount(), 1);
    }
};

// Supplies a main that creates the QApplication, which must exist before any widget, and then runs
// the slots. The moc file has to be included after the class because it defines the meta-object
// code of a Q_OBJECT class declared in a source file.
QTEST_MAIN(TestWindow)
#include "random.h"
#include "window_test.moc"
