// The reasons the window's messages give, in Russian. The rules library and the file system
// speak English (the console shows their words as they are); the window says the same things
// in its own language, from the kind of error the reader reports or from what it sees on disk.
#pragma once

#include <QString>
#include <cstdint>

#include "filereader.h"
#include "notation.h"

class QFileDevice;

namespace pinarki {

// Why a position in the console's notation could not be read; `rank` is the rank the reader
// names, for the kinds that name one.
QString PositionProblem(TPositionErrorKind kind, std::int32_t rank);

// Why a file could not be written, read, or a folder made: what the disk shows (no folder,
// no rights, ...), else the kind of failure the device reports. Lower case, no full stop.
QString WriteProblem(const QFileDevice& file, const QString& path);
QString ReadProblem(const QFileDevice& file, const QString& path);
QString FolderProblem(const QString& folder);
// Why the program's file reader (filereader.h) read nothing: no file, not a file, too large
// (`tooLarge`, the caller's own words), no right, a failure. Lower case, no full stop.
QString FileReadProblem(TFileReadKind kind, const QString& tooLarge = QString());

}  // namespace pinarki
