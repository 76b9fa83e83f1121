// The house rules: choices a game may be played under on top of the standard rules, both off
// unless asked for. The home rule changes the winner test (a target square held by an enemy
// piece counts as filled); the draw by repetition ends a game whose position, with the same
// side to move, occurs for the third time. The first lives in the position (the searches see
// it), the second in the game's history (TRepetitions): no search sees it.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace pinarki {

struct THouseRules {
    bool HomeRule = false;
    bool DrawByRepetition = false;

    bool Any() const { return HomeRule || DrawByRepetition; }
    friend bool operator==(const THouseRules&, const THouseRules&) = default;
};

// The names of the rules in game records and on the console's command line.
inline constexpr std::string_view HomeRuleName = "home-rule";
inline constexpr std::string_view DrawByRepetitionName = "draw-by-repetition";

// The names of the rules that are on, in that order, separated by single spaces; empty when
// none is on.
std::string FormatHouseRules(const THouseRules& rules);

// Turns the rule named `name` on in `rules`; false when no rule has that name.
bool AddHouseRule(std::string_view name, THouseRules& rules);

// The half-move of the game from which on the home rule decides: before it the standard winner
// test alone applies, so that stepping the first pieces out of the starting area, which leaves
// holes the enemy could jump into, does not lose the game. By then nearly every game has emptied
// both starting areas (README). A game set up from any other position than its layout's start
// is past the opening from its first move, as a lone position is.
inline constexpr std::size_t HomeRuleFromPly = 170;

// The occurrence, counting this one, at which a repeated position ends the game drawn.
inline constexpr int RepetitionsForDraw = 3;

}  // namespace pinarki
