// Whatever stands where the window keeps its things, it starts, says once what it found, plays,
// and loses nothing of the player's: a pipe, a link to /dev/zero, a folder or a dangling link in
// the kept game's or the settings' place, a kept game that is truncated, binary, illegal, of an
// unknown rule or too large, a settings file of garbage, and places that cannot be written.
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>
#include <functional>
#include <memory>

#include "finishedgames.h"
#include "gameactions.h"
#include "harness.h"
#include "keptgame.h"
#include "settingsguard.h"
#include "texts.h"

using namespace pinarki;
using namespace pinarki::testing;

namespace {

const QByteArray Start =
    "pinarki 1\nstart ....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w "
    "rect\n";

// What a case puts in place, and what it expects. `Told` is the one message of the start, made
// once the paths are known; `Check` looks at what is on disk after the first move.
struct THostile {
    std::function<bool()> Make;
    std::function<QString()> Told;
    std::function<bool()> Check;
};

QString Kept() {
    return TKeptGame::Path();
}
QString Conf() {
    return TSettingsGuard::Path();
}
QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

bool Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
QByteArray Bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool MakeFifo(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}
bool IsFifo(const QString& path) {
    struct stat info = {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISFIFO(info.st_mode);
}
bool MakeLink(const QString& target, const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    return QFile::link(target, path);
}
bool IsLinkTo(const QString& path, const QString& target) {
    return QFileInfo(path).isSymLink() && QFileInfo(path).symLinkTarget() == target;
}
bool MakeFolder(const QString& path) {
    return QDir().mkpath(path) && Write(path + "/inside", "the player's");
}
bool FolderKept(const QString& path) {
    return QFileInfo(path).isDir() && Bytes(path + "/inside") == "the player's";
}

// The only file in the games folder, set aside unfinished; empty when there is not exactly one.
QString SetAside() {
    const QDir folder(FinishedGamesFolder());
    const QStringList names = folder.entryList(QDir::Files);
    if (names.size() != 1 || !IsUnfinishedGameName(names.front())) return {};
    return folder.filePath(names.front());
}

// A kept game that is no game: moved whole into the games folder, and the reason named.
THostile SpoiltKept(const QByteArray& bytes, const std::function<QString()>& why) {
    return {[bytes] { return Write(Kept(), bytes); },
            [why] { return texts::KeptGameMoved.arg(why(), Shown(SetAside())); },
            [bytes] { return !SetAside().isEmpty() && Bytes(SetAside()) == bytes; }};
}

// Something else than a file in the kept game's place: left as it is, the game kept in memory.
THostile KeptPlace(const std::function<bool()>& make, const QString& why,
                   const std::function<bool()>& kept) {
    return {make, [why] { return texts::KeptPlaceUnusable.arg(Shown(Kept()), why); },
            [kept] { return kept() && QDir(FinishedGamesFolder()).isEmpty(); }};
}

// A settings file that is not the program's own: renamed beside itself, whole.
THostile SpoiltSettings(const QByteArray& bytes, const QString& why) {
    const QString aside = TSettingsGuard::Path() + ".unreadable";
    return {[bytes] { return Write(Conf(), bytes); },
            [why, aside] { return texts::SettingsSetAside.arg(Shown(Conf()), why, Shown(aside)); },
            [bytes, aside] { return Bytes(aside) == bytes && QFileInfo(Conf()).isFile(); }};
}

THostile SettingsPlace(const std::function<bool()>& make, const QString& why,
                       const std::function<bool()>& kept) {
    return {make, [why] { return texts::SettingsPlaceUnusable.arg(Shown(Conf()), why); }, kept};
}

bool Unwritable(const QString& folder) {
    return ::chmod(QFile::encodeName(folder).constData(), 0500) == 0;
}

}  // namespace

Q_DECLARE_METATYPE(THostile)

class TestHostile : public QObject {
    Q_OBJECT

    TScriptedBoxes boxes_;

  private slots:
    void init() {
        // Give back the rights a case took, so that the folder can go.
        for (const QString& folder : {QFileInfo(Kept()).absolutePath(),
                                      QFileInfo(Conf()).absolutePath(), FinishedGamesFolder()})
            ::chmod(QFile::encodeName(folder).constData(), 0700);
        QDir(QDir::homePath()).removeRecursively();
        QDir().mkpath(QDir::homePath());
        boxes_ = TScriptedBoxes();
    }

    void startsTellsAndLosesNothing_data() {
        QTest::addColumn<THostile>("hostile");
        QTest::addColumn<bool>("needsRights");  // only a user without every right can see it

        const QString home = QDir::homePath();
        const auto row = [](const char* name, const THostile& h, bool rights = false) {
            QTest::newRow(name) << h << rights;
        };
        row("kept game: a pipe", KeptPlace([] { return MakeFifo(Kept()); }, texts::NotAFile,
                                           [] { return IsFifo(Kept()); }));
        row("kept game: a link to /dev/zero",
            KeptPlace([] { return MakeLink("/dev/zero", Kept()); }, texts::NotAFile,
                      [] { return IsLinkTo(Kept(), "/dev/zero"); }));
        row("kept game: a folder", KeptPlace([] { return MakeFolder(Kept()); }, texts::NotAFile,
                                             [] { return FolderKept(Kept()); }));
        row("kept game: a dangling link",
            KeptPlace([home] { return MakeLink(home + "/nowhere", Kept()); }, texts::DanglingLink,
                      [home] {
                          return IsLinkTo(Kept(), home + "/nowhere") &&
                                 !QFileInfo::exists(home + "/nowhere");
                      }));
        row("kept game: truncated", SpoiltKept(Start.left(30), [] {
                return texts::AtLine.arg(2).arg(texts::BadStart + texts::FieldCount);
            }));
        row("kept game: binary",
            SpoiltKept(QByteArray("\x7f"
                                  "ELF\0\1\2\3",
                                  8),
                       [] { return texts::AtLine.arg(1).arg(texts::NotText); }));
        row("kept game: an illegal move", SpoiltKept(Start + "01: d2-d5\n", [] {
                return texts::AtLine.arg(3).arg(texts::RecordIllegalMove);
            }));
        row("kept game: an unknown rule", SpoiltKept(Start + "rules fast-win\n01: d2-d4\n", [] {
                return texts::AtLine.arg(3).arg(texts::UnknownRule.arg("fast-win"));
            }));
        row("kept game: over the limit", SpoiltKept(Start + QByteArray(int(MaxRecordBytes), '#'),
                                                    [] { return QString(texts::RecordTooLarge); }));
        row("kept game: unreadable",
            THostile{
                [] { return Write(Kept(), Start) && ::chmod(QFile::encodeName(Kept()), 0) == 0; },
                [] { return texts::KeptGameMoved.arg(texts::NoRightToRead, Shown(SetAside())); },
                [] {
                    return !SetAside().isEmpty() && QFileInfo(SetAside()).size() == Start.size();
                }},
            true);
        // A spoilt game in a folder that cannot be written: it cannot move, so it stays.
        row("kept game: spoilt in an unwritable folder",
            THostile{
                [] { return Write(Kept(), "x") && Unwritable(QFileInfo(Kept()).absolutePath()); },
                [] {
                    return texts::KeptGameNotMoved.arg(
                        texts::AtLine.arg(1).arg(texts::NotARecord),
                        texts::FinishedGameFailed.arg(Shown(FinishedGamesFolder()),
                                                      texts::NoRightToWriteFolder));
                },
                [] { return Bytes(Kept()) == "x"; }},
            true);
        // The data folder is a file: nothing can be kept, said at the first move.
        row("kept game: a file in the data folder's place",
            THostile{[] { return Write(QFileInfo(Kept()).absolutePath(), "mine"); },
                     [] {
                         return texts::WriteFailed.arg(
                             Shown(Kept()), texts::NotAFolder.arg(
                                                QFileInfo(Kept()).absolutePath().section('/', -1)));
                     },
                     [] { return Bytes(QFileInfo(Kept()).absolutePath()) == "mine"; }});

        QByteArray garbage(4096, '\0');
        for (int i = 0; i < garbage.size(); ++i) garbage[i] = char((i * 7919 + 13) % 256);
        row("settings: 4 KiB of garbage", SpoiltSettings(garbage, texts::NotOwnSettings));
        row("settings: lines of another program",
            SpoiltSettings("colour: blue\n; comment\n[play]\nthinkingSeconds=5\n",
                           texts::NotOwnSettings));
        row("settings: over the limit",
            SpoiltSettings("[play]\n" + QByteArray(70000, 'x') + "=1\n", texts::SettingsTooLarge));
        row("settings: a pipe", SettingsPlace([] { return MakeFifo(Conf()); }, texts::NotAFile,
                                              [] { return IsFifo(Conf()); }));
        row("settings: a link to /dev/zero",
            SettingsPlace([] { return MakeLink("/dev/zero", Conf()); }, texts::NotAFile,
                          [] { return IsLinkTo(Conf(), "/dev/zero"); }));
        row("settings: a folder", SettingsPlace([] { return MakeFolder(Conf()); }, texts::NotAFile,
                                                [] { return FolderKept(Conf()); }));
        row("settings: a dangling link",
            SettingsPlace([home] { return MakeLink(home + "/nowhere", Conf()); },
                          texts::DanglingLink,
                          [home] {
                              return IsLinkTo(Conf(), home + "/nowhere") &&
                                     !QFileInfo::exists(home + "/nowhere");
                          }));
        row("settings: unreadable",
            THostile{[] {
                         return Write(Conf(), "[play]\n") &&
                                ::chmod(QFile::encodeName(Conf()), 0) == 0;
                     },
                     [] {
                         return texts::SettingsSetAside.arg(Shown(Conf()), texts::NoRightToRead,
                                                            Shown(Conf() + ".unreadable"));
                     },
                     [] { return QFileInfo(Conf() + ".unreadable").size() == 7; }},
            true);
        const QString own = "[board]\nshowMoves=true\n";
        row("settings: an unwritable folder",
            THostile{[own] {
                         return Write(Conf(), own.toUtf8()) &&
                                Unwritable(QFileInfo(Conf()).absolutePath());
                     },
                     [] {
                         return texts::SettingsNotWritable.arg(
                             Shown(QFileInfo(Conf()).absolutePath()), texts::NoRightToWriteFolder);
                     },
                     [own] { return Bytes(Conf()) == own.toUtf8(); }},
            true);
        row("settings: a file in the folder's place",
            THostile{[] { return Write(QFileInfo(Conf()).absolutePath(), "mine"); },
                     [] {
                         const QString folder = QFileInfo(Conf()).absolutePath();
                         return texts::SettingsNotWritable.arg(
                             Shown(folder), texts::NotAFolder.arg(folder.section('/', -1)));
                     },
                     [] { return Bytes(QFileInfo(Conf()).absolutePath()) == "mine"; }});
    }
    void startsTellsAndLosesNothing() {
        QFETCH(THostile, hostile);
        QFETCH(bool, needsRights);
        if (needsRights && ::geteuid() == 0) QSKIP("every right is granted to root");
        QVERIFY(hostile.Make());

        // As the program starts: the storage, its report, the offer, then a move and a setting.
        auto form = std::make_unique<TForm1>();
        form->SetMessageBoxes(&boxes_);
        form->Actions().UseUserStorage();
        form->Actions().ReportStorage();
        form->Actions().OfferKeptGame();
        ClickMove(*form, Mv("d2-d4"));
        form->Actions().ShowMoves->trigger();
        ClickMove(*form, Mv("h7-h5"));
        QCOMPARE(form->GetMoveCount(), 2);
        QCOMPARE(boxes_.Shown.size(), std::size_t(1));
        QCOMPARE(boxes_.Shown[0].Text, hostile.Told());
        QCOMPARE(boxes_.Shown[0].Caption, texts::Attention);
        form.reset();
        QVERIFY(hostile.Check());
    }

    // Settings kept in memory serve the whole run and never touch the place.
    void settingsInMemoryForTheRun() {
        QVERIFY(MakeFifo(Conf()));
        {
            auto form = std::make_unique<TForm1>();
            form->SetMessageBoxes(&boxes_);
            form->Actions().UseUserStorage();
            form->Actions().ShowMoves->trigger();
            QVERIFY(QSettings(QSettings::NativeFormat, QSettings::UserScope, "pinarki", "pinarki")
                        .value("board/showMoves")
                        .toBool());
            QVERIFY(IsFifo(Conf()));
        }
        // Afterwards the settings have their usual place again (Qt itself would block on the
        // pipe, which goes first).
        QVERIFY(QFile::remove(Conf()));
        QCOMPARE(QSettings(QSettings::NativeFormat, QSettings::UserScope, "pinarki", "pinarki")
                     .fileName(),
                 Conf());
    }

    // The program's own file passes untouched, and the guard's place is Qt's.
    void ownSettingsPass() {
        QVERIFY(Write(Conf(), "[board]\nshowMoves=true\n\n[play]\nthinkingSeconds=5\n"));
        auto form = std::make_unique<TForm1>();
        form->SetMessageBoxes(&boxes_);
        form->Actions().UseUserStorage();
        form->Actions().ReportStorage();
        QVERIFY(boxes_.Shown.empty());
        QVERIFY(form->Actions().ShowMoves->isChecked());
        QCOMPARE(QSettings(QSettings::NativeFormat, QSettings::UserScope, "pinarki", "pinarki")
                     .fileName(),
                 Conf());
    }
};

int main(int argc, char* argv[]) {
    return RunInFreshHome<TestHostile>(argc, argv);
}

#include "hostile_test.moc"
