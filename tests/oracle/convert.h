// Conversions between the literal engine's byte boards and the program's TPosition.
#pragma once

#include <memory>

#include "literal.h"
#include "position.h"

namespace pinarki::oracle {

// The board, the starting layout, the side to move and the home rule of `from`.
std::unique_ptr<LiteralPosition> ToLiteral(const TPosition& from);
void CopyToLiteral(const TPosition& from, LiteralPosition& to);
TPosition ToPosition(const LiteralPosition& from);

}  // namespace pinarki::oracle
