// The console's `replay`: a game record read from a file or the input stream, replayed with the
// rules and answered with the position its moves reach.
#pragma once

#include <iosfwd>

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

}  // namespace pinarki
