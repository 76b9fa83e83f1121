// A move list on the stack, in the order the searches depend on.
#pragma once

#include <cstddef>

#include "types.h"

namespace pinarki {

// The list is read from its head to its tail. The generator produces moves origin by origin
// (a1, a2, ... h8) and puts each new move in front of the earlier ones, so the head is the last
// move produced. The buffer is therefore filled from its end towards its start; what is in use
// is [Head, end), which costs nothing to reverse.
class TMoveList {
  public:
    // A bound on the distinct moves of one side on any board: each origin reaches at most four
    // squares by a step and fifteen by jumps, and p origins with e empty squares (p + e <= 64)
    // give at most 45 * 19 = 855 moves.
    static constexpr int Capacity = 856;

    const TMove* begin() const { return moves_ + head_; }
    const TMove* end() const { return moves_ + Capacity; }
    int size() const { return Capacity - head_; }
    bool empty() const { return head_ == Capacity; }
    const TMove& operator[](int i) const { return moves_[head_ + i]; }
    // The moves in use, for a search that reorders them in place.
    TMove* data() { return moves_ + head_; }
    bool contains(TMove m) const {
        for (TMove x : *this)
            if (x == m) return true;
        return false;
    }

    void clear() { head_ = Capacity; }
    // Puts a move in front of the list (it becomes the new head).
    void push_front(TMove m) { moves_[--head_] = m; }
    // For the generator: it writes downwards from Tail() and then names the new head.
    TMove* Tail() { return moves_ + Capacity; }
    void SetHead(TMove* head) { head_ = int(head - moves_); }

  private:
    int head_ = Capacity;
    TMove moves_[Capacity];
};

}  // namespace pinarki
