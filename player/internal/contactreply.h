// The replies that outlive a move: they bound the moves of the contact search's nodes of depth 2
// and 3 without setting the moves up.
//
// A node of depth 2 whose first move did not cut most likely fails low, and most of its work
// would be setting up every other move only to find a reply that refutes it. It bounds each
// further move first. A move changes the board on two squares: its origin empties, its
// destination fills. So a step of the other side found before the move stays legal unless the
// move lands on the step's square, and a single jump unless the move lands where the jump lands
// or takes away the piece it goes over (TReplyWitnesses). After the move and such a reply the
// leaf scores at most the largest draw plus the two sums, so the move's value is at most that.
// When that is at most the node's alpha the move is passed over and the bound stands for its
// value: 3 holds for any upper bound, and a move with a legal reply has a real value (2). No
// leaf is read for it, so 6 is untouched.
//
// A node of depth 3 does the same one ply further (FollowUpBound). After its move and such a
// reply, the mover's best follow-up is scored by a leaf for the other side, whose draw can only
// lower the mover's value: so the move is worth at most the score after the move, the reply and
// the follow-up that gains the most, found from the two changed squares without setting anything
// up. The follow-ups are looked at piece by piece and the look stops at the first that would
// lift the bound above alpha. When the mover has no follow-up at all, the reply would give the
// replier the lowest score and bound nothing, so the move is searched.
#pragma once

#include <cstdint>

#include "evaluate.h"
#include "movegen.h"
#include "types.h"

namespace pinarki {

// Single steps and single jumps of the side not to move, the best few by how far they bring it
// forward: the replies that bound a move at a node of depth 2 or 3 (see above).
class TReplyWitnesses {
  public:
    TReplyWitnesses(const TMoveMasks& masks, Bitboard pieces, const TWeights& w) {
        struct TShape {
            Bitboard Mask;
            int Offset;
            bool Jump;
        };
        const TShape shapes[] = {
            {masks.JumpUpFile, 8, true},  {masks.JumpDownFile, -8, true},
            {masks.JumpUpRank, 1, true},  {masks.JumpDownRank, -1, true},
            {masks.StepUpFile, 8, false}, {masks.StepDownFile, -8, false},
            {masks.StepUpRank, 1, false}, {masks.StepDownRank, -1, false},
        };
        for (const TShape& shape : shapes)
            for (Bitboard b = pieces & shape.Mask; b; b &= b - 1) {
                const int from = LowestSquare(b);
                const int to = from + (shape.Jump ? 2 : 1) * shape.Offset;
                Insert({w[to] - w[from], std::int8_t(from), std::int8_t(to),
                        std::int8_t(shape.Jump ? from + shape.Offset : -1)});
            }
    }

    struct TWitness {
        std::int32_t Delta;          // the change of the replier's sum
        std::int8_t From, To, Over;  // Over: the square jumped over, -1 for a step
    };

    // The reply that gains the most of those that stay legal after the move from `from` to
    // `to`, or null when the move disturbs every one of them.
    const TWitness* After(int from, int to) const {
        for (int i = 0; i < count_; ++i)
            if (witnesses_[i].To != to && witnesses_[i].Over != from) return &witnesses_[i];
        return nullptr;
    }

  private:
    static constexpr int Kept = 3;

    void Insert(TWitness x) {
        if (count_ == Kept && witnesses_[Kept - 1].Delta <= x.Delta) return;
        int i = count_ < Kept ? count_++ : Kept - 1;
        for (; i > 0 && witnesses_[i - 1].Delta > x.Delta; --i) witnesses_[i] = witnesses_[i - 1];
        witnesses_[i] = x;
    }

    TWitness witnesses_[Kept]{};
    int count_ = 0;
};

}  // namespace pinarki
