// The commands that answer one position with one line: moves, winner, eval, perft and search.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "options.h"
#include "position.h"
#include "random.h"

namespace pinarki {

// The evaluations' random term as the request asks for it: off, seeded, or from the clock.
TRandom MakeNoise(const TRequest& request);

std::int64_t MillisecondsSince(std::chrono::steady_clock::time_point start);

// The answer of a position command for one position, under the rules asked for.
std::string Answer(const TRequest& request, TPosition pos);

}  // namespace pinarki
