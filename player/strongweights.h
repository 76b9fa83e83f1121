// The strong evaluation's weights (strongeval.h), fitted to the results of the
// tool's own games by logistic regression. Written by scripts/tune, which runs
// `pinarki-tune --seed 1 --rounds 4 --games 600 --depth 2`; do not edit by hand.
// Held-out log-loss: 0.6931 flat, 0.5439 at the start weights, 0.4903 fitted.
#pragma once

#include "strongeval.h"

namespace pinarki {

inline constexpr TStrongWeights FittedWeights = {
    -9,  // at distance 0
    38,  // at distance 1
    -3,  // at distance 2
    2,  // at distance 3
    -195,  // at distance 4
    -204,  // at distance 5
    -254,  // at distance 6
    -319,  // at distance 7
    -368,  // at distance 8
    -378,  // at distance 9
    -429,  // at distance 10
    -499,  // at distance 11
    -459,  // at distance 12
    -457,  // at distance 13
    -424,  // at distance 14
    -311,  // straggler
    -25,  // moves
    -207,  // moves straggler
    -66,  // at home
    66,  // home-rule blockers
    7,  // forward jumps
    114,  // tempo
    -10,  // race tempo
    -228,  // race moves
    -6,  // late at home
};

}  // namespace pinarki
