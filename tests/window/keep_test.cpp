// The kept game under the ways a program ends: killed outright at random moments while it plays
// (the file is always a whole record, of the last half-move made or the one before), and ended
// by SIGTERM, SIGINT or SIGHUP (exit 0, the game kept, also in the middle of a search). The
// window runs in a child process (keeper_child) with folders of the test's own.
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <vector>

#include "harness.h"
#include "keptgame.h"
#include "recordfiles.h"

using namespace pinarki;
using namespace pinarki::testing;

namespace {

// The half-moves the walk has played after each of its steps: up to the end, back to one, ...
std::size_t WalkState(std::size_t step, std::size_t length) {
    if (step <= length) return step;
    const std::size_t period = 2 * (length - 1);
    const std::size_t phase = (step - length) % period;
    return phase <= length - 1 ? length - phase : 1 + (phase - (length - 1));
}

}  // namespace

class TestKeep : public QObject {
    Q_OBJECT

    QTemporaryDir home_;
    std::vector<TMove> game_;

    QString KeptFile() const { return home_.filePath("data/pinarki/interrupted-game.pinarki"); }

    void Start(QProcess& child, const QStringList& arguments) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home_.path());
        env.insert("XDG_DATA_HOME", home_.filePath("data"));
        env.insert("XDG_CONFIG_HOME", home_.filePath("config"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(KEEPER_CHILD, arguments);
        QVERIFY(child.waitForStarted());
    }

    // Reads the child's lines until one equals `line`.
    static bool WaitFor(QProcess& child, const QByteArray& line) {
        while (child.waitForReadyRead(20000))
            while (child.canReadLine())
                if (child.readLine().trimmed() == line) return true;
        return false;
    }

    // The moves of the kept game; none when there is no file. Fails the test on a bad file.
    std::vector<TMove> KeptMoves() {
        if (!QFile::exists(KeptFile())) return {};
        const TRecordFile file = ReadRecordFile(KeptFile());
        if (!file.Game) qWarning() << file.Problem;
        return file.Game ? file.Game->Moves : std::vector<TMove>{TMove{{9, 9}, {9, 9}}};
    }

    std::vector<TMove> First(std::size_t n) const {
        return {game_.begin(), game_.begin() + std::ptrdiff_t(n)};
    }

  private slots:
    void initTestCase() {
        QVERIFY(home_.isValid());
        game_ = Moves(RectangleWhiteWins);
        game_.pop_back();
    }
    void init() {
        QDir(home_.path()).removeRecursively();
        QDir().mkpath(home_.path());
    }

    // Killed at random moments, also in the middle of a write: the kept game is always whole
    // and is the game after the last step the child reported, or after the step it was taking.
    void killedAnyMoment() {
        QRandomGenerator random(20261217);
        int killedMidWalk = 0;
        for (int run = 0; run < 40; ++run) {
            QProcess child;
            Start(child, {"walk"});
            // From the first write on (a loaded machine may take long to get there).
            QVERIFY(WaitFor(child, "1"));
            QTest::qSleep(int(random.bounded(400)));
            ::kill(pid_t(child.processId()), SIGKILL);
            QVERIFY(child.waitForFinished(10000));
            QCOMPARE(child.exitStatus(), QProcess::CrashExit);
            const QList<QByteArray> lines = child.readAllStandardOutput().trimmed().split('\n');
            // Steps reported besides the "0" and "1" already read.
            const std::size_t steps =
                1 + (lines.size() == 1 && lines[0].isEmpty() ? 0 : std::size_t(lines.size()));
            const std::size_t last = WalkState(steps, game_.size());
            const std::size_t next = WalkState(steps + 1, game_.size());
            const std::vector<TMove> kept = KeptMoves();
            const bool asLast = kept == First(last);
            QVERIFY2(asLast || kept == First(next),
                     qPrintable(QStringLiteral("run %1: %2 kept, steps %3 (%4 or %5)")
                                    .arg(run)
                                    .arg(kept.size())
                                    .arg(steps)
                                    .arg(last)
                                    .arg(next)));
            killedMidWalk += steps > 1;
            // No temporary files are left that the next write would trip over.
            QDir(home_.path()).removeRecursively();
        }
        // Most kills land after more steps than the first (each step takes milliseconds).
        QVERIFY2(killedMidWalk > 10, qPrintable(QString::number(killedMidWalk)));
    }

    // The signals that end a session end the program as the close box does.
    void endingSignals_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("think");
        QTest::newRow("SIGTERM") << SIGTERM << false;
        QTest::newRow("SIGINT") << SIGINT << false;
        QTest::newRow("SIGHUP") << SIGHUP << false;
        QTest::newRow("SIGTERM while thinking") << SIGTERM << true;
        QTest::newRow("SIGHUP while thinking") << SIGHUP << true;
    }
    void endingSignals() {
        QFETCH(int, number);
        QFETCH(bool, think);
        QProcess child;
        Start(child, think ? QStringList{"think"} : QStringList{"play", "3"});
        QVERIFY(WaitFor(child, think ? "thinking" : "ready"));
        ::kill(pid_t(child.processId()), number);
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        if (!think) {
            QCOMPARE(KeptMoves(), First(3));
            return;
        }
        // The search was stopped: the set-up game is kept as it was, without the computer's move.
        const TRecordFile kept = ReadRecordFile(KeptFile());
        QVERIFY(kept.Game);
        QCOMPARE(FormatPosition(kept.Game->Start),
                 std::string("....bbbb/.....b../....bb../..bw..b./.w.w..../w.w..wwb/w.w.bb../"
                             ".w..ww.. w rect"));
        QVERIFY(kept.Game->Moves.empty());
    }

    // Starting and quitting, again and again, never forgets the kept game.
    void startAndQuitKeeps() {
        QProcess first;
        Start(first, {"play", "5"});
        QVERIFY(WaitFor(first, "ready"));
        first.terminate();
        QVERIFY(first.waitForFinished(20000));
        for (int run = 0; run < 2; ++run) {
            QProcess again;
            Start(again, {"play", "0"});
            QVERIFY(WaitFor(again, "ready"));
            again.terminate();
            QVERIFY(again.waitForFinished(20000));
            QCOMPARE(again.exitCode(), 0);
            QCOMPARE(KeptMoves(), First(5));
        }
    }
};

QTEST_GUILESS_MAIN(TestKeep)
#include "keep_test.moc"
