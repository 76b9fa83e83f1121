#include "position.h"

#include "stop.h"

namespace pinarki {

std::atomic<bool> StopRequested{false};

namespace {

// The winner test walks a starting area only as far as it has the shape of both layouts:
// white's area as a run of files from file a, each a run of ranks from rank 1; black's as a run
// of files from file h, each a run of ranks from rank 8. These are the squares it looks at.
Bitboard WhiteAreaWalked(Bitboard startWhite) {
    Bitboard walked = 0;
    for (int f = 0; f <= 7 && (startWhite & SquareBB(SquareIndex(f, 1))); ++f)
        for (int r = 1; r <= 8 && (startWhite & SquareBB(SquareIndex(f, r))); ++r)
            walked |= SquareBB(SquareIndex(f, r));
    return walked;
}

Bitboard BlackAreaWalked(Bitboard startBlack) {
    Bitboard walked = 0;
    for (int f = 7; f >= 0 && (startBlack & SquareBB(SquareIndex(f, 8))); --f)
        for (int r = 8; r >= 1 && (startBlack & SquareBB(SquareIndex(f, r))); --r)
            walked |= SquareBB(SquareIndex(f, r));
    return walked;
}

}  // namespace

TPosition::TPosition() {
    StopRequested.store(false, std::memory_order_relaxed);
    whiteTarget_ = BlackAreaWalked(startBlack_);
    blackTarget_ = WhiteAreaWalked(startWhite_);
}

void TPosition::LoadStartLayout(const TLayout& layout) {
    startWhite_ = startBlack_ = 0;
    for (int sq = 0; sq < 64; ++sq) {
        if (layout[sq] == CellWhite)
            startWhite_ |= SquareBB(sq);
        else if (layout[sq] == CellBlack)
            startBlack_ |= SquareBB(sq);
    }
    whiteTarget_ = BlackAreaWalked(startBlack_);
    blackTarget_ = WhiteAreaWalked(startWhite_);
}

void TPosition::SetCell(int file, int rank, TCell cell) {
    const Bitboard b = SquareBB(SquareIndex(file, rank));
    white_ &= ~b;
    black_ &= ~b;
    if (cell == CellWhite)
        white_ |= b;
    else if (cell == CellBlack)
        black_ |= b;
}

}  // namespace pinarki
