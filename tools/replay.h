// The console's `replay`: a game record read from a file or the input stream, replayed with the
// rules and answered with the position its moves reach.
#pragma once

#include <iosfwd>
#include <string>

#include "options.h"
#include "record.h"

namespace pinarki {

// Reads and checks the record that `request` names (its file, or `in` for '-'), under the rules
// the request adds. A record refused or a file not read gives false, with one error line on `err`
// naming the file and the line (line 0 when the file could not be read).
bool LoadRecord(const TRequest& request, std::istream& in, std::ostream& err, TGameRecord& game);

// Returns the exit status: 2 for a record refused or a file not read (one error line on `err`,
// naming the file and the line; line 0 when the file could not be read), else 0.
int RunReplay(const TRequest& request, std::istream& in, std::ostream& out, std::ostream& err);

// A file name as the console's error lines show it ("<stdin>" for '-', control bytes escaped).
std::string ShownFileName(const std::string& file);
// Reads at most MaxRecordBytes + 1 bytes of `file` ('-': `in`), so that an endless source cannot
// hold the console up. On failure returns false with `error` set.
bool ReadRecordText(const std::string& file, std::istream& in, std::string& text,
                    std::string& error);

}  // namespace pinarki
