// Move generation.
//
// The list order is behaviour: the searches keep the first of several equally good moves. The
// order is defined by a reach tree built per origin: its root is the origin, the root's step
// children come first in each direction and each jump child carries its whole subtree of
// further jumps (a chain never revisits a square of its own path); a depth-first walk, node
// before children, children in the order step +file, jump +file, step +rank, jump +rank,
// step -file, jump -file, step -rank, jump -rank, produces each destination the first time it
// meets it. The origins are taken a1, a2, ... h8 and every new move goes in front of the list.
//
// We never build the tree. A depth-first walk of the jump graph with one visited set per origin
// meets the destinations in exactly the same order: when the tree walk enters a square that it
// has met before, the subtree below adds nothing new. (If it did, take the first new square x
// found there and its predecessor y; y was met earlier at a node whose subtree has finished,
// since y is not on the present path, and x, a neighbour of y off that node's path, would
// have been met in that subtree.) So skipping known squares, which is what the visited set
// does, changes nothing in the sequence of first meetings. The tests hold a literal reach tree
// as the oracle.
#include "movegen.h"

namespace pinarki {

namespace {

constexpr Bitboard RankMask(int rank) {
    Bitboard b = 0;
    for (int f = 0; f < 8; ++f) b |= SquareBB(SquareIndex(f, rank));
    return b;
}
constexpr Bitboard Rank1 = RankMask(1), Rank2 = RankMask(2), Rank7 = RankMask(7),
                   Rank8 = RankMask(8);

// Files are 8 bits apart, ranks 1 bit apart.
constexpr int UpFile = 8, UpRank = 1;

// A move as its 32-bit value: the origin's two bytes low, the destination's two bytes high.
constexpr std::uint32_t SquareBits(int sq) {
    return std::uint32_t(FileOf(sq)) | std::uint32_t(RankOf(sq)) << 8;
}

// The walk writes the moves downwards from the end of the list's buffer (each new move in front)
// through a local pointer, so that the stores cannot be taken to alias the walker's state.
struct TWalker {
    const TMoveMasks& m;
    Bitboard visited;
    std::uint32_t from;
    TMove* out;

    void Produce(int sq) { *--out = TMove::Unpack(from | SquareBits(sq) << 16); }

    // Enters a square reached by a jump: the move to it, then its further jumps.
    void Visit(int sq) {
        visited |= SquareBB(sq);
        Produce(sq);
        const Bitboard b = SquareBB(sq);
        if ((m.JumpUpFile & b) && !(visited & SquareBB(sq + 2 * UpFile))) Visit(sq + 2 * UpFile);
        if ((m.JumpUpRank & b) && !(visited & SquareBB(sq + 2 * UpRank))) Visit(sq + 2 * UpRank);
        if ((m.JumpDownFile & b) && !(visited & SquareBB(sq - 2 * UpFile))) Visit(sq - 2 * UpFile);
        if ((m.JumpDownRank & b) && !(visited & SquareBB(sq - 2 * UpRank))) Visit(sq - 2 * UpRank);
    }

    void Root(int sq) {
        const Bitboard b = SquareBB(sq);
        from = SquareBits(sq);
        visited = b;
        if (m.StepUpFile & b) Produce(sq + UpFile);
        if (m.JumpUpFile & b) Visit(sq + 2 * UpFile);
        if (m.StepUpRank & b) Produce(sq + UpRank);
        if ((m.JumpUpRank & b) && !(visited & SquareBB(sq + 2 * UpRank))) Visit(sq + 2 * UpRank);
        if (m.StepDownFile & b) Produce(sq - UpFile);
        if ((m.JumpDownFile & b) && !(visited & SquareBB(sq - 2 * UpFile))) Visit(sq - 2 * UpFile);
        if (m.StepDownRank & b) Produce(sq - UpRank);
        if ((m.JumpDownRank & b) && !(visited & SquareBB(sq - 2 * UpRank))) Visit(sq - 2 * UpRank);
    }
};

}  // namespace

TMoveMasks::TMoveMasks(Bitboard occ) {
    const Bitboard empty = ~occ;
    // Bit s of (x >> k) is bit s + k of x. Shifts along files fall off the board by themselves;
    // shifts along ranks would wrap into the next file, hence the rank masks.
    JumpUpFile = (occ >> 8) & (empty >> 16);
    JumpDownFile = (occ << 8) & (empty << 16);
    JumpUpRank = (occ >> 1) & (empty >> 2) & ~(Rank7 | Rank8);
    JumpDownRank = (occ << 1) & (empty << 2) & ~(Rank1 | Rank2);
    StepUpFile = empty >> 8;
    StepDownFile = empty << 8;
    StepUpRank = (empty >> 1) & ~Rank8;
    StepDownRank = (empty << 1) & ~Rank1;
    AnyJump = JumpUpFile | JumpDownFile | JumpUpRank | JumpDownRank;
}

Bitboard JumpReach(const TMoveMasks& m, int origin) {
    Bitboard reach = SquareBB(origin), frontier = reach;
    while (frontier) {
        const Bitboard next = ((frontier & m.JumpUpFile) << 16) |
                              ((frontier & m.JumpDownFile) >> 16) |
                              ((frontier & m.JumpUpRank) << 2) | ((frontier & m.JumpDownRank) >> 2);
        frontier = next & ~reach;
        reach |= frontier;
    }
    return reach & ~SquareBB(origin);
}

void TPosition::GenerateMoves(TMoveList& list) const {
    const TMoveMasks masks(Occupied());
    TWalker walker{masks, 0, 0, list.Tail()};
    for (Bitboard own = Pieces(turn_); own; own &= own - 1) walker.Root(LowestSquare(own));
    list.SetHead(walker.out);
}

TMoveList TPosition::GenerateMoves() const {
    TMoveList list;
    GenerateMoves(list);
    return list;
}

bool TPosition::IsLegalMove(std::uint8_t fromFile, std::uint8_t fromRank, std::uint8_t toFile,
                            std::uint8_t toRank) const {
    if (fromFile > 7 || toFile > 7 || fromRank < 1 || fromRank > 8 || toRank < 1 || toRank > 8)
        return false;
    return GenerateMoves().contains(TMove{{fromFile, fromRank}, {toFile, toRank}});
}

bool TPosition::IsLegalMove(TSquare from, TSquare to) const {
    return IsLegalMove(from.File, from.Rank, to.File, to.Rank);
}

bool TPosition::IsLegalMove(TMove move) const {
    return IsLegalMove(move.From, move.To);
}

int CountMoves(const TPosition& pos) {
    const TMoveMasks m(pos.Occupied());
    const Bitboard own = pos.Pieces(pos.GetTurn());
    int n = PopCount(own & m.StepUpFile) + PopCount(own & m.StepDownFile) +
            PopCount(own & m.StepUpRank) + PopCount(own & m.StepDownRank);
    for (Bitboard b = own & (m.JumpUpFile | m.JumpDownFile | m.JumpUpRank | m.JumpDownRank); b;
         b &= b - 1)
        n += PopCount(JumpReach(m, LowestSquare(b)));
    return n;
}

std::uint64_t Perft(const TPosition& pos, int depth) {
    if (depth <= 1) return depth == 1 ? std::uint64_t(CountMoves(pos)) : 1;
    TMoveList list;
    pos.GenerateMoves(list);
    TPosition child = pos;
    child.SetTurn(TurnToggle);
    std::uint64_t leaves = 0;
    for (TMove m : list) {
        child.MakeMove(m);
        leaves += Perft(child, depth - 1);
        child.MovePiece(m.To, m.From);
    }
    return leaves;
}

}  // namespace pinarki
