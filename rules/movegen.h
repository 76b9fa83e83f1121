// Move generation. The walk that fixes the list order is described in movegen.cpp.
#pragma once

#include <cstdint>

#include "position.h"

namespace pinarki {

// The jump and step graph of one position. A jump is along a file or a rank over an adjacent
// piece of either colour onto the empty square behind it. During a move the board does not
// change in any way that matters: the moving piece leaves its origin, which no jump can land on
// or pass over (a chain keeps the parity of both coordinates), and every square it lands on was
// empty. So one set of masks, computed once per position, answers every "can it jump from here
// in this direction" question of every chain of every origin.
struct TMoveMasks {
    // Bit s set: a piece on s can jump/step in that direction.
    Bitboard JumpUpFile, JumpUpRank, JumpDownFile, JumpDownRank;
    Bitboard StepUpFile, StepUpRank, StepDownFile, StepDownRank;
    Bitboard AnyJump;

    explicit TMoveMasks(Bitboard occupied);
};

// The squares the piece on `origin` can reach by chains of one or more jumps.
Bitboard JumpReach(const TMoveMasks& masks, int origin);

// Every square the piece on `origin` can move to, by a step or by chains of jumps; as many
// squares as the piece has moves.
inline Bitboard Destinations(const TMoveMasks& m, int origin) {
    const Bitboard b = SquareBB(origin);
    Bitboard d = ((b & m.StepUpFile) << 8) | ((b & m.StepDownFile) >> 8) |
                 ((b & m.StepUpRank) << 1) | ((b & m.StepDownRank) >> 1);
    if (m.AnyJump & b) d |= JumpReach(m, origin);
    return d;
}

// The squares one step or one single jump away from any of the squares `from` (which need not
// hold pieces): a flood over these finds every square a piece could reach, all else still.
inline Bitboard StepOrJumpFrom(const TMoveMasks& m, Bitboard from) {
    return ((from & m.StepUpFile) << 8) | ((from & m.StepDownFile) >> 8) |
           ((from & m.StepUpRank) << 1) | ((from & m.StepDownRank) >> 1) |
           ((from & m.JumpUpFile) << 16) | ((from & m.JumpDownFile) >> 16) |
           ((from & m.JumpUpRank) << 2) | ((from & m.JumpDownRank) >> 2);
}

// The number of legal moves of the side to move, without listing them.
int CountMoves(const TPosition& pos);

// The number of move sequences of length `depth` (>= 1), the sides alternating.
std::uint64_t Perft(const TPosition& pos, int depth);

}  // namespace pinarki
