// The head of a search's line as the console's search answer, the match's move lines and the
// page's engine write it: "bestmove c1-e1 score 12 search contact depth 4 nodes 1234". Each adds
// its own fields after it (engine-cli.md gives the console's).
#pragma once

#include <string>

#include "search.h"

namespace pinarki {

std::string SearchLineHead(const TSearchResult& result);

}  // namespace pinarki
