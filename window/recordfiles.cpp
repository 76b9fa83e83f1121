#include "recordfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "filereader.h"
#include "problemtexts.h"
#include "texts.h"

namespace pinarki {

namespace {

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// What the reader found wrong, in Russian. A wrong rules line and a move after the draw are told
// as a wrong move line.
QString Gist(const TRecordError& error) {
    switch (error.Kind) {
        case TRecordErrorKind::TooLarge:
            return texts::RecordTooLarge;
        case TRecordErrorKind::NulByte:
        case TRecordErrorKind::NotUtf8:
            return texts::NotText;
        case TRecordErrorKind::Empty:
            return texts::EmptyFile;
        case TRecordErrorKind::BadVersion:
            return texts::RecordVersion;
        case TRecordErrorKind::BadHeader:
        case TRecordErrorKind::NoHeader:
            return texts::NotARecord;
        case TRecordErrorKind::BadStart:
            return texts::BadStart + PositionProblem(error.Position, error.Rank);
        case TRecordErrorKind::StartWithoutPosition:
        case TRecordErrorKind::StartMissing:
        case TRecordErrorKind::EndsBeforeStart:
            return texts::NoStart;
        case TRecordErrorKind::MoveAfterWin:
            return texts::MoveAfterTheEnd;
        case TRecordErrorKind::IllegalMove:
            return texts::RecordIllegalMove;
        case TRecordErrorKind::BadMove:
            return texts::BadMove;
        case TRecordErrorKind::OutOfOrder:
            return texts::MoveNumberOutOfOrder;
        // A first move line that gets the side to move wrong ("..." for white, none for black)
        // names the side, not the start line.
        case TRecordErrorKind::PlaceholderWhiteFirst:
        case TRecordErrorKind::PlaceholderMissing:
        case TRecordErrorKind::PlaceholderLater:
            return texts::FirstSideWrong;
        case TRecordErrorKind::WhiteAloneNotLast:
            return texts::MovesAfterShortLine;
        case TRecordErrorKind::UnknownRule:
            return texts::UnknownRule.arg(QString::fromStdString(error.Token));
        case TRecordErrorKind::RulesWithoutName:
        case TRecordErrorKind::RulesSpacing:
            return texts::BadRulesLine;
        case TRecordErrorKind::None:
        case TRecordErrorKind::MoveLineSpacing:
        case TRecordErrorKind::MalformedMoveLine:
        case TRecordErrorKind::NoMove:
        case TRecordErrorKind::ExtraText:
        case TRecordErrorKind::MoveAfterDraw:
            break;
    }
    return texts::BadMoveLine;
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
