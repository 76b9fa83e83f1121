// Why a position or a game record was refused, in Russian, for the window and the page alike:
// the one mapping from the rules' kinds of error to the program's reasons.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "notation.h"
#include "record.h"

namespace pinarki {

// `text` with its lowest-numbered %n replaced by `value`, as QString::arg does.
std::string Arg(std::string_view text, std::string_view value);

std::string PositionProblemText(TPositionErrorKind kind, std::int32_t rank);
// What the record reader found wrong, without the file and the line.
std::string RecordGist(const TRecordError& error);
// The whole message for a record read from `file`: the file, the line and what is wrong.
std::string RecordProblemText(std::string_view file, const TRecordError& error);

}  // namespace pinarki
