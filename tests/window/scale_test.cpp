// The window's scale ("Масштаб"): at 150% and 200% the whole window is laid out larger, the board
// is drawn and clicked at its new size with pictures drawn for it, and the choice is remembered.
// At 100% the window is the designed one. The reachable squares' dots grow with the board.
// The test runs at QT_SCALE_FACTOR 1 and 2: the window's scale multiplies the screen's.
#include <QAction>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <cmath>
#include <memory>

#include "boardmarks.h"
#include "gameactions.h"
#include "harness.h"
#include "pictures.h"
#include "random.h"
#include "settings.h"
#include "texts.h"
#include "windowscale.h"

using namespace pinarki;
using namespace pinarki::testing;

namespace {

QSettings RawSettings() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "pinarki", "pinarki");
}

// An image's pixels alone, whatever device pixel ratio it carries.
QImage Pixels(QImage image) {
    image = image.convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    return image;
}

// The device pixels of a square as the board shows them.
QImage SquareImage(const TForm1& form, const QImage& board, TSquare square) {
    const qreal ratio = board.devicePixelRatio();
    const QRect r = SquareRect(form, square);
    return Pixels(board.copy(
        QRect((QPointF(r.topLeft()) * ratio).toPoint(), (QSizeF(r.size()) * ratio).toSize())));
}

// The cell picture the square shows without marks.
int PictureOf(const TForm1& form, TSquare square) {
    const QPoint cell = CellOf(form, square);
    const bool picked = form.IsPieceSelected() && form.GetUserMove().From == square;
    return CellPictureIndex((cell.x() + cell.y()) % 2 == 1,
                            form.GamePosition.GetCell(square.File, square.Rank), picked);
}

TSquare SquareAt(int file, int rank) {
    return {std::uint8_t(file), std::uint8_t(rank)};
}

// The controls laid out from the design (the labels are placed by their text).
const char* const FixedControls[] = {"CompMoveButton", "DepthComboBox", "ProgressBar",
                                     "Start1",         "Start2",        "Rotate",
                                     "HistoryListBox", "BreakButton"};

}  // namespace

class TestScale : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form;
    TScriptedBoxes boxes;
    qreal ratio = 1;

    void Fresh(bool storage = false) {
        form = std::make_unique<TForm1>();
        form->SetMessageBoxes(&boxes);
        form->SetNoise(TRandom::Off());
        if (storage) form->Actions().UseUserStorage();
        QVERIFY(ShowActive(*form));
        ratio = form->devicePixelRatioF();
    }

    // Chooses a scale as the player does, through its item in the menu.
    void Choose(int percent) {
        QAction* item = ScaleItem(percent);
        QVERIFY(item != nullptr);
        item->trigger();
        QCOMPARE(form->Scale().Percent(), percent);
    }

    QAction* ScaleItem(int percent) const {
        for (QAction* item : form->Actions().Scales)
            if (item->data().toInt() == percent) return item;
        return nullptr;
    }

    int CheckedScale() const {
        int checked = -1;
        for (QAction* item : form->Actions().Scales)
            if (item->isChecked()) checked = item->data().toInt();
        return checked;
    }

  private slots:
    void init() {
        RawSettings().clear();
        boxes = TScriptedBoxes();
        Fresh();
    }
    void cleanup() { form.reset(); }

    void menuOffersThreeScales() {
        QCOMPARE(form->Actions().ScaleMenu->title(), texts::Scale);
        QStringList offered;
        for (QAction* item : form->Actions().Scales) offered << item->text();
        QCOMPARE(offered, (QStringList{"100%", "150%", "200%"}));
        QCOMPARE(CheckedScale(), 100);
        // One at a time.
        Choose(200);
        QCOMPARE(CheckedScale(), 200);
        Choose(150);
        QCOMPARE(CheckedScale(), 150);
    }

    // The whole window grows: its fixed size, every control, the board, the fonts, the history's
    // lines and the button pictures; the labels stay at their rows and columns.
    void layoutAtEachScale_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QSize>("window");
        QTest::addColumn<int>("board");
        QTest::addColumn<int>("cell");
        QTest::newRow("100%") << 100 << QSize(469, 333) << 227 << 27;
        // 41-pixel cells with one-pixel lines: the board as near 150% as whole pixels allow.
        QTest::newRow("150%") << 150 << QSize(704, 500) << 339 << 41;
        QTest::newRow("200%") << 200 << QSize(938, 666) << 454 << 54;
    }
    void layoutAtEachScale() {
        QFETCH(int, percent);
        QFETCH(QSize, window);
        QFETCH(int, board);
        QFETCH(int, cell);
        const TForm1 designed;
        Choose(percent);
        const TWindowScale scale(percent);
        QCOMPARE(form->size(), window);
        QCOMPARE(form->minimumSize(), window);
        QCOMPARE(form->maximumSize(), window);
        for (const char* name : FixedControls)
            QVERIFY2(form->findChild<QWidget*>(name)->geometry() ==
                         scale.Of(designed.findChild<QWidget*>(name)->geometry()),
                     name);
        QCOMPARE(form->DrawGrid->geometry(), QRect(scale.Of(QPoint(40, 32)), QSize(board, board)));
        QCOMPARE(TDrawGrid::CellRect(7, 7, form->DrawGrid->Metrics()).size(), QSize(cell, cell));
        // The last cell ends where the last grid line and the border begin.
        QCOMPARE(TDrawGrid::CellRect(7, 7, form->DrawGrid->Metrics()).right() + 1 +
                     2 * form->DrawGrid->Metrics().Line,
                 board);

        QCOMPARE(form->font().pixelSize(), scale.Of(11));
        QCOMPARE(form->LabelA->font().pixelSize(), scale.Of(11));
        QCOMPARE(form->HistoryListBox->font().pixelSize(), scale.Of(13));
        QCOMPARE(form->Start1->iconSize(), scale.Of(QSize(19, 19)));
        ClickMove(*form, Mv("d2-d4"));
        ClickMove(*form, Mv("h7-h5"));
        ClickMove(*form, Mv("c2-c4"));
        QCOMPARE(form->HistoryListBox->count(), 2);
        QCOMPARE(form->HistoryListBox->visualItemRect(form->HistoryListBox->item(1)).top(),
                 scale.Of(16));
        QCOMPARE(form->HistoryListBox->visualItemRect(form->HistoryListBox->item(0)).height(),
                 scale.Of(16));

        // Each coordinate stands beside its own column or row, outside the board, and clear of
        // the history and the buttons below.
        const QRect g = form->DrawGrid->geometry();
        const QLabel* const files[] = {form->LabelA, form->LabelB, form->LabelC, form->LabelD,
                                       form->LabelE, form->LabelF, form->LabelG, form->LabelH};
        const QLabel* const ranks[] = {form->Label8, form->Label7, form->Label6, form->Label5,
                                       form->Label4, form->Label3, form->Label2, form->Label1};
        for (int i = 0; i < 8; ++i) {
            const QRect column =
                TDrawGrid::CellRect(i, 0, form->DrawGrid->Metrics()).translated(g.topLeft());
            const QRect file = files[i]->geometry();
            QVERIFY2(file.center().x() >= column.left() && file.center().x() <= column.right(),
                     qPrintable(files[i]->text()));
            QVERIFY(file.top() > g.bottom());
            QVERIFY(file.bottom() < form->CompMoveButton->y());
            const QRect row =
                TDrawGrid::CellRect(0, i, form->DrawGrid->Metrics()).translated(g.topLeft());
            const QRect rank = ranks[i]->geometry();
            QVERIFY2(rank.center().y() >= row.top() && rank.center().y() <= row.bottom(),
                     qPrintable(ranks[i]->text()));
            QVERIFY(rank.left() > g.right());
            QVERIFY(rank.right() < form->HistoryListBox->x());
        }
        QVERIFY(QRect(QPoint(0, 0), window).contains(form->ProgressBar->geometry()));
        QVERIFY(form->TurnLabel->geometry().bottom() < g.top());
    }

    // The menu is a window of its own: at 100% it keeps the application's font untouched, at
    // the other scales a font as much larger.
    void menuFont_data() {
        QTest::addColumn<int>("percent");
        QTest::newRow("100% after 200%") << 100;
        QTest::newRow("150%") << 150;
        QTest::newRow("200%") << 200;
    }
    void menuFont() {
        QFETCH(int, percent);
        const QFont application = QApplication::font(form->Actions().Menu());
        Choose(200);
        if (percent != 200) Choose(percent);
        for (QMenu* menu : {form->Actions().Menu(), form->Actions().ScaleMenu}) {
            QCOMPARE(menu->testAttribute(Qt::WA_SetFont), percent != 100);
            const qreal size =
                application.pixelSize() > 0 ? menu->font().pixelSize() : menu->font().pointSizeF();
            const qreal designed =
                application.pixelSize() > 0 ? application.pixelSize() : application.pointSizeF();
            QVERIFY(std::abs(size - designed * percent / 100) < 0.51);
        }
    }

    // Back at 100% after another scale, the window is pixel for pixel the one that never left it.
    void backToDesignedIsTheDesign() {
        const auto play = [this] {
            ClickMove(*form, Mv("d2-d4"));
            ClickMove(*form, Mv("h7-h5"));
            ClickSquare(*form, Sq("c3"));
        };
        play();
        const QImage reference = form->grab().toImage();
        Fresh();
        Choose(200);
        play();
        QVERIFY(form->grab().toImage() != reference);
        Choose(150);
        Choose(100);
        QCOMPARE(form->grab().toImage(), reference);
    }

    // A click anywhere inside a cell picks that cell's square at every scale, the board turned
    // or not; a move entered by clicks at 200% is played.
    void clicksAtScale_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("rotated");
        QTest::addColumn<QString>("square");
        QTest::addColumn<int>("corner");  // 0: the centre, 1: the top-left pixel, 2: bottom-right
        QTest::newRow("200%, b2, centre") << 200 << false << "b2" << 0;
        QTest::newRow("200%, d3, top-left") << 200 << false << "d3" << 1;
        QTest::newRow("200%, a1, bottom-right") << 200 << false << "a1" << 2;
        QTest::newRow("200%, d1, bottom-right") << 200 << false << "d1" << 2;
        QTest::newRow("200% turned, c2, top-left") << 200 << true << "c2" << 1;
        QTest::newRow("200% turned, a3, bottom-right") << 200 << true << "a3" << 2;
        QTest::newRow("150%, c3, bottom-right") << 150 << false << "c3" << 2;
        QTest::newRow("150%, b1, top-left") << 150 << false << "b1" << 1;
        QTest::newRow("150% turned, d2, centre") << 150 << true << "d2" << 0;
    }
    void clicksAtScale() {
        QFETCH(int, percent);
        QFETCH(bool, rotated);
        QFETCH(QString, square);
        QFETCH(int, corner);
        Choose(percent);
        if (rotated) QTest::mouseClick(form->Rotate, Qt::LeftButton);
        const TSquare target = Sq(qPrintable(square));
        const QRect r = SquareRect(*form, target);
        const QPoint at = corner == 0 ? r.center() : corner == 1 ? r.topLeft() : r.bottomRight();
        QTest::mouseClick(form->DrawGrid, Qt::LeftButton, {}, at);
        QVERIFY(form->IsPieceSelected());
        QCOMPARE(FormatSquare(form->GetUserMove().From), square.toStdString());
        // Its red frame is drawn on that square.
        const QImage board = form->DrawGrid->grab().toImage();
        QCOMPARE(SquareImage(*form, board, target),
                 Pixels(TDeskImages::Draw(PictureOf(*form, target), ratio, r.width())));
    }
    void movesByClicksAtScale() {
        Choose(200);
        for (const char* move : {"c3-e3", "h6-h5", "d2-d4"}) ClickMove(*form, Mv(move));
        QCOMPARE(form->GetMoveCount(), 3);
        QVERIFY(boxes.Shown.empty());
        QCOMPARE(form->HistoryListBox->item(0)->text(), QStringLiteral("01: c3-e3 h6-h5"));
    }

    // Every cell shows its picture drawn for the cell's size at the screen's resolution: at 200%
    // that is the picture drawn with twice the pixels each way, not the small one stretched.
    // The button pictures likewise.
    void picturesAtScale_data() {
        QTest::addColumn<int>("percent");
        QTest::newRow("100%") << 100;
        QTest::newRow("150%") << 150;
        QTest::newRow("200%") << 200;
    }
    void picturesAtScale() {
        QFETCH(int, percent);
        Choose(percent);
        ClickSquare(*form, Sq("b2"));
        const QImage board = form->DrawGrid->grab().toImage();
        const int cell = form->DrawGrid->Metrics().Cell;
        for (int file = 0; file < 8; ++file)
            for (int rank = 1; rank <= 8; ++rank) {
                const TSquare s = SquareAt(file, rank);
                QCOMPARE(SquareImage(*form, board, s),
                         Pixels(TDeskImages::Draw(PictureOf(*form, s), ratio, cell)));
            }
        if (percent == 200) {
            // The same device pixels as the designed picture at a doubled screen ratio.
            for (int index = 0; index < TDeskImages::Count; ++index)
                QCOMPARE(Pixels(TDeskImages::Draw(index, ratio, cell)),
                         Pixels(TDeskImages::Draw(index, 2 * ratio)));
        }
        const QSize icon = form->Start1->iconSize();
        const QImage shown = Pixels(form->Start1->icon().pixmap(icon, ratio).toImage());
        QCOMPARE(shown,
                 Pixels(ButtonPixmap(TButtonPicture::Start1, ratio, icon.width()).toImage()));
        if (percent == 200) {
            // The two blocks and the bar of the Start1 figure, every one of their pixels yellow
            // on the button: 6x9 + 6x9 + 15x3 less the overlaps, four times over.
            const QImage button = form->Start1->grab().toImage();
            int yellow = 0;
            for (int y = 0; y < button.height(); ++y)
                for (int x = 0; x < button.width(); ++x)
                    yellow += QColor(button.pixel(x, y)) == QColor(255, 255, 0);
            QCOMPARE(yellow, int((6 * 9 * 2 + 3 * 15 - 2 * 6 * 3) * 4 * ratio * ratio));
        }
    }

    // The reachable squares' dots: only with "Показывать ходы" on, a quarter of the cell across
    // at every scale, smoothed at the edge, and nothing else of the board changes.
    void dotsAtScale_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<bool>("on");
        for (const int percent : TWindowScale::Choices)
            for (const bool on : {false, true})
                QTest::newRow(
                    qPrintable(QStringLiteral("%1%, %2").arg(percent).arg(on ? "on" : "off")))
                    << percent << on;
    }
    void dotsAtScale() {
        QFETCH(int, percent);
        QFETCH(bool, on);
        Choose(percent);
        form->Actions().ShowMoves->setChecked(on);
        ClickSquare(*form, Sq("c3"));
        QVERIFY(form->IsPieceSelected());
        const Bitboard reach = ReachableSquares(form->GamePosition, Sq("c3"));
        QVERIFY(reach & SquareBB(IndexOf(Sq("e3"))));  // the jump over d3
        QVERIFY(reach & SquareBB(IndexOf(Sq("c4"))));
        const QImage board = form->DrawGrid->grab().toImage();
        const int cell = form->DrawGrid->Metrics().Cell;
        const double device = cell * ratio;  // the cell's side in device pixels
        int dotted = 0;
        for (int file = 0; file < 8; ++file)
            for (int rank = 1; rank <= 8; ++rank) {
                const TSquare s = SquareAt(file, rank);
                const QImage shown = SquareImage(*form, board, s);
                const QImage plain = Pixels(TDeskImages::Draw(PictureOf(*form, s), ratio, cell));
                const QString where = QString::fromStdString(FormatSquare(s));
                if (!on || !(reach & SquareBB(IndexOf(s)))) {
                    QVERIFY2(shown == plain, qPrintable(where));
                    continue;
                }
                ++dotted;
                // Solid red over about a quarter of the cell on the dot's middle row; every
                // changed pixel within the dot's circle, those at its edge a blend.
                const double cx = 12.5 / 27 * device, cy = 13.5 / 27 * device;
                const double radius = 3.5 / 27 * device;
                int red = 0, blended = 0;
                for (int x = 0; x < shown.width(); ++x)
                    red += shown.pixel(x, int(cy)) == ReachableColour();
                for (int y = 0; y < shown.height(); ++y)
                    for (int x = 0; x < shown.width(); ++x) {
                        if (shown.pixel(x, y) == plain.pixel(x, y)) continue;
                        QVERIFY2(std::hypot(x + 0.5 - cx, y + 0.5 - cy) <= radius + 1,
                                 qPrintable(where));
                        blended += shown.pixel(x, y) != ReachableColour();
                    }
                QVERIFY2(red >= 0.2 * device && red <= 0.3 * device, qPrintable(where));
                QVERIFY2(blended > 0, qPrintable(where));
                QCOMPARE(shown.pixel(int(cx), int(cy)), ReachableColour());
                // The corners are the plain square.
                QCOMPARE(shown.pixel(0, 0), plain.pixel(0, 0));
                QCOMPARE(shown.pixel(shown.width() - 1, shown.height() - 1),
                         plain.pixel(plain.width() - 1, plain.height() - 1));
            }
        QCOMPARE(dotted, on ? std::popcount(reach) : 0);
    }

    // The scale chosen is kept in the settings and a new window opens at it; a window without
    // the player's storage opens at the designed size whatever is kept.
    void remembered_data() {
        QTest::addColumn<int>("percent");
        QTest::addColumn<QSize>("window");
        QTest::newRow("150%") << 150 << QSize(704, 500);
        QTest::newRow("200%") << 200 << QSize(938, 666);
        QTest::newRow("back to 100%") << 100 << QSize(469, 333);
    }
    void remembered() {
        QFETCH(int, percent);
        QFETCH(QSize, window);
        Fresh(true);
        QVERIFY(RawSettings().allKeys().isEmpty());  // starting writes nothing
        Choose(percent == 100 ? 200 : 100);
        Choose(percent);
        QCOMPARE(RawSettings().value(TSettings::ScaleKey).toInt(), percent);
        QVERIFY(form->close());
        Fresh(true);
        QCOMPARE(form->Scale().Percent(), percent);
        QCOMPARE(CheckedScale(), percent);
        QCOMPARE(form->size(), window);
        QCOMPARE(form->DrawGrid->Metrics(), TGridMetrics::ForScale(percent / 100.0));
        // A click on the reopened window's board finds its square.
        ClickSquare(*form, Sq("d2"));
        QCOMPARE(FormatSquare(form->GetUserMove().From), std::string("d2"));
        Fresh(false);
        QCOMPARE(form->size(), QSize(469, 333));
        QCOMPARE(CheckedScale(), 100);
    }

    // A kept value that is no offered scale opens the designed window and is left as it is.
    void notOffered_data() {
        QTest::addColumn<QString>("kept");
        QTest::newRow("175") << "175";
        QTest::newRow("0") << "0";
        QTest::newRow("-200") << "-200";
        QTest::newRow("no number") << "big";
    }
    void notOffered() {
        QFETCH(QString, kept);
        RawSettings().setValue(TSettings::ScaleKey, kept);
        Fresh(true);
        QCOMPARE(form->Scale().Percent(), 100);
        QCOMPARE(CheckedScale(), 100);
        QCOMPARE(form->size(), QSize(469, 333));
        QCOMPARE(RawSettings().value(TSettings::ScaleKey).toString(), kept);
        form->SetScale(kept.toInt());
        QCOMPARE(form->Scale().Percent(), 100);
    }
};

int main(int argc, char* argv[]) {
    return pinarki::testing::RunInFreshHome<TestScale>(argc, argv);
}

#include "scale_test.moc"
