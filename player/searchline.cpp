/*
 * Flattens a search result into text, with no trailing space or newline.
 */
#include "searchline.h"

#include "notation.h"

namespace pinarki {

std::string SearchLineHead(const TSearchResult& result) {
    // Stopped is not tested: a stopped search's NullMove goes through FormatMove too.
    return "bestmove " + FormatMove(result.Move) + " score " + std::to_string(result.Score) +
           " search " + SearchKindName(result.Kind) + " depth " + std::to_string(result.Depth) +
           " nodes " + std::to_string(result.Nodes);
}

}  // namespace pinarki
