// The level menu: each named level sets the depth selector, the thinking time and "Сильная
// игра"; the check follows the controls when they are changed by hand; the choice is remembered.
#include "levels.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QMenu>
#include <QTest>
#include <memory>

#include "gameactions.h"
#include "harness.h"
#include "levelmenu.h"
#include "settings.h"
#include "texts.h"

using namespace pinarki;
using namespace pinarki::testing;

class TestLevels : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> Window(bool storage) {
        auto form = std::make_unique<TForm1>();
        if (storage) form->Actions().UseUserStorage();
        return form;
    }

    static int Checked(const TForm1& form) {
        int checked = -1;
        for (QAction* item : form.Actions().Levels->Items())
            if (item->isChecked()) checked = item->data().toInt();
        return checked;
    }

  private slots:
    void init() {
        QDir(QDir::homePath()).removeRecursively();
        QDir().mkpath(QDir::homePath());
    }

    // With nothing chosen the controls are as always: "Auto", 20 s, the normal player.
    void noneAtFirst() {
        const std::unique_ptr<TForm1> form = Window(true);
        QCOMPARE(Checked(*form), -1);
        QCOMPARE(form->DepthComboBox->currentIndex(), 0);
        QCOMPARE(form->Computer().Seconds(), 20);
        QVERIFY(!form->Actions().StrongPlay->isChecked());
        QStringList names;
        for (QAction* item : form->Actions().Levels->Items()) names << item->text();
        QCOMPARE(names, (QStringList{"Новичок", "Любитель", "Опытный", "Мастер", "Гроссмейстер"}));
        QCOMPARE(form->Actions().Levels->Menu()->title(), texts::Level);
    }

    void levelSetsTheControls_data() {
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("entry");    // the depth selector's entry
        QTest::addColumn<int>("seconds");  // the thinking time after the choice
        QTest::addColumn<bool>("strong");
        // The thinking time stays as it was for a level of a fixed depth.
        QTest::newRow("Новичок: 0.5") << 0 << 1 << 20 << false;
        QTest::newRow("Любитель: 1.0") << 1 << 2 << 20 << false;
        QTest::newRow("Опытный: 1.5") << 2 << 3 << 20 << false;
        QTest::newRow("Мастер: 2.5") << 3 << 5 << 20 << false;
        QTest::newRow("Гроссмейстер: Auto 1 s") << 4 << 0 << 1 << false;
    }
    void levelSetsTheControls() {
        QFETCH(int, level);
        QFETCH(int, entry);
        QFETCH(int, seconds);
        QFETCH(bool, strong);
        QCOMPARE(Levels[std::size_t(level)].Depth, entry);
        {
            const std::unique_ptr<TForm1> form = Window(true);
            form->Actions().Levels->Items()[level]->trigger();
            QCOMPARE(form->DepthComboBox->currentIndex(), entry);
            QCOMPARE(form->Computer().Seconds(), seconds);
            QCOMPARE(form->Actions().StrongPlay->isChecked(), strong);
            QCOMPARE(form->Computer().Strong(), strong);
            QCOMPARE(Checked(*form), level);
        }
        // Remembered: the next start sets the same controls.
        QCOMPARE(TSettings().Level(), level);
        const std::unique_ptr<TForm1> again = Window(true);
        QCOMPARE(Checked(*again), level);
        QCOMPARE(again->DepthComboBox->currentIndex(), entry);
        QCOMPARE(again->Actions().StrongPlay->isChecked(), strong);
        QCOMPARE(again->Computer().Seconds(), seconds);
    }

    // A control changed by hand leaves no level checked, and works as it always does; set back,
    // the level is checked again.
    void controlsByHand_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("depth selector") << "depth";
        QTest::newRow("strong play") << "strong";
        QTest::newRow("thinking time") << "time";
    }
    void controlsByHand() {
        QFETCH(QString, control);
        const std::unique_ptr<TForm1> form = Window(true);
        form->Actions().Levels->Items()[4]->trigger();  // Auto, 1 s, not strong
        const auto change = [&](bool back) {
            if (control == "depth") form->DepthComboBox->setCurrentIndex(back ? 0 : 4);
            if (control == "strong") form->Actions().StrongPlay->setChecked(!back);
            if (control == "time") form->Actions().ThinkingTimes[back ? 0 : 2]->trigger();
        };
        change(false);
        QCOMPARE(Checked(*form), -1);
        QCOMPARE(TSettings().Level(), -1);
        if (control == "depth") QCOMPARE(form->DepthComboBox->currentIndex(), 4);
        if (control == "strong") QVERIFY(form->Computer().Strong());
        if (control == "time") QCOMPARE(form->Computer().Seconds(), 5);
        change(true);
        QCOMPARE(Checked(*form), 4);
        // Set back by hand: shown, but not remembered as a choice.
        QCOMPARE(TSettings().Level(), -1);
    }

    // Controls set by hand to a level's values show it checked, and nothing is remembered:
    // the depth selector starts at "Auto" again.
    void byHandNotRemembered() {
        {
            const std::unique_ptr<TForm1> form = Window(true);
            form->DepthComboBox->setCurrentIndex(2);
            QCOMPARE(Checked(*form), 1);
        }
        QVERIFY(!QSettings(QSettings::NativeFormat, QSettings::UserScope, "pinarki", "pinarki")
                     .contains(TSettings::LevelKey));
        const std::unique_ptr<TForm1> again = Window(true);
        QCOMPARE(again->DepthComboBox->currentIndex(), 0);
    }

    // A stored level that is no level leaves the controls alone.
    void strangeStoredLevel() {
        TSettings().SetLevel(17);
        const std::unique_ptr<TForm1> form = Window(true);
        QCOMPARE(Checked(*form), -1);
        QCOMPARE(form->DepthComboBox->currentIndex(), 0);
        QCOMPARE(form->Computer().Seconds(), 20);
    }
};

int main(int argc, char* argv[]) {
    return pinarki::testing::RunInFreshHome<TestLevels>(argc, argv);
}

#include "levels_test.moc"
