// The text forms of positions and moves used by the engine console, the tests and the fuzzers:
//
//   <rank 8>/<rank 7>/.../<rank 1> <side> <layout>
//
// each rank eight characters for files a..h ('w', 'b' or '.'), side 'w' or 'b', layout 'rect'
// or 'tri'. Moves are written c1-e1; the null move is a1-a1.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "position.h"

namespace pinarki {

// What is wrong with a refused position; the window tells the same reason in its own words.
enum class TPositionErrorKind : std::uint8_t {
    None,
    Empty,         // nothing but blanks
    FieldCount,    // fewer than three fields
    FieldSpacing,  // the fields are not separated by single spaces
    ExtraField,    // a fourth field after the layout
    RankCount,     // the board does not have eight ranks
    RankLength,    // a rank that is not eight characters long
    BadCharacter,  // a character other than 'w', 'b' or '.' in a rank
    BadSide,
    BadLayout,
};

struct TParsedPosition {
    std::optional<TPosition> Position;
    std::string Error;  // what is wrong, naming the bad token, when there is no position
    TPositionErrorKind Kind = TPositionErrorKind::None;
    std::int32_t Rank = 0;  // the rank of a RankLength or BadCharacter, 1..8
    std::string Token;      // the bad token as it stands in the text (the character alone for
                            // BadCharacter, the whole text for FieldCount and FieldSpacing)
};

// Any board is accepted; the piece counts need not match the layout. Leading and trailing white
// space (a trailing '\r' among it) is ignored; the fields are separated by single spaces.
TParsedPosition ParsePosition(std::string_view text);
std::string FormatPosition(const TPosition& pos);

// A token as an error message shows it: quoted, bytes outside printable ASCII escaped as \xNN so
// that the message stays one line, and cut after 100 characters with "...".
std::string QuoteToken(std::string_view token);

std::string FormatSquare(TSquare s);
// "c1" as a square; nothing for any other text.
std::optional<TSquare> ParseSquare(std::string_view text);
std::string FormatMove(TMove m);
std::optional<TMove> ParseMove(std::string_view text);
// The moves written one after another, separated by single blanks: "c1-e1 c1-c2".
std::string FormatMoveList(const TMoveList& moves);

}  // namespace pinarki
