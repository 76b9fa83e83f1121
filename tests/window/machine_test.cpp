// What must not depend on the machine the window runs on: the fonts it chooses, whichever font
// packages are installed, and the texts of the message boxes' buttons, whatever the locale and
// whether or not Qt's translations are there.
#include <QFontDatabase>
#include <QFontInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "fonts.h"
#include "harness.h"
#include "texts.h"

using namespace pinarki;

namespace {

// A style that puts its pictures on dialog buttons, as some desktops' styles do.
class TIconButtonStyle final : public QProxyStyle {
  public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons) return 1;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

}  // namespace

class TestMachine : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { QApplication::setStyle(new TIconButtonStyle); }

    // The named family only where it is really installed, else the stand-in that the set-up
    // script and the package bring; substitutes that other packages alias to the names (the
    // URW and Noto faces among them) are never taken for them.
    void fontChoice_data() {
        QTest::addColumn<QStringList>("installed");
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("history");
        const QStringList stock{"DejaVu Sans", "DejaVu Sans Mono", "DejaVu Serif"};
        QTest::newRow("stock Debian") << stock << "DejaVu Sans"
                                      << "DejaVu Sans Mono";
        QTest::newRow("many fonts, none named")
            << (stock + QStringList{"Nimbus Mono PS", "Nimbus Sans", "Noto Mono", "Noto Sans Mono",
                                    "C059", "Liberation Mono"})
            << "DejaVu Sans"
            << "DejaVu Sans Mono";
        QTest::newRow("named ones installed")
            << (stock + QStringList{"Courier New", "MS Sans Serif"}) << "MS Sans Serif"
            << "Courier New";
        QTest::newRow("only the history's") << (stock + QStringList{"courier new"}) << "DejaVu Sans"
                                            << "Courier New";
        QTest::newRow("neither") << QStringList{"Nimbus Mono PS"} << ""
                                 << "";
    }
    void fontChoice() {
        QFETCH(QStringList, installed);
        QFETCH(QString, window);
        QFETCH(QString, history);
        QCOMPARE(ChooseFamily(WindowFontChoice, installed), window);
        QCOMPARE(ChooseFamily(HistoryFontChoice, installed), history);
        const QFont windowFont = ChooseFont(WindowFontChoice, installed);
        const QFont historyFont = ChooseFont(HistoryFontChoice, installed);
        QCOMPARE(windowFont.pixelSize(), 11);
        QCOMPARE(historyFont.pixelSize(), 13);
        if (!window.isEmpty()) QCOMPARE(windowFont.family(), window);
        if (!history.isEmpty()) QCOMPARE(historyFont.family(), history);
        QCOMPARE(historyFont.styleHint(), QFont::TypeWriter);
    }

    // On this machine the window really gets the chosen families, and the history a fixed pitch.
    void fontsOnThisMachine() {
        const QStringList installed = QFontDatabase::families();
        const QString window = ChooseFamily(WindowFontChoice, installed);
        const QString history = ChooseFamily(HistoryFontChoice, installed);
        if (window.isEmpty() || history.isEmpty())
            QSKIP("neither the named families nor their stand-ins are installed");
        TForm1 form;
        QCOMPARE(QFontInfo(form.font()).family(), window);
        QCOMPARE(QFontInfo(form.TurnLabel->font()).family(), window);
        QCOMPARE(QFontInfo(form.HistoryListBox->font()).family(), history);
        QVERIFY(QFontInfo(form.HistoryListBox->font()).fixedPitch());
    }

    void messageBoxButtons_data() {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("defaultText");
        QTest::addColumn<QString>("escapeText");
        QTest::newRow("yes/no") << int(TMessageButtons::YesNo) << QStringList{texts::Yes, texts::No}
                                << texts::Yes << texts::No;
        QTest::newRow("ok") << int(TMessageButtons::Ok) << QStringList{"OK"} << "OK"
                            << "OK";
    }
    void messageBoxButtons() {
        QFETCH(int, buttons);
        QFETCH(QStringList, texts);
        QFETCH(QString, defaultText);
        QFETCH(QString, escapeText);
        std::unique_ptr<QMessageBox> box(MakeMessageBox(texts::AbandonGame, texts::Attention,
                                                        TMessageButtons(buttons), nullptr));
        QCOMPARE(box->icon(), QMessageBox::NoIcon);
        QStringList shown;
        for (QAbstractButton* b : box->buttons()) {
            shown << b->text();
            QVERIFY2(b->icon().isNull(), qPrintable(b->text()));
        }
        // Plain texts: no translation, no mnemonic, no picture; in the order of the platform's
        // button layout, so compared as a set.
        shown.sort();
        texts.sort();
        QCOMPARE(shown, texts);
        QCOMPARE(box->defaultButton()->text(), defaultText);
        QCOMPARE(box->escapeButton()->text(), escapeText);
    }

    // The answers come from the roles of the buttons pressed, the close box answering "Нет".
    void messageBoxAnswers_data() {
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("answer");
        QTest::newRow("Да") << texts::Yes << int(TMessageAnswer::Yes);
        QTest::newRow("Нет") << texts::No << int(TMessageAnswer::No);
        QTest::newRow("Escape") << "" << int(TMessageAnswer::No);
    }
    void messageBoxAnswers() {
        QFETCH(QString, press);
        QFETCH(int, answer);
        QWidget owner;
        owner.show();
        // The box as it is shown; it is always answered, so a failure cannot leave it open.
        QStringList shown;
        bool pictures = false;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr) return;
            for (QAbstractButton* b : box->buttons()) {
                shown << b->text();
                pictures = pictures || !b->icon().isNull();
            }
            if (press.isEmpty()) {
                QTest::keyClick(box, Qt::Key_Escape);
                return;
            }
            for (QAbstractButton* b : box->buttons())
                if (b->text() == press) b->click();
        });
        TQtMessageBoxes boxes;
        const TMessageAnswer got =
            boxes.Show(QStringLiteral("?"), texts::Attention, TMessageButtons::YesNo, &owner);
        shown.sort();
        QCOMPARE(shown, QStringList({texts::Yes, texts::No}));
        QVERIFY(!pictures);
        QCOMPARE(int(got), answer);
    }
};

QTEST_MAIN(TestMachine)
#include "machine_test.moc"
