/*
 * Turns error kinds and the state of the disk into the phrases that the window's messages carry.
 * Two of the functions only map a kind to its text; the other three look at the path itself
 * through QFileInfo, and the ones given a device fall back on its error. The disk is examined
 * after the failure, so the answer describes what is there at that moment. Checks run in order and
 * the first that matches gives the reason.
 */
#include "problemtexts.h"

#include <QDir>
#include <QFileDevice>
#include <QFileInfo>

#include "texts.h"

namespace pinarki {

QString PositionProblem(TPositionErrorKind kind, std::int32_t rank) {
    switch (kind) {
        case TPositionErrorKind::Empty:
            return texts::EmptyText;
        case TPositionErrorKind::FieldSpacing:
            return texts::FieldSpacing;
        case TPositionErrorKind::FieldCount:
            return texts::FieldCount;
        case TPositionErrorKind::ExtraField:
            return texts::ExtraField;
        case TPositionErrorKind::RankCount:
            return texts::RankCount;
        // Only this kind and BadCharacter put the rank into their text; for the others it is
        // ignored.
        case TPositionErrorKind::RankLength:
            return texts::RankLength.arg(rank);
        case TPositionErrorKind::BadCharacter:
            return texts::BadCharacter.arg(rank);
        case TPositionErrorKind::BadSide:
            return texts::BadSide;
        case TPositionErrorKind::BadLayout:
            return texts::BadLayout;
        case TPositionErrorKind::None:
            break;
    }
    return texts::BadPosition;
}

QString FolderProblem(const QString& folder) {
    // The nearest folder that exists decides: a file in the way, or no right to write there.
    QFileInfo nearest(folder);
    // Climbs one parent at a time: for /a/b/c with only /a present it tries c, b, then stops at a.
    // At the root both paths are equal, which ends the loop even if nothing exists.
    while (!nearest.exists() && nearest.absoluteFilePath() != nearest.absolutePath())
        nearest = QFileInfo(nearest.absolutePath());
    if (!nearest.isDir()) return texts::NotAFolder.arg(nearest.fileName());
    if (!nearest.isWritable()) return texts::NoRightToWriteFolder;
    return texts::FolderNotMade;
}

QString WriteProblem(const QFileDevice& file, const QString& path) {
    const QFileInfo info(path);
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists()) return texts::NoSuchFolder;
    if (!folder.isDir()) return texts::NotAFolder.arg(folder.fileName());
    if (info.isDir()) return texts::IsAFolder;
    // A file that does not exist yet passes on to the folder's own check.
    if (info.exists() && !info.isWritable()) return texts::NoRightToWriteFile;
    // Matters even for a writable existing file, since QSaveFile creates its temporary file in the
    // same folder.
    if (!folder.isWritable()) return texts::NoRightToWriteFolder;
    switch (file.error()) {
        case QFileDevice::WriteError:
        case QFileDevice::ResizeError:
            return texts::DiskFull;
        case QFileDevice::OpenError:
        case QFileDevice::PermissionsError:
            return texts::NotOpenForWriting;
        default:
            return texts::WriteError;
    }
}

QString FileReadProblem(TFileReadKind kind, const QString& tooLarge) {
    switch (kind) {
        case TFileReadKind::Missing:
            return texts::NoSuchFile;
        case TFileReadKind::NotAFile:
            return texts::NotAFile;
        case TFileReadKind::TooLarge:
            // An empty `tooLarge`, the default, selects the wording for game records.
            return tooLarge.isEmpty() ? texts::RecordTooLarge : tooLarge;
        case TFileReadKind::NoRight:
            return texts::NoRightToRead;
        case TFileReadKind::Read:
        case TFileReadKind::Failed:
            break;
    }
    return texts::ReadError;
}

QString ReadProblem(const QFileDevice& file, const QString& path) {
    const QFileInfo info(path);
    if (!info.isReadable()) return texts::NoRightToRead;
    switch (file.error()) {
        case QFileDevice::OpenError:
        case QFileDevice::PermissionsError:
            return texts::NotOpening;
        default:
            return texts::ReadError;
    }
}

}  // namespace pinarki
