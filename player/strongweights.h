// The strong evaluation's weights (strongeval.h), fitted to the results of the
// tool's own games by logistic regression. Written by scripts/tune, which runs
// `pinarki-tune --seed 1 --rounds 4 --games 500 --depth 2 --ridge 30000`; do not edit by hand.
// Held-out log-loss: 0.6931 flat, 0.5250 at the start weights, 0.5149 fitted.
#pragma once

#include "strongeval.h"

namespace pinarki {

inline constexpr TStrongWeights FittedWeights = {
    -1,   2,   -6,  2,   3,   0,   -12, -13,  // rectangle a1-8
    0,    5,   9,   5,   0,   7,   -9,  -10,  // rectangle b1-8
    -1,   0,   14,  8,   9,   17,  -6,  -8,   // rectangle c1-8
    3,    5,   2,   4,   11,  3,   2,   -17,  // rectangle d1-8
    8,    15,  11,  14,  9,   26,  7,   -6,   // rectangle e1-8
    -4,   9,   13,  3,   14,  6,   15,  7,    // rectangle f1-8
    -35,  -12, -16, -22, -12, 2,   11,  0,    // rectangle g1-8
    -27,  -19, -10, -18, -5,  0,   -5,  -10,  // rectangle h1-8
    -2,   -11, -6,  -9,  -3,  -10, -19, -4,   // triangle a1-8
    -11,  8,   4,   -2,  8,   -1,  -5,  -3,   // triangle b1-8
    1,    -3,  -24, -14, 0,   -1,  -2,  0,    // triangle c1-8
    -8,   8,   2,   -8,  3,   3,   -5,  6,    // triangle d1-8
    5,    9,   19,  7,   6,   -1,  -3,  10,   // triangle e1-8
    9,    12,  17,  17,  6,   1,   -5,  15,   // triangle f1-8
    -7,   -5,  5,   5,   9,   16,  -1,  13,   // triangle g1-8
    -12,  -7,  -8,  -5,  0,   -7,  -8,  -3,   // triangle h1-8
    -148,                                     // straggler
    -6,                                       // at home
    -7,                                       // home-rule blockers
    73,                                       // forward jumps
    91,                                       // tempo
    -1,                                       // race tempo
    -29,                                      // late at home
    -2,                                       // stalling
    -162,                                     // transport
};

}  // namespace pinarki
