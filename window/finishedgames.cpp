#include "finishedgames.h"

#include <QDir>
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
    const QString stem = when.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    // Renaming never replaces an existing file, so a name taken meanwhile is simply skipped.
    for (int n = 1; n < 1000; ++n) {
        const QString name = n == 1 ? stem : stem + QStringLiteral("-%1").arg(n);
        const QString path = QDir(folder).filePath(name + QStringLiteral(".pinarki"));
        if (QFileInfo::exists(path)) continue;
        if (file.rename(path)) {
            file.setAutoRemove(false);
            // A temporary file is private to its owner; a game record is an ordinary file.
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                QFileDevice::ReadGroup | QFileDevice::ReadOther);
            result.Path = path;
            return result;
        }
    }
    result.Problem = texts::FinishedGameFailed.arg(shown, texts::NoFreeFileName);
    return result;
}

}  // namespace pinarki
