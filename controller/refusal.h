// Why a record or a pasted position cannot be set up: the pasted text's position error kind (the
// rules') or the controller's own reasons; each front end says them in its words. A record's own
// reading problems are the record reader's (TRecordError), told with the file's name.
#pragma once

#include <cstdint>

#include "notation.h"

namespace pinarki {

enum class TRefusalKind : std::uint8_t {
    None,
    BadPosition,   // the pasted text is no position (Position and Rank say why)
    AlreadyOver,   // the pasted position is already won
    NoMoveToPlay,  // nobody can go on: the side to move has no move and nobody has won
};

struct TRefusal {
    TRefusalKind Kind = TRefusalKind::None;
    TPositionErrorKind Position = TPositionErrorKind::None;
    std::int32_t Rank = 0;

    explicit operator bool() const { return Kind != TRefusalKind::None; }
};

}  // namespace pinarki
