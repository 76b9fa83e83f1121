// What every command writes with: whole lines, each flushed at once so that a script reading
// the console through a pipe sees every answer as soon as it is there.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "search.h"
#include "types.h"

namespace pinarki {

inline void WriteLine(std::ostream& out, const std::string& line) {
    out << line << '\n';
    out.flush();
}

// A side, or a winner, as the console's lines name it.
inline const char* SideName(std::uint8_t side) {
    return side == CellWhite ? "white" : side == CellBlack ? "black" : "none";
}

// The search that chose a move, as the console's lines name it.
inline const char* KindName(TSearchKind kind) {
    return SearchKindName(kind);
}

// What a search line adds after its kind: the moves still needed when the race was solved.
inline std::string LeftField(const TSearchResult& r) {
    return r.Kind == TSearchKind::Solved && r.Left >= 0 ? " left " + std::to_string(r.Left) : "";
}

}  // namespace pinarki
