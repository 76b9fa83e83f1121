// The console's `replay`: a game record read from a file or the input stream, replayed with the
// rules and answered with the position its moves reach.
#pragma once

#include <iosfwd>

#include "options.h"

namespace pinarki {

// Returns the exit status: 2 for a record refused or a file not read (one error line on `err`,
// naming the file and the line; line 0 when the file could not be read), else 0.
int RunReplay(const TRequest& request, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace pinarki
