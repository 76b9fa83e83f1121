// The strong evaluation's weights (strongeval.h), fitted to the results of the
// tool's own games by logistic regression. Written by scripts/tune, which runs
// `pinarki-tune --seed 1 --rounds 4 --games 500 --depth 2 --ridge 30000`; do not edit by hand.
// Held-out log-loss: 0.6931 flat, 0.5781 at the start weights, 0.5668 fitted.
#pragma once

#include "strongeval.h"

namespace pinarki {

inline constexpr TStrongWeights FittedWeights = {
    3,    8,   -9,  0,   -3,  -2,  -7,  -6,   // rectangle a1-8
    0,    2,   10,  11,  -4,  -4,  -8,  -9,   // rectangle b1-8
    2,    -3,  14,  6,   6,   13,  -4,  -8,   // rectangle c1-8
    0,    1,   7,   11,  10,  1,   1,   -18,  // rectangle d1-8
    7,    7,   8,   12,  20,  31,  4,   -14,  // rectangle e1-8
    -1,   10,  15,  2,   13,  8,   10,  6,    // rectangle f1-8
    -22,  -12, -25, -19, -9,  -9,  9,   6,    // rectangle g1-8
    -16,  -8,  -12, -14, -10, -10, -4,  -6,   // rectangle h1-8
    -6,   -14, -6,  -5,  0,   -10, -23, -5,   // triangle a1-8
    -15,  3,   5,   -2,  6,   -1,  -9,  -1,   // triangle b1-8
    1,    -8,  -25, -4,  1,   -2,  -2,  1,    // triangle c1-8
    -6,   5,   -2,  -6,  0,   5,   0,   7,    // triangle d1-8
    6,    14,  15,  4,   8,   -8,  -5,  14,   // triangle e1-8
    12,   10,  12,  16,  7,   -1,  -2,  21,   // triangle f1-8
    -3,   -5,  3,   6,   11,  15,  -4,  16,   // triangle g1-8
    -5,   -6,  -7,  -3,  4,   -9,  -15, -2,   // triangle h1-8
    -115,                                     // straggler
    -16,                                      // at home
    10,                                       // home-rule blockers
    62,                                       // forward jumps
    71,                                       // tempo
    -4,                                       // race tempo
    11,                                       // late at home
    0,                                        // stalling
    -143,                                     // transport
};

}  // namespace pinarki
