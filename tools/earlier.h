// search --earlier FILE: the game's positions before the one searched, one position string a
// line, oldest first, as a record's replay passes them; what a player's search may use of the
// game's history (the strong player's waiting rule) it takes from there.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "position.h"

namespace pinarki {

// Reads the positions of `file` ('-': `in`); blank lines and lines whose first non-blank
// character is '#' are skipped. Each position gets the home rule flag `homeRule`. On failure
// returns false with `error` set to "FILE:LINE: what" (line 0: the file could not be read).
bool ReadEarlierPositions(const std::string& file, std::istream& in, bool homeRule,
                          std::vector<TPosition>& positions, std::string& error);

}  // namespace pinarki
