#include "finishedgames.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <string>

#include "problemtexts.h"
#include "texts.h"

namespace pinarki {

QString FinishedGamesFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/games");
}

namespace {

const QString UnfinishedTag = QStringLiteral("-unfinished");

// The free name in `folder` for a game ended `when`, "-2", "-3", ... after `stem` once taken.
// `place` tries to give the record the name and fails when something has it already.
template <class TPlace>
TFinishedGameFile PlaceUnderFreeName(const QString& folder, const QString& stem, TPlace place) {
    TFinishedGameFile result;
    for (int n = 1; n < 1000; ++n) {
        const QString name = n == 1 ? stem : stem + QStringLiteral("-%1").arg(n);
        const QString path = QDir(folder).filePath(name + QStringLiteral(".pinarki"));
        if (QFileInfo::exists(path)) continue;
        if (place(path)) {
            result.Path = path;
            return result;
        }
    }
    result.Problem =
        texts::FinishedGameFailed.arg(QDir::toNativeSeparators(folder), texts::NoFreeFileName);
    return result;
}

QString Stem(const QDateTime& when) {
    return when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
}

}  // namespace

TFinishedGameFile MoveUnfinishedGame(const QString& folder, const QString& path,
                                     const QDateTime& when) {
    if (!QDir().mkpath(folder)) {
        return {QString(), texts::FinishedGameFailed.arg(QDir::toNativeSeparators(folder),
                                                         FolderProblem(folder))};
    }
    // QFile::rename refuses a name that is taken, so a name taken meanwhile is simply skipped.
    return PlaceUnderFreeName(folder, Stem(when) + UnfinishedTag, [&path](const QString& target) {
        return QFile::rename(path, target);
    });
}

bool IsUnfinishedGameName(const QString& name) {
    return name.contains(UnfinishedTag + u'.') || name.contains(UnfinishedTag + u'-');
}

TFinishedGameFile WriteFinishedGame(const QString& folder, const TGameRecord& game,
                                    const QDateTime& when) {
    TFinishedGameFile result;
    const QString shown = QDir::toNativeSeparators(folder);
    if (!QDir().mkpath(folder)) {
        result.Problem = texts::FinishedGameFailed.arg(shown, FolderProblem(folder));
        return result;
    }
    const std::string text = FormatRecord(game);
    QTemporaryFile file(QDir(folder).filePath(QStringLiteral(".game-XXXXXX")));
    if (!file.open() || file.write(text.data(), qint64(text.size())) != qint64(text.size()) ||
        !file.flush()) {
        result.Problem = texts::FinishedGameFailed.arg(shown, WriteProblem(file, folder));
        return result;
    }
    // Renaming never replaces an existing file, so a name taken meanwhile is simply skipped.
    return PlaceUnderFreeName(folder, Stem(when), [&file](const QString& path) {
        if (!file.rename(path)) return false;
        file.setAutoRemove(false);
        // A temporary file is private to its owner; a game record is an ordinary file.
        file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                            QFileDevice::ReadGroup | QFileDevice::ReadOther);
        return true;
    });
}

}  // namespace pinarki
