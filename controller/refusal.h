// Why a record or a pasted position cannot be set up. The kinds are the rules' (the record's and
// the position's error kinds) and the controller's own; each front end says them in its words.
#pragma once

#include <cstdint>

#include "notation.h"
#include "record.h"

namespace pinarki {

enum class TRefusalKind : std::uint8_t {
    None,
    Busy,          // the computer is thinking
    BadRecord,     // the record's text is refused (Record says why)
    BadPosition,   // the pasted text is no position (Position and Rank say why)
    AlreadyOver,   // the pasted position is already won
    NoMoveToPlay,  // nobody can go on: the side to move has no move and nobody has won
};

struct TRefusal {
    TRefusalKind Kind = TRefusalKind::None;
    TRecordError Record;
    TPositionErrorKind Position = TPositionErrorKind::None;
    std::int32_t Rank = 0;

    explicit operator bool() const { return Kind != TRefusalKind::None; }
};

}  // namespace pinarki
