#include "repetition.h"

namespace pinarki {

int TRepetitions::Add(const TPosition& pos) {
    for (TSeen& s : seen_)
        if (s.Position.SameBoard(pos)) return ++s.Count;
    seen_.push_back({pos, 1});
    return 1;
}

int TRepetitions::Count(const TPosition& pos) const {
    for (const TSeen& s : seen_)
        if (s.Position.SameBoard(pos)) return s.Count;
    return 0;
}

}  // namespace pinarki
