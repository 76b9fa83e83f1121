#include "recordfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "problems.h"
#include "problemtexts.h"
#include "texts.h"

namespace pinarki {

namespace {

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

QString Gist(const TRecordError& error) {
    return texts::FromTable(RecordGist(error));
}

}  // namespace

QString RecordProblemText(const QString& path, const TRecordError& error) {
    if (error.Line <= 0) return texts::ReadFailed.arg(Shown(path), Gist(error));
    return texts::ReadFailedAtLine.arg(Shown(path)).arg(error.Line).arg(Gist(error));
}

TRecordFile ReadRecordFile(const QString& path) {
    TRecordFile result;
    const auto unreadable = [&](const QString& why) {
        result.Problem = texts::ReadFailed.arg(Shown(path), why);
        return result;
    };
    const QFileInfo info(path);
    if (!info.exists()) return unreadable(texts::NoSuchFile);
    // Only a regular file: a folder, a device or a pipe is never read (a pipe could block).
    if (!info.isFile()) return unreadable(texts::NotAFile);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return unreadable(ReadProblem(file, path));
    // One byte more than a record may have, so that the reader sees a file that is too long.
    const QByteArray bytes = file.read(qint64(MaxRecordBytes) + 1);
    if (file.error() != QFileDevice::NoError) return unreadable(ReadProblem(file, path));

    TGameRecord game;
    TRecordError error;
    if (!ParseRecord(std::string_view(bytes.constData(), std::size_t(bytes.size())), game, error)) {
        result.Problem = RecordProblemText(path, error);
        return result;
    }
    result.Game = std::move(game);
    return result;
}

QString WriteRecordFile(const QString& path, const TGameRecord& game) {
    const std::string text = FormatRecord(game);
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) &&
        file.write(text.data(), qint64(text.size())) == qint64(text.size()) && file.commit())
        return {};
    const QString why = WriteProblem(file, path);
    file.cancelWriting();
    return texts::WriteFailed.arg(Shown(path), why);
}

}  // namespace pinarki
