// The positions that the two engines are compared on: games of seeded random play from both
// layouts with either side starting, and composed boards (sparse, crowded, half full, race
// endings). Built once per test run, always the same.
#pragma once

#include <vector>

#include "position.h"

namespace pinarki::test {

enum class TSource { Played, Sparse, Crowded, HalfFull, RaceEnding };

struct TCorpusEntry {
    TPosition Position;
    TSource Source;
};

const std::vector<TCorpusEntry>& Corpus();

}  // namespace pinarki::test
