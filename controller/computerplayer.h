// How the computer finds its moves: the normal or the strong player, on a fixed depth or on a
// thinking time. The named levels (player/levels.h) are settings of this kind.
#pragma once

#include <cstdint>

#include "levels.h"

namespace pinarki {

struct TComputerPlayer {
    bool Strong = false;
    std::int32_t Depth = 0;     // plies (1 to 6); 0: the thinking time
    std::int32_t Seconds = 20;  // the thinking time, when Depth is 0

    // The player of `level`; a level on a fixed depth leaves the thinking time as it was.
    TComputerPlayer At(const TLevel& level) const {
        return {level.Strong, level.Depth, level.Seconds != 0 ? level.Seconds : Seconds};
    }
    // A level's settings: a fixed depth whatever the time, or the time on "Auto".
    bool Matches(const TLevel& level) const {
        return Strong == level.Strong && Depth == level.Depth &&
               (Depth != 0 || Seconds == level.Seconds);
    }
    friend bool operator==(const TComputerPlayer&, const TComputerPlayer&) = default;
};

}  // namespace pinarki
