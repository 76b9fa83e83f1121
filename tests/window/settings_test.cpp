// The player's settings file: what an existing file holds reads back as the same choices, and
// the choices are written under the same keys and in the same form, so that files written
// before and after read alike.
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

#include "computerthinker.h"
#include "harness.h"

using namespace pinarki;

namespace {

// The path comes from QSettings itself, with the same format, scope and names as the calls below,
// so these helpers and init() work on one and the same file.
QString SettingsPath() {
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, "pinarki", "pinarki")
        .fileName();
}

// Puts raw bytes in place, so a test can start from a file that no setter has written. The folder
// is made first because QFile creates a missing file but not a missing folder. A failing QVERIFY
// returns from this helper alone; the test is marked as failed, yet its caller runs on.
void WriteSettingsFile(const QByteArray& text) {
    const QString path = SettingsPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

// A file that cannot be opened reads as empty bytes, so a missing file shows up as a failed
// comparison.
QByteArray ReadSettingsFile() {
    QFile file(SettingsPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

class TestSettings : public QObject {
    Q_OBJECT

  private slots:
    // Runs before each test and each data row. clear() also drops the values QSettings keeps in
    // memory for this file. The temporary object may write the emptied file when it goes, so the
    // removal comes after it.
    void init() {
        QSettings(QSettings::NativeFormat, QSettings::UserScope, "pinarki", "pinarki").clear();
        QFile::remove(SettingsPath());
    }

    void readsAFile_data() {
        QTest::addColumn<QByteArray>("file");  // empty: no file at all
        QTest::addColumn<bool>("autoReply");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<bool>("homeRule");
        QTest::addColumn<bool>("drawByRepetition");
        QTest::addColumn<bool>("showMoves");
        QTest::addColumn<bool>("showLastMove");

        QTest::newRow("no file") << QByteArray() << false << TComputerThinker::DefaultSeconds
                                 << false << false << false << false;
        QTest::newRow("everything on") << QByteArray(
                                              "[board]\nshowLastMove=true\nshowMoves=true\n\n"
                                              "[play]\ncomputerAnswers=true\nthinkingSeconds=5\n\n"
                                              "[rules]\ndrawByRepetition=true\nhomeRule=true\n")
                                       << true << 5 << true << true << true << true;
        // Keys left out (computerAnswers, showLastMove) and a key written as false
        // (drawByRepetition) must both read as off.
        QTest::newRow("some on, some missing")
            << QByteArray(
                   "[play]\nthinkingSeconds=60\n\n[rules]\nhomeRule=true\n"
                   "drawByRepetition=false\n\n[board]\nshowMoves=true\n")
            << false << 60 << true << false << true << false;
        // Read as it stands: the window then keeps its default for a time it does not offer.
        QTest::newRow("a time that is no number") << QByteArray("[play]\nthinkingSeconds=soon\n")
                                                  << false << 0 << false << false << false << false;
        // An unknown group and an unknown key inside a known group must not disturb
        // computerAnswers, and the missing time still falls back to the default.
        QTest::newRow("other groups and keys around")
            << QByteArray("[window]\ngeometry=1\n\n[play]\ncomputerAnswers=true\nhint=1\n") << true
            << TComputerThinker::DefaultSeconds << false << false << false << false;
    }
    void readsAFile() {
        QFETCH(QByteArray, file);
        // With an empty cell nothing is written; init() has removed the file, so the settings
        // object below starts without one.
        if (!file.isEmpty()) WriteSettingsFile(file);
        const TSettings settings;
        QTEST(settings.AutoReply(), "autoReply");
        // QTEST compares with the column of the given name and wants the same type, hence the cast
        // to int.
        QTEST(int(settings.ThinkingSeconds()), "seconds");
        QTEST(settings.HomeRule(), "homeRule");
        QTEST(settings.DrawByRepetition(), "drawByRepetition");
        QTEST(settings.ShowMoves(), "showMoves");
        QTEST(settings.ShowLastMove(), "showLastMove");
        // No file above names the strong player: off.
        QVERIFY(!settings.StrongPlay());
    }

    void writesTheSameFile() {
        {
            // The inner block ends this object's life before the file is read back, so writes held
            // until its destruction are on disk by then.
            TSettings settings;
            settings.SetAutoReply(true);
            settings.SetThinkingSeconds(30);
            settings.SetHomeRule(false);
            settings.SetDrawByRepetition(true);
            settings.SetShowMoves(false);
            settings.SetShowLastMove(true);
            settings.SetStrongPlay(true);
        }
        // The whole file is compared byte for byte: groups and keys in alphabetical order, and
        // switches that are off written out as false, not left out.
        QCOMPARE(
            ReadSettingsFile(),
            QByteArray("[board]\nshowLastMove=true\nshowMoves=false\n\n"
                       "[play]\ncomputerAnswers=true\nstrongPlayer=true\nthinkingSeconds=30\n\n"
                       "[rules]\ndrawByRepetition=true\nhomeRule=false\n"));
        // And every value comes back as it was set.
        const TSettings again;
        QVERIFY(again.AutoReply());
        QCOMPARE(again.ThinkingSeconds(), 30);
        QVERIFY(!again.HomeRule());
        QVERIFY(again.DrawByRepetition());
        QVERIFY(!again.ShowMoves());
        QVERIFY(again.ShowLastMove());
        QVERIFY(again.StrongPlay());
    }

    // Each setter touches its own key alone.
    void settersAreIndependent_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("key");
        // The order must match the setters array in settersAreIndependent(), since the row's index
        // picks the setter and the key is checked against it. A new entry goes into both arrays at
        // the same place and raises the loop's bound.
        const QString keys[] = {TSettings::AutoReplyKey, TSettings::HomeRuleKey,
                                TSettings::DrawByRepetitionKey, TSettings::ShowMovesKey,
                                TSettings::ShowLastMoveKey};
        for (int i = 0; i < 5; ++i) QTest::newRow(qPrintable(keys[i])) << i << keys[i];
    }
    void settersAreIndependent() {
        QFETCH(int, which);
        QFETCH(QString, key);
        {
            TSettings settings;
            // Pointers to member functions, so one test body serves every row: row 2, for example,
            // calls SetDrawByRepetition(true) and expects DrawByRepetitionKey.
            void (TSettings::*setters[])(bool) = {
                &TSettings::SetAutoReply, &TSettings::SetHomeRule, &TSettings::SetDrawByRepetition,
                &TSettings::SetShowMoves, &TSettings::SetShowLastMove};
            (settings.*setters[which])(true);
        }
        const QSettings raw(QSettings::NativeFormat, QSettings::UserScope, "pinarki", "pinarki");
        // init() left no keys behind, so the list must hold exactly the one just set; a setter
        // that also wrote a neighbour's key would fail here.
        QCOMPARE(raw.allKeys(), QStringList({key}));
        QCOMPARE(raw.value(key).toString(), QStringLiteral("true"));
    }
};

int main(int argc, char* argv[]) {
    return pinarki::testing::RunInFreshHome<TestSettings>(argc, argv);
}

#include "settings_test.moc"
