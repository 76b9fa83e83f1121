#include "repetition.h"

namespace pinarki {

int TRepetitions::Add(const TPosition& pos) {
    for (TSeen& s : seen_)
        if (s.Position.SameBoard(pos)) return ++s.Count;
    seen_.push_back({pos, 1});
    return 1;
}

void TRepetitions::Remove(const TPosition& pos) {
    for (TSeen& s : seen_) {
        if (!s.Position.SameBoard(pos)) continue;
        // The order of the list means nothing: the last entry fills a gap.
        if (--s.Count == 0) {
            s = seen_.back();
            seen_.pop_back();
        }
        return;
    }
}

int TRepetitions::Count(const TPosition& pos) const {
    for (const TSeen& s : seen_)
        if (s.Position.SameBoard(pos)) return s.Count;
    return 0;
}

}  // namespace pinarki
