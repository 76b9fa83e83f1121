/*
 * Turns text into positions, squares and moves, and back again. ParsePosition trims its input,
 * cuts it into fields and ranks, and checks from the outside in, so the first problem met is the
 * one reported. Its failures go through Fail, with QuoteToken making the offending text fit for a
 * one-line message. Moves are built on squares in both directions, and those parsers return
 * nothing instead of a reason.
 */
#include "notation.h"

#include <vector>

#include "layouts.h"

namespace pinarki {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

// Keeps empty parts, so n separators give n + 1 parts and two blanks in a row show up as an empty
// field. The parts are views into the text behind `s` and must not outlive it.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = s.find(sep, start);
        parts.push_back(
            s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

// Copies the token into the result, because `token` is a view into text the caller may drop before
// the error is read.
TParsedPosition Fail(TPositionErrorKind kind, std::string_view token, std::string error,
                     std::int32_t rank = 0) {
    return {std::nullopt, std::move(error), kind, rank, std::string(token)};
}

}  // namespace

TParsedPosition ParsePosition(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    if (text.empty()) return Fail(TPositionErrorKind::Empty, text, "empty position");

    const auto fields = Split(text, ' ');
    if (fields.size() < 3)
        return Fail(TPositionErrorKind::FieldCount, text,
                    "position " + QuoteToken(text) + " has " + std::to_string(fields.size()) +
                        " field(s), expected 3: board, side, layout");
    // Empty fields are looked for first, so that a doubled blank is not reported as an extra
    // field: "<board>  w rect" splits into four, the second empty.
    if (fields.size() > 3) {
        for (auto f : fields)
            if (f.empty())
                return Fail(
                    TPositionErrorKind::FieldSpacing, text,
                    "position " + QuoteToken(text) + ": fields must be separated by single spaces");
        return Fail(TPositionErrorKind::ExtraField, fields[3],
                    "extra field " + QuoteToken(fields[3]) + " after the layout");
    }
    // Three fields can still hide a gap: "<board>  w" splits into the board, an empty field and
    // "w".
    for (auto f : fields)
        if (f.empty())
            return Fail(
                TPositionErrorKind::FieldSpacing, text,
                "position " + QuoteToken(text) + ": fields must be separated by single spaces");

    const auto ranks = Split(fields[0], '/');
    if (ranks.size() != 8)
        return Fail(TPositionErrorKind::RankCount, fields[0],
                    "board " + QuoteToken(fields[0]) + " has " + std::to_string(ranks.size()) +
                        " rank(s), expected 8");

    // A new position has black on every square, so the loops below must write all 64 cells, the
    // empty ones too.
    TPosition pos;
    for (int i = 0; i < 8; ++i) {
        const std::string_view rank = ranks[i];
        const int r = 8 - i;
        if (rank.size() != 8)
            return Fail(TPositionErrorKind::RankLength, rank,
                        "rank " + std::to_string(r) + " " + QuoteToken(rank) + " has " +
                            std::to_string(rank.size()) + " character(s), expected 8",
                        r);
        for (int f = 0; f < 8; ++f) {
            const char c = rank[f];
            if (c == 'w')
                pos.SetCell(f, r, CellWhite);
            else if (c == 'b')
                pos.SetCell(f, r, CellBlack);
            else if (c == '.')
                pos.SetCell(f, r, CellEmpty);
            else
                return Fail(TPositionErrorKind::BadCharacter, rank.substr(f, 1),
                            "bad character " + QuoteToken(rank.substr(f, 1)) + " in rank " +
                                std::to_string(r) + " " + QuoteToken(rank) +
                                ", expected 'w', 'b' or '.'",
                            r);
        }
    }

    if (fields[1] == "w")
        pos.SetTurn(CellWhite);
    else if (fields[1] == "b")
        pos.SetTurn(CellBlack);
    else
        return Fail(TPositionErrorKind::BadSide, fields[1],
                    "bad side " + QuoteToken(fields[1]) + ", expected 'w' or 'b'");

    // Loading a layout sets the starting areas and the winner test's targets but leaves the cells
    // read above as they are.
    if (fields[2] == "rect")
        pos.LoadStartLayout(RectangleLayout);
    else if (fields[2] == "tri")
        pos.LoadStartLayout(TriangleLayout);
    else
        return Fail(TPositionErrorKind::BadLayout, fields[2],
                    "bad layout " + QuoteToken(fields[2]) + ", expected 'rect' or 'tri'");

    TParsedPosition parsed;
    parsed.Position = pos;
    return parsed;
}

std::string FormatPosition(const TPosition& pos) {
    std::string out;
    for (int r = 8; r >= 1; --r) {
        for (int f = 0; f < 8; ++f) {
            const TCell c = pos.GetCell(f, r);
            out += c == CellWhite ? 'w' : c == CellBlack ? 'b' : '.';
        }
        if (r > 1) out += '/';
    }
    out += pos.GetTurn() == CellWhite ? " w " : " b ";
    out += LayoutOf(pos) == TLayoutKind::Triangle ? "tri" : "rect";
    return out;
}

std::string FormatSquare(TSquare s) {
    std::string out(1, char('a' + s.File));
    out += std::to_string(int(s.Rank));
    return out;
}

std::string FormatMove(TMove m) {
    return FormatSquare(m.From) + "-" + FormatSquare(m.To);
}

// Files are stored from 0 and ranks from 1, so "c1" becomes File 2, Rank 1. The length is tested
// first, which keeps t[0] and t[1] inside the text.
std::optional<TSquare> ParseSquare(std::string_view t) {
    if (t.size() != 2 || t[0] < 'a' || t[0] > 'h' || t[1] < '1' || t[1] > '8') return std::nullopt;
    return TSquare{std::uint8_t(t[0] - 'a'), std::uint8_t(t[1] - '0')};
}

// Checks the form alone, not the rules, so "a1-a1" gives a move too.
std::optional<TMove> ParseMove(std::string_view t) {
    if (t.size() != 5 || t[2] != '-') return std::nullopt;
    const auto from = ParseSquare(t.substr(0, 2)), to = ParseSquare(t.substr(3, 2));
    if (!from || !to) return std::nullopt;
    return TMove{*from, *to};
}

std::string FormatMoveList(const TMoveList& moves) {
    std::string line;
    for (const TMove move : moves) {
        if (!line.empty()) line += ' ';
        line += FormatMove(move);
    }
    return line;
}

std::string QuoteToken(std::string_view s) {
    constexpr std::size_t kMaxShown = 100;
    const bool cut = s.size() > kMaxShown;
    // Cut before escaping, so the limit counts bytes of the token; each can grow to four
    // characters in the output.
    if (cut) s = s.substr(0, kMaxShown);
    std::string out = "'";
    // Unsigned, so that bytes from 0x80 up stay positive and index the digits correctly: 0xc3
    // gives 12 and 3, written \xc3.
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7f) {
            out += char(c);
        } else {
            static const char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out + (cut ? "...'" : "'");
}

}  // namespace pinarki
