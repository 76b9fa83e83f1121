// What every command writes with: whole lines, each flushed at once so that a script reading
// the console through a pipe sees every answer as soon as it is there.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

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

}  // namespace pinarki
