#include "recordfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "filereader.h"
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
    // Only a regular file, and one byte more than a record may have, so that the parser sees a
    // file that is too long: a folder, a pipe or a device is never read (a pipe could block).
    const TFileText file = ReadFileText(QFile::encodeName(path).toStdString(), MaxRecordBytes);
    result.RegularFile =
        file.Kind != TFileReadKind::Missing && file.Kind != TFileReadKind::NotAFile;
    if (!file.Ok() && file.Kind != TFileReadKind::TooLarge) {
        result.Reason = FileReadProblem(file.Kind);
        result.Problem = texts::ReadFailed.arg(Shown(path), result.Reason);
        return result;
    }
    TGameRecord game;
    TRecordError error;
    if (!ParseRecord(file.Text, game, error)) {
        result.Problem = RecordProblemText(path, error);
        result.Reason =
            error.Line <= 0 ? Gist(error) : texts::AtLine.arg(error.Line).arg(Gist(error));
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
