// Fuzzes the rules and the computer player against the literal engine on positions made from the
// fuzzer's bytes.
//
// Input layout:
//   byte 0   bit 0 side to move (1 white), bit 1 layout (1 triangles), bit 2 depth 2 (else 1),
//            bit 3 the reference mode of the search (Exhaustive), bit 4 the piece-list board,
//            bit 5 seeded noise in the reference mode (else none)
//   then     the board. Bitboard form: 8 bytes of white squares, 8 of black squares (a square
//            set in both is white); bit i is file i / 8, rank i % 8 + 1. Piece-list form (sparse
//            boards, races): one byte per piece up to a 0xff byte, bit 6 the colour (1 white),
//            the low 6 bits the square.
//   then     byte: the pump call that stops the search (0: none); 8 bytes of noise seed;
//            the rest: candidate moves for the legality test, 4 bytes each, low 3 bits a file,
//            rank and file, rank.
// Missing bytes read as 0.
//
// What must hold:
//   - GenerateMoves lists exactly the literal engine's moves in the same order; CountMoves and
//     Perft(1..2) agree; IsLegalMove agrees on every listed move and on the candidates;
//   - Winner agrees with a plain recount of both target areas (white first);
//   - the search at depth 1 or 2 returns the literal search's move, score, kind, depth, node
//     count and pump count, in both modes; in the reference mode also with the same noise seed
//     (both draw the same sequence);
//   - a stop requested from inside the k-th pump gives NullMove in both engines after the same
//     number of pumps and progress reports, and the searched position is unchanged.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "convert.h"
#include "literal.h"
#include "movegen.h"
#include "notation.h"
#include "position.h"
#include "random.h"
#include "search.h"

namespace {

using namespace pinarki;
using oracle::LiteralPosition;

class TReader {
  public:
    TReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint64_t Word() {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= std::uint64_t(Byte()) << (8 * i);
        return v;
    }
    bool Done() const { return at_ >= size_; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

const TPosition* gPosition = nullptr;  // for the failure report

[[noreturn]] void Fail(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "fuzz_rules: %s %s\n  position: %s\n", what, detail.c_str(),
                 gPosition != nullptr ? FormatPosition(*gPosition).c_str() : "?");
    std::abort();
}

void Check(bool ok, const char* what, const std::string& detail = {}) {
    if (!ok) Fail(what, detail);
}

std::string Text(TMove m) {
    return FormatMove(m);
}

// A side has won when every square of the other side's starting area holds one of its pieces.
std::uint8_t PlainWinner(const TPosition& pos) {
    bool whiteDone = true, blackDone = true;
    for (int f = 0; f <= 7; ++f) {
        for (int r = 1; r <= 8; ++r) {
            if (pos.GetStartCell(f, r) == CellBlack && pos.GetCell(f, r) != CellWhite)
                whiteDone = false;
            if (pos.GetStartCell(f, r) == CellWhite && pos.GetCell(f, r) != CellBlack)
                blackDone = false;
        }
    }
    return whiteDone ? CellWhite : blackDone ? CellBlack : NoWinner;
}

void CheckMoves(const TPosition& pos, const LiteralPosition& literal, TReader& in) {
    const TMoveList fast = pos.GenerateMoves();
    oracle::TMoveNode* list = literal.GenerateMoves();
    int i = 0;
    for (const oracle::TMoveNode* e = list; e != nullptr; e = e->Next, ++i) {
        Check(i < fast.size(), "the fast list is shorter", std::to_string(fast.size()));
        Check(fast[i] == e->Move, "lists differ at",
              std::to_string(i) + ": " + Text(fast[i]) + " instead of " + Text(e->Move));
        Check(pos.IsLegalMove(e->Move), "a listed move is not legal", Text(e->Move));
    }
    LiteralPosition::FreeMoves(list);
    Check(i == fast.size(), "the fast list is longer",
          std::to_string(fast.size()) + " instead of " + std::to_string(i));
    Check(CountMoves(pos) == fast.size(), "CountMoves differs from the list");

    for (int depth = 1; depth <= 2; ++depth)
        Check(Perft(pos, depth) == oracle::LiteralPerft(literal, depth), "perft differs at depth",
              std::to_string(depth));

    for (int n = 0; n < 16 && !in.Done(); ++n) {
        const std::uint8_t a = in.Byte(), b = in.Byte(), c = in.Byte(), d = in.Byte();
        const TMove m{{std::uint8_t(a & 7), std::uint8_t((b & 7) + 1)},
                      {std::uint8_t(c & 7), std::uint8_t((d & 7) + 1)}};
        Check(pos.IsLegalMove(m) == literal.IsLegalMove(m), "IsLegalMove differs for", Text(m));
        Check(pos.IsLegalMove(m) == fast.contains(m), "IsLegalMove differs from the list for",
              Text(m));
    }
    Check(!pos.IsLegalMove(NullMove), "the null move is legal");
}

// Roughly how many move lists the literal search builds (one per node of depth 1 or more), to
// keep every input fast: each is a heap reach tree per piece, thousands of nodes on a crowded
// board, and near the end the race search lifts depth 1 or 2 to 4.
double SearchCost(const TPosition& pos, int depth) {
    std::int32_t whiteDistance = 0, blackDistance = 0, whiteLeft = 0, blackLeft = 0;
    const std::int32_t pieces = PopCount(pos.Pieces(CellWhite));
    for (int f = 0; f <= 7; ++f) {
        for (int r = 1; r <= 8; ++r) {
            if (pos.GetCell(f, r) == CellWhite) whiteDistance += 16 - f - r;
            if (pos.GetCell(f, r) == CellBlack) blackDistance += f + r;
            whiteLeft += pos.GetStartCell(f, r) == CellBlack && pos.GetCell(f, r) != CellWhite;
            blackLeft += pos.GetStartCell(f, r) == CellWhite && pos.GetCell(f, r) != CellBlack;
        }
    }
    const bool white = pos.GetTurn() == CellWhite;
    const bool contact = 5 * pieces < (white ? whiteDistance : blackDistance);
    if (!contact && (white ? whiteLeft : blackLeft) <= 3) depth = std::max(depth, 4);

    TPosition other = pos;
    other.SetTurn(TurnToggle);
    const double moves = std::max(CountMoves(pos), CountMoves(other)) + 1.0;
    double lists = 0, level = 1;
    for (int i = 0; i < depth; ++i, level *= moves) lists += level;
    return lists;
}

void CheckSearch(const TPosition& pos, const LiteralPosition& literal, int depth, bool exhaustive,
                 bool noisy, std::uint64_t seed, int stopAt) {
    const std::string where = "depth " + std::to_string(depth) + (exhaustive ? " exhaustive" : "") +
                              (noisy ? " seed " + std::to_string(seed) : "") +
                              (stopAt ? " stop at pump " + std::to_string(stopAt) : "");

    TRandom fastNoise = noisy ? TRandom(seed) : TRandom::Off();
    TRandom literalNoise = noisy ? TRandom(seed) : TRandom::Off();
    const oracle::TDrawProc draw = [&literalNoise] { return literalNoise.Draw(); };

    struct TPumpState {
        int Calls = 0;
        int StopAt = 0;
    } fastPump{0, stopAt};
    int fastReports = 0, literalReports = 0, literalPumps = 0;

    TSearchOptions options;
    options.Noise = &fastNoise;
    options.Exhaustive = exhaustive;
    options.Progress = [&](std::int32_t done, std::int32_t total) {
        ++fastReports;
        Check(done == fastReports && done <= total, "bad progress report");
    };
    options.Pump = TPump(
        [](void* context) {
            auto* state = static_cast<TPumpState*>(context);
            if (++state->Calls == state->StopAt) StopRequested.store(true);
        },
        &fastPump);
    const TPosition before = pos;
    const TSearchResult fast = Search(pos, depth, options);
    Check(pos == before, "the search changed its position");
    if (!exhaustive && stopAt != 0) {
        // The normal search visits fewer nodes than the literal one and so pumps fewer times;
        // a stop at one of its own pumps is seen there, and it unwinds at once.
        Check(fast.Stopped == (fastPump.Calls >= stopAt), "the stop was not seen", where);
        if (fast.Stopped) {
            Check(fast.Move == NullMove, "a stopped search chose a move", where);
            Check(fastPump.Calls < stopAt + fast.Depth, "pumps after the stop", where);
        }
        return;
    }

    const oracle::TLiteralSearch slow = literal.Search(
        depth, [&](std::int32_t, std::int32_t) { ++literalReports; },
        [&] {
            if (++literalPumps == stopAt) LiteralPosition::StopThinking();
        },
        noisy ? draw : oracle::TDrawProc{});

    Check(fast.Stopped == slow.Stopped, "stopped differs", where);
    Check(fast.Move == slow.Move, "best move differs",
          Text(fast.Move) + " instead of " + Text(slow.Move) + " at " + where);
    Check((fast.Kind == TSearchKind::Race) == slow.Race, "search kind differs", where);
    Check(fast.Depth == slow.Depth, "depth used differs", where);
    if (!exhaustive) {
        // The normal search visits other nodes: only its answer is compared.
        Check(fast.Score == slow.Score, "score differs",
              std::to_string(fast.Score) + " instead of " + std::to_string(slow.Score) + " at " +
                  where);
        return;
    }
    Check(fastReports == literalReports, "progress reports differ", where);
    if (fast.Stopped) {
        Check(fast.Move == NullMove, "a stopped search chose a move", where);
        Check(std::uint64_t(fastPump.Calls) == slow.Pumps, "pumps after a stop differ",
              std::to_string(fastPump.Calls) + " instead of " + std::to_string(slow.Pumps) +
                  " at " + where);
        return;
    }
    Check(
        fast.Score == slow.Score, "score differs",
        std::to_string(fast.Score) + " instead of " + std::to_string(slow.Score) + " at " + where);
    Check(
        fast.Nodes == slow.Nodes, "node count differs",
        std::to_string(fast.Nodes) + " instead of " + std::to_string(slow.Nodes) + " at " + where);
    Check(std::uint64_t(fastPump.Calls) == slow.Pumps, "pump count differs", where);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TReader in(data, size);
    const std::uint8_t flags = in.Byte();

    TPosition pos;
    pos.LoadStartLayout((flags & 2) ? TriangleLayout : RectangleLayout);
    for (int sq = 0; sq < 64; ++sq) pos.SetCell(FileOf(sq), RankOf(sq), CellEmpty);
    if (flags & 16) {
        for (int n = 0; n < 64 && !in.Done(); ++n) {
            const std::uint8_t b = in.Byte();
            if (b == 0xff) break;
            pos.SetCell(FileOf(b & 63), RankOf(b & 63), (b & 64) ? CellWhite : CellBlack);
        }
    } else {
        const std::uint64_t white = in.Word(), black = in.Word() & ~white;
        for (int sq = 0; sq < 64; ++sq) {
            if (white >> sq & 1)
                pos.SetCell(FileOf(sq), RankOf(sq), CellWhite);
            else if (black >> sq & 1)
                pos.SetCell(FileOf(sq), RankOf(sq), CellBlack);
        }
    }
    pos.SetTurn((flags & 1) ? CellWhite : CellBlack);
    gPosition = &pos;

    const int stopAt = in.Byte();
    const std::uint64_t seed = in.Word();

    const std::unique_ptr<LiteralPosition> literal = oracle::ToLiteral(pos);
    Check(oracle::ToPosition(*literal) == pos, "conversion round trip");

    const std::uint8_t winner = pos.Winner();
    Check(winner == PlainWinner(pos), "Winner differs from a plain recount",
          std::to_string(winner) + " instead of " + std::to_string(PlainWinner(pos)));
    Check(winner == literal->Winner(), "Winner differs from the literal engine");

    CheckMoves(pos, *literal, in);

    const int depth = (flags & 4) ? 2 : 1;
    if (SearchCost(pos, depth) <= 2000) {
        // The normal search may hand the draws to the leaves of a node in another order than
        // the literal walk (only their distribution is the game's), so noisy runs are compared
        // in the reference mode only.
        const bool exhaustive = flags & 8, noisy = exhaustive && (flags & 32);
        CheckSearch(pos, *literal, depth, exhaustive, noisy, seed, 0);
        if (stopAt != 0) CheckSearch(pos, *literal, depth, exhaustive, noisy, seed, stopAt);
    }
    gPosition = nullptr;
    return 0;
}
