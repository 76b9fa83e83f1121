// Game records: a whole game as text, the way the window saves and opens it and the engine
// console's `replay` reads it.
//
//   pinarki 1
//   start ....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect
//   01: d2-d4 h7-h5
//   02: c3-e3 h5-h3
//   03: d3-f3
//
// The first line names the format and its version, the second the position the game started
// from (in the console's notation), then come the moves in the move history's own line format:
// a move number (two digits, three from 100 on), a colon, white's move and black's reply. Only
// the last line may hold white's move alone. A game that black began opens with "01: ... h7-h5".
// Right after the start line a record may name the house rules the game was played under:
// "rules home-rule draw-by-repetition" (either or both); without it the standard rules hold.
// Blank lines and lines whose first non-blank character is '#' are ignored, and so are a
// trailing '\r' and the blanks around a line. Text in, text out: reading files is the caller's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "houserules.h"
#include "notation.h"
#include "position.h"
#include "types.h"

namespace pinarki {

struct TGameRecord {
    TGameRecord() = default;
    TGameRecord(const TPosition& start, std::vector<TMove> moves, const THouseRules& rules = {})
        : Start(start), Moves(std::move(moves)), Rules(rules) {}

    TPosition Start;           // the position the game started from (any legal notation)
    std::vector<TMove> Moves;  // the half-moves played from Start, in order
    THouseRules Rules;         // the house rules of the game; Start carries the home rule too

    friend bool operator==(const TGameRecord&, const TGameRecord&) = default;
};

// What is wrong with a refused record; the window tells the same reason in its own words.
enum class TRecordErrorKind : std::uint8_t {
    None,
    TooLarge,               // more than MaxRecordBytes
    NulByte,                // a NUL byte: not a text file
    NotUtf8,                // a byte that is not part of UTF-8 text
    Empty,                  // no line at all
    NoHeader,               // only blank and comment lines
    BadHeader,              // the first line is not "pinarki 1"
    BadVersion,             // "pinarki <other>"
    StartWithoutPosition,   // "start" alone
    StartMissing,           // the second line is not a start line
    BadStart,               // the start position is refused (see Position and Rank)
    EndsBeforeStart,        // the text ends after the first line
    RulesWithoutName,       // "rules" alone
    RulesSpacing,           // the rule names are not separated by single spaces
    UnknownRule,            // a name that is no house rule
    WhiteAloneNotLast,      // a line with white's move alone, followed by more moves
    MoveLineSpacing,        // the parts of a move line are not separated by single spaces
    MalformedMoveLine,      // no "<number>:" at the start of a move line
    OutOfOrder,             // a move number other than the next one
    NoMove,                 // a move line with a number and nothing to play
    ExtraText,              // more than two moves on a line
    PlaceholderWhiteFirst,  // "..." in place of white's move, but white moves first
    PlaceholderLater,       // "..." in place of white's move outside the first line
    PlaceholderMissing,     // black moves first, but the first line does not open with "..."
    BadMove,                // a move not written like "d2-d4"
    MoveAfterWin,           // a move after one side has won
    MoveAfterDraw,          // a move after the draw by repetition
    IllegalMove,            // a move the rules do not allow
};

struct TRecordError {
    std::int32_t Line = 0;  // 1-based line of the problem; 0 when the text could not be read
    std::string What;       // what is wrong, in English, naming the bad token (console style)
    TRecordErrorKind Kind = TRecordErrorKind::None;
    std::string Token;  // the bad token as it stands in the text (a word, a line or a byte)
    // Why the start position was refused (BadStart): its kind and, where it names one, the rank.
    TPositionErrorKind Position = TPositionErrorKind::None;
    std::int32_t Rank = 0;
};

// The largest record ParseRecord reads. A game of ten thousand full moves with comments fits
// many times over; readers of files stop after this many bytes and one more.
inline constexpr std::size_t MaxRecordBytes = std::size_t{1} << 20;

// One line of the move history: the move number (at least two digits), a colon, a blank, then
// white's move and black's reply separated by a blank: "07: d2-d4 h7-h5". Without `white` (the
// first line of a game that black began) "..." stands in its place; without `black` the line
// ends after white's move, with no blank after it.
std::string FormatHistoryLine(std::int32_t number, std::optional<TMove> white,
                              std::optional<TMove> black);

// The history of `moves` in those lines: how many lines `halfMoves` half-moves fill, and line
// `index` (from 0). With `blackFirst` black made the first half-move, and the first line opens
// with "...".
std::size_t CountHistoryLines(std::size_t halfMoves, bool blackFirst);
std::string FormatHistoryLineOf(std::span<const TMove> moves, bool blackFirst, std::size_t index);

// The record text of a game: "pinarki 1", "start <position>", "rules <names>" when a house rule
// is on, then numbered move lines in the history's own format ("01: d2-d4 h7-h5", "01: ... h7-h5"
// when black moved first), '\n' endings.
std::string FormatRecord(const TGameRecord& game);

// Reads a record and replays every move with the rules (IsLegalMove; no move after a win, nor,
// under the draw by repetition, after the game was drawn). The rules in force are the record's
// own together with `extra` (the console adds the home rule this way). On success fills `game`,
// returns true; on the first problem fills `error`, returns false.
// Text longer than MaxRecordBytes, or that is not UTF-8 text (NUL bytes, broken sequences), is
// refused. A UTF-8 byte order mark at the very start is skipped.
bool ParseRecord(std::string_view text, TGameRecord& game, TRecordError& error,
                 const THouseRules& extra = {});

// The position reached by playing game.Moves from game.Start under game.Rules (the moves are
// taken to be a game's: legal, none after its end).
TPosition ReplayRecord(const TGameRecord& game);

}  // namespace pinarki
