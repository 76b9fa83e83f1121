// Fuzzes the game record reader and writer.
//
// Input: a record text as it is, or, when the first byte is 0xff (a byte that UTF-8 text never
// holds), a game to write: byte 1 picks the start (bit 0 black to move, bit 1 the triangles,
// bit 2 a start near the end of a race), and every further byte picks the next move from the
// legal moves of the side to move (modulo their number), until the bytes, the moves or the game
// end.
//
// What must hold:
//   - a refused text names a line from 1 to one past its last (0 only for text over the size
//     limit), with a message of one printable ASCII line, and leaves the game it was given as
//     it was;
//   - an accepted text gives a game whose every move was legal in its turn and came before any
//     win; ReplayRecord reaches the position of that replay; the game written again reads back
//     as the same game and writes the same text; without its last move line that text is still
//     a record, of the same game shortened by the moves of that line;
//   - every written game reads back as itself.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "notation.h"
#include "position.h"
#include "record.h"

namespace {

using namespace pinarki;

[[noreturn]] void Fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "fuzz_record: %s:\n%.*s\n", what, int(detail.size()), detail.data());
    std::abort();
}

void Check(bool ok, const char* what, std::string_view detail = {}) {
    if (!ok) Fail(what, detail);
}

std::int32_t CountLines(std::string_view text) {
    std::int32_t lines = 0;
    for (std::size_t at = 0; at < text.size(); ++lines) {
        const std::size_t end = text.find('\n', at);
        at = end == std::string_view::npos ? text.size() : end + 1;
    }
    return lines;
}

bool PrintableLine(std::string_view s) {
    for (const unsigned char c : s)
        if (c < 0x20 || c >= 0x7f) return false;
    return !s.empty();
}

// A game that a reader accepted, or that was written, checked against the rules move by move.
void CheckGame(const TGameRecord& game, std::string_view text) {
    TPosition pos = game.Start;
    for (const TMove m : game.Moves) {
        Check(pos.Winner() == NoWinner, "a move after the win was accepted", text);
        Check(pos.IsLegalMove(m), "an illegal move was accepted", text);
        pos.MakeMove(m);
        pos.SetTurn(TurnToggle);
    }
    Check(ReplayRecord(game) == pos, "ReplayRecord differs from the replay", text);

    const std::string written = FormatRecord(game);
    TGameRecord back;
    TRecordError error;
    Check(ParseRecord(written, back, error), "a written game does not read back",
          written + "\n" + error.What);
    Check(back == game, "a written game reads back as another game", written);
    Check(FormatRecord(back) == written, "writing a game twice gives two texts", written);

    // Without its last move line: the same game, one or two half-moves shorter.
    if (game.Moves.empty()) return;
    const std::size_t cut = written.rfind('\n', written.size() - 2);
    TGameRecord shorter;
    Check(ParseRecord(written.substr(0, cut + 1), shorter, error),
          "a written game without its last line does not read", written);
    const std::size_t dropped = game.Moves.size() - shorter.Moves.size();
    Check(shorter.Start == game.Start && (dropped == 1 || dropped == 2) &&
              std::equal(shorter.Moves.begin(), shorter.Moves.end(), game.Moves.begin()),
          "the game without its last line is not the game cut short", written);
}

void CheckText(std::string_view text) {
    TGameRecord game{ParsePosition("w......./......../......../......../......../......../"
                                   "......../........ b tri")
                         .Position.value(),
                     {NullMove}};
    const TGameRecord untouched = game;
    TRecordError error;
    if (!ParseRecord(text, game, error)) {
        Check(game == untouched, "a refused text changed the game", text);
        const std::int32_t lines = CountLines(text);
        if (text.size() > MaxRecordBytes)
            Check(error.Line == 0, "a text over the limit not refused at line 0", error.What);
        else
            Check(error.Line >= 1 && error.Line <= lines + 1, "error line out of the text",
                  std::to_string(error.Line) + " of " + std::to_string(lines));
        Check(PrintableLine(error.What), "error message empty or not one printable line",
              error.What);
        Check(error.Kind != TRecordErrorKind::None, "a refused text carries no error kind",
              error.What);
        return;
    }
    CheckGame(game, text);
}

void CheckWrittenGame(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t choice = size > 1 ? data[1] : 0;
    const char* board =
        choice & 4   ? "......ww/.....www/....w.ww/.....w.w/..b..w.w/bb.b..../bbbb..../bbbb...."
        : choice & 2 ? "....bbbb/.....bbb/......bb/.......b/w......./ww....../www...../wwww...."
                     : "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww....";
    const std::string start =
        std::string(board) + (choice & 1 ? " b" : " w") + (choice & 2 ? " tri" : " rect");
    TGameRecord game{ParsePosition(start).Position.value(), {}};
    TPosition pos = game.Start;
    for (std::size_t i = 2; i < size && pos.Winner() == NoWinner; ++i) {
        const TMoveList list = pos.GenerateMoves();
        if (list.empty()) break;
        const TMove m = list[int(data[i] % list.size())];
        game.Moves.push_back(m);
        pos.MakeMove(m);
        pos.SetTurn(TurnToggle);
    }
    CheckGame(game, FormatRecord(game));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0 && data[0] == 0xff)
        CheckWrittenGame(data, size);
    else
        CheckText(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
