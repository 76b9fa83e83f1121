// The console's `play`: the computer against itself, game after game, each side with its own
// player, thinking time and threads, the games alternating the two layouts. This is the one
// match loop of the program: the benchmarks of whole games are runs of it.
#pragma once

#include <iosfwd>

#include "options.h"

namespace pinarki {

// Plays the games the request asks for, writing their lines (and, with --moves, a line for every
// half-move before its game's line) and the summary. Returns 1 when the output failed, else 0.
int RunPlay(const TRequest& request, std::ostream& out);

}  // namespace pinarki
