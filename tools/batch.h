// Running a position command on the position of the command line, or, for '-', on every line
// of the input stream: one output line per input line, in order, each flushed at once.
#pragma once

#include <iosfwd>

#include "options.h"

namespace pinarki {

// Returns the exit status: 2 for a bad position on the command line (one error line on `err`),
// 1 when some input line was bad (its output line is the error), else 0.
int RunPositionCommand(const TRequest& request, std::istream& in, std::ostream& out,
                       std::ostream& err);

}  // namespace pinarki
