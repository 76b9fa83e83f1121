// The console's `analyse`: a game record judged half-move by half-move by the strong player.
#pragma once

#include <iosfwd>

#include "options.h"

namespace pinarki {

// One line per half-move as soon as it is judged, then one summary line per side, white first.
// Returns the exit status: 2 for a record refused as `replay` refuses it, else 0.
int RunAnalyse(const TRequest& request, std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace pinarki
