// The named levels of play, from a beginner's opponent to the strongest the program has. Each is
// a player (the normal or the strong one), a fixed depth or a thinking time, and the player's own
// random term, which is always on. The window's level menu sets its depth selector, its thinking
// time and its strong-play item from a level; the console's play takes a level for a side. The
// choices are measured by matches: each level beats the one below it in about three games of
// four, and the lowest is an even match for the normal player on a fixed depth of one ply. The
// strong player has no level of its own yet: on ten seconds it did not beat the normal player on
// one second in three games of four, so the top is the normal player on a thinking time, which
// beats five plies so.
#pragma once

#include <array>
#include <cstdint>

namespace pinarki {

struct TLevel {
    const char* Name;      // Russian, UTF-8
    bool Strong;           // the strong player; otherwise the normal one
    std::int32_t Depth;    // a fixed depth (1 to 6, the depth selector's entries), or 0:
    std::int32_t Seconds;  // the thinking time, one of the window's choices
};

inline constexpr std::array<TLevel, 5> Levels = {{
    {"Новичок", false, 1, 0},
    {"Любитель", false, 2, 0},
    {"Опытный", false, 3, 0},
    {"Мастер", false, 5, 0},
    {"Гроссмейстер", false, 0, 1},
}};

}  // namespace pinarki
