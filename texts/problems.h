// Why a position or a game record was refused, in Russian, for the window and the page alike:
// the one mapping from the rules' kinds of error to the program's reasons.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "notation.h"
#include "record.h"
#include "refusal.h"

namespace pinarki {

// `text` with its lowest-numbered %n replaced by `value`, as QString::arg does.
std::string Arg(std::string_view text, std::string_view value);

std::string PositionProblemText(TPositionErrorKind kind, std::int32_t rank);
// What the record reader found wrong, without the file and the line.
std::string RecordGist(const TRecordError& error);
// Why a game set up from a record or a pasted position is refused (its own reading problems
// aside: RecordProblemText says those).
std::string RefusalText(const TRefusal& refusal);
// The whole message for a record read from `file`: the file, the line and what is wrong.
std::string RecordProblemText(std::string_view file, const TRecordError& error);

}  // namespace pinarki
