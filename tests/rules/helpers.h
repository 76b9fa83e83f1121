// Shared pieces of the rules tests: positions from their text form, move lists as text, and one
// way to run either engine's search and see everything it did.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "literal.h"
#include "movelist.h"
#include "position.h"
#include "random.h"

namespace pinarki::test {

// The two starting positions.
inline constexpr const char* RectWhite =
    "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect";
inline constexpr const char* RectBlack =
    "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... b rect";
inline constexpr const char* TriWhite =
    "....bbbb/.....bbb/......bb/.......b/w......./ww....../www...../wwww.... w tri";
inline constexpr const char* TriBlack =
    "....bbbb/.....bbb/......bb/.......b/w......./ww....../www...../wwww.... b tri";

// A fixture position in the console's notation; a bad one fails the test that uses it.
TPosition Pos(std::string_view text);

std::vector<TMove> Moves(std::string_view text);  // "d3-d4 d3-e3 ..."
std::vector<TMove> Moves(const TMoveList& list);
std::vector<TMove> Moves(const oracle::TMoveNode* list);
std::string Text(const std::vector<TMove>& moves);

// The literal engine's list for a position, head first, released again.
std::vector<TMove> LiteralMoves(const TPosition& pos);

enum class TEngine { Fast, FastExhaustive, Literal };
std::string EngineName(TEngine engine);

struct TOutcome {
    TMove Move = NullMove;
    std::int32_t Score = 0;
    bool Race = false;
    std::int32_t Depth = 0;
    std::uint64_t Nodes = 0;
    std::uint64_t Pumps = 0;
    bool Stopped = false;
    std::vector<std::pair<std::int32_t, std::int32_t>> Reports;  // (done, total) at the root
};

// Runs the search of `engine` on `pos`. stopAtPump > 0 raises the stop request from inside that
// pump; `seed` >= 0 turns the evaluations' random term on with that seed.
TOutcome RunSearch(TEngine engine, const TPosition& pos, std::int32_t depth,
                   std::uint64_t stopAtPump = 0, std::int64_t seed = -1);

// The plain distance of the side to move and the piece count, as the choice between the two
// searches takes them.
struct TRaceFigures {
    std::int32_t Distance = 0;
    std::int32_t PieceCount = 0;  // white's pieces, whichever side is to move
    std::int32_t TargetLeft = 0;  // target squares of the side to move not yet filled
    bool Race() const { return 5 * PieceCount >= Distance; }
};
TRaceFigures RaceFigures(const TPosition& pos);

// Test sizes can be shrunk (for the sanitizer builds) by PINARKI_TEST_SCALE, a percentage.
int ScaledCount(int count);

}  // namespace pinarki::test
