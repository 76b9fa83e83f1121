// How often each position has occurred in one game: the game's history, not the search's (the
// searches never see it). A position counts with its side to move and its layout; the rule in
// force is the same throughout a game.
#pragma once

#include <cstdint>
#include <vector>

#include "position.h"

namespace pinarki {

class TRepetitions {
  public:
    // Forgets every occurrence (a new game, or a history about to be counted anew).
    void Clear() { seen_.clear(); }
    // Counts one more occurrence of `pos` and returns how many there have been, this one
    // included.
    int Add(const TPosition& pos);
    // Takes one occurrence of `pos` back (a move taken back); `pos` must have been added.
    void Remove(const TPosition& pos);
    // How many times `pos` has occurred so far.
    int Count(const TPosition& pos) const;

  private:
    struct TSeen {
        TPosition Position;
        int Count;
    };
    // A game has at most a few thousand positions: a linear list is plenty.
    std::vector<TSeen> seen_;
};

}  // namespace pinarki
