// Game records on disk: read whole and checked before anything uses them, written whole or not
// at all. What goes wrong is told in Russian, naming the file, the line and the reason.
#pragma once

#include <QString>
#include <optional>

#include "record.h"

namespace pinarki {

struct TRecordFile {
    std::optional<TGameRecord> Game;  // the game, replayed and checked with the rules
    QString Problem;                  // why there is none, ready for a message box
    // The same reason alone, lower case, for a sentence of the caller's ("строка 3: невозможный
    // ход"); and whether a file stood there at all (not a folder, pipe, device or nothing).
    QString Reason;
    bool RegularFile = false;
};

// Read through the program's file reader (filereader.h): only a regular file, at most
// MaxRecordBytes of it.
TRecordFile ReadRecordFile(const QString& path);
// An empty text when the file was written; otherwise what went wrong (the file is untouched).
QString WriteRecordFile(const QString& path, const TGameRecord& game);

// A reader's complaint in Russian: the line and what is wrong.
QString RecordProblemText(const QString& path, const TRecordError& error);

}  // namespace pinarki
