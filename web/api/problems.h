// Why a position or a game record was refused, in the words the window uses.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "notation.h"
#include "record.h"

namespace pinarki {

std::string PositionProblemText(TPositionErrorKind kind, std::int32_t rank);
// The whole message for a record read from `file`: the file, the line and what is wrong.
std::string RecordProblemText(std::string_view file, const TRecordError& error);

}  // namespace pinarki
