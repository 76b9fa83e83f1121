// The program's one way of reading its own files (the kept game, the settings, the records it
// opens, the games folder's files): only a regular file is read, and at most its limit, so that
// nothing standing in a file's place (a pipe, a link to a device, a folder) can hold the program
// up or fill its memory. What went wrong comes back as a kind, which each caller words itself.
// Plain C++ on POSIX calls, no Qt.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pinarki {

enum class TFileReadKind : std::uint8_t {
    Read,      // Text holds the whole file
    Missing,   // nothing stands at the path (a dangling link counts as nothing)
    NotAFile,  // a folder, a pipe, a socket, a device, or a link to one of them
    TooLarge,  // a regular file of more than the limit; Text holds its first limit + 1 bytes
    NoRight,   // the file may not be read
    Failed,    // it could not be opened or read for another reason (Errno says which)
};

struct TFileText {
    TFileReadKind Kind = TFileReadKind::Failed;
    std::string Text;
    int Errno = 0;  // the system's error number when Kind is NoRight or Failed
    bool Ok() const { return Kind == TFileReadKind::Read; }
};

// What stands at `path`, as ReadFileText would find it, without opening it: Read for a regular
// file (or a link to one), else Missing or NotAFile (or Failed, NoRight when even that cannot be
// told).
TFileReadKind LookAt(const std::string& path);

// Reads the regular file at `path` when it holds at most `limit` bytes. Never blocks on a pipe
// or a device: what is not a regular file is refused before it is opened, and the file is
// opened without waiting and checked again once open, in case it was swapped meanwhile. A file
// that grows while it is read is read up to one byte past the limit and refused as too large.
TFileText ReadFileText(const std::string& path, std::size_t limit);

// True when something, even a dangling link, stands at `path`.
bool Occupied(const std::string& path);

}  // namespace pinarki
