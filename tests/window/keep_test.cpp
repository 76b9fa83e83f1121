// The kept game under the ways a program ends: killed outright at random moments while it plays
// (the file is always a whole record, of the last half-move made or the one before), and ended
// by SIGTERM, SIGINT or SIGHUP (exit 0, the game kept, also in the middle of a search). The
// window runs in a child process (keeper_child) with folders of the test's own.
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <vector>

#include "finishedgames.h"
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

    // Every game stored: the kept one and those in the games folder.
    std::vector<std::vector<TMove>> StoredGames() {
        std::vector<std::vector<TMove>> games;
        if (QFile::exists(KeptFile())) games.push_back(KeptMoves());
        const QDir folder(home_.filePath("data/pinarki/games"));
        for (const QString& name : folder.entryList({"*.pinarki"}, QDir::Files)) {
            const TRecordFile file = ReadRecordFile(folder.filePath(name));
            if (file.Game) games.push_back(file.Game->Moves);
        }
        return games;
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

    // Sessions one after the other, each answering the offer of the game left before with yes
    // or no, playing a few random half-moves and then killed (at any moment) or closed: every
    // game that had a half-move is still there afterwards, in the kept file or in the games
    // folder, at least as far as the session reported it.
    void nothingLostOverSessions() {
        QRandomGenerator random(20261218);
        std::vector<std::vector<TMove>> reported;
        int accepted = 0, declined = 0, killed = 0;
        for (int run = 0; run < 100; ++run) {
            const bool yes = random.bounded(2) == 0;
            const int moves = int(random.bounded(7));
            QProcess child;
            Start(child, {"session", QString::number(run + 1), yes ? "yes" : "no",
                          QString::number(moves)});
            QList<QByteArray> lines;
            // Reads the child's lines until one begins with `head`.
            const auto waitFor = [&](const QByteArray& head) {
                do {
                    while (child.canReadLine()) {
                        lines << child.readLine().trimmed();
                        if (lines.back().startsWith(head)) return true;
                    }
                } while (child.waitForReadyRead(20000));
                return false;
            };
            QVERIFY(waitFor("game"));
            // Killed in the middle of the moves, or after them, or closed as a player would.
            const quint32 end = random.bounded(3);
            if (end == 2) {
                QVERIFY(waitFor("ready"));
                child.terminate();
            } else {
                if (end == 1) QVERIFY(waitFor("ready"));
                QTest::qSleep(int(random.bounded(120)));
                ::kill(pid_t(child.processId()), SIGKILL);
                ++killed;
            }
            QVERIFY(child.waitForFinished(20000));
            lines << child.readAllStandardOutput().split('\n');
            // The last game the session reported.
            std::vector<TMove> last;
            bool any = false;
            for (const QByteArray& line : lines) {
                if (!line.startsWith("game")) continue;
                any = true;
                last = Moves(line.mid(4).toStdString());
            }
            if (any && !last.empty()) reported.push_back(last);
            (yes ? accepted : declined) += 1;
            const std::vector<std::vector<TMove>> stored = StoredGames();
            for (const std::vector<TMove>& game : reported) {
                const bool found = std::any_of(stored.begin(), stored.end(), [&](const auto& s) {
                    return s.size() >= game.size() &&
                           std::equal(game.begin(), game.end(), s.begin());
                });
                QVERIFY2(found, qPrintable(QStringLiteral("run %1: a game of %2 half-moves lost")
                                               .arg(run)
                                               .arg(game.size())));
            }
        }
        QVERIFY(accepted > 20 && declined > 20 && killed > 40);
        // Declined games went aside as unfinished ones.
        const QDir folder(home_.filePath("data/pinarki/games"));
        int unfinished = 0;
        for (const QString& name : folder.entryList(QDir::Files))
            unfinished += IsUnfinishedGameName(name);
        QVERIFY(unfinished > 5);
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
