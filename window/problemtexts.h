// The reasons the window's messages give, in Russian. The rules library and the file system
// speak English (the console shows their words as they are); the window says the same things
// in its own language, from the gist of the English message or from what it sees on disk.
#pragma once

#include <QString>
#include <string>

class QFileDevice;

namespace pinarki {

// Why a position in the console's notation could not be read, from the reader's message.
QString PositionProblem(const std::string& what);

// Why a file could not be written, read, or a folder made: what the disk shows (no folder,
// no rights, ...), else the kind of failure the device reports. Lower case, no full stop.
QString WriteProblem(const QFileDevice& file, const QString& path);
QString ReadProblem(const QFileDevice& file, const QString& path);
QString FolderProblem(const QString& folder);

}  // namespace pinarki
