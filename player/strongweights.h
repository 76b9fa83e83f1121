// The strong evaluation's weights (strongeval.h), fitted to the results of the
// tool's own games by logistic regression. Written by scripts/tune, which runs
// `pinarki-tune --seed 1 --rounds 4 --games 500 --depth 2 --ridge 30000`; do not edit by hand.
// Held-out log-loss: 0.6931 flat, 0.5412 at the start weights, 0.3916 fitted.
#pragma once

#include "strongeval.h"

namespace pinarki {

inline constexpr TStrongWeights FittedWeights = {
    1,    -8,  -11, 5,   -6,  -14, -12, -2,  // rectangle a1-8
    -2,   6,   9,   6,   -6,  3,   0,   -3,  // rectangle b1-8
    3,    4,   6,   6,   8,   18,  1,   -2,  // rectangle c1-8
    -2,   3,   9,   7,   -3,  -4,  2,   -6,  // rectangle d1-8
    23,   12,  -8,  13,  3,   29,  7,   2,   // rectangle e1-8
    13,   1,   8,   9,   2,   3,   30,  15,  // rectangle f1-8
    -19,  -5,  -13, -18, -11, 1,   -11, -1,  // rectangle g1-8
    -16,  -11, -8,  -11, -23, -10, -19, -1,  // rectangle h1-8
    -2,   -16, 1,   -3,  -11, -9,  -15, -2,  // triangle a1-8
    -10,  8,   16,  -3,  2,   -7,  -10, -1,  // triangle b1-8
    3,    1,   -8,  0,   4,   -3,  -2,  -1,  // triangle c1-8
    -2,   6,   12,  -8,  1,   1,   -2,  4,   // triangle d1-8
    2,    10,  16,  3,   -1,  -4,  -10, 15,  // triangle e1-8
    6,    10,  11,  14,  -2,  1,   2,   10,  // triangle f1-8
    -7,   -2,  0,   1,   1,   12,  -7,  20,  // triangle g1-8
    -11,  -5,  -9,  -11, -3,  -8,  -6,  7,   // triangle h1-8
    -168,                                    // straggler
    -38,                                     // moves
    -115,                                    // moves straggler
    12,                                      // at home
    -4,                                      // home-rule blockers
    99,                                      // forward jumps
    95,                                      // tempo
    0,                                       // race tempo
    -74,                                     // race moves
    -68,                                     // late at home
    -1,                                      // stalling
    -94,                                     // transport
};

}  // namespace pinarki
