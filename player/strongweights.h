// The strong evaluation's weights (strongeval.h), fitted to the results of the
// tool's own games by logistic regression. Written by scripts/tune, which runs
// `pinarki-tune --seed 1 --rounds 4 --games 500 --depth 2 --ridge 30000`; do not edit by hand.
// Held-out log-loss: 0.6931 flat, 0.4476 at the start weights, 0.3964 fitted.
#pragma once

#include "strongeval.h"

namespace pinarki {

inline constexpr TStrongWeights FittedWeights = {
    -336, -342, -296, -299, -272, -227, -197, -174,  // rectangle a1-8
    -320, -310, -268, -275, -261, -212, -176, -145,  // rectangle b1-8
    -304, -301, -247, -250, -229, -175, -148, -121,  // rectangle c1-8
    -271, -252, -227, -193, -175, -139, -110, -95,   // rectangle d1-8
    -257, -246, -205, -155, -129, -115, -92,  -75,   // rectangle e1-8
    -226, -205, -171, -132, -96,  -91,  -43,  -33,   // rectangle f1-8
    -205, -188, -147, -122, -91,  -63,  -18,  0,     // rectangle g1-8
    -177, -155, -117, -101, -68,  -54,  -6,   31,    // rectangle h1-8
    -330, -316, -305, -278, -257, -227, -194, -181,  // triangle a1-8
    -320, -311, -291, -264, -255, -209, -180, -153,  // triangle b1-8
    -300, -298, -262, -267, -217, -173, -146, -132,  // triangle c1-8
    -276, -262, -265, -217, -174, -150, -107, -114,  // triangle d1-8
    -258, -247, -203, -171, -146, -116, -85,  -62,   // triangle e1-8
    -233, -196, -167, -143, -114, -83,  -39,  -15,   // triangle f1-8
    -207, -183, -153, -120, -102, -65,  9,    14,    // triangle g1-8
    -172, -149, -126, -97,  -76,  -27,  15,   50,    // triangle h1-8
    -142,                                            // straggler
    -47,                                             // moves
    32,                                              // moves straggler
    -107,                                            // at home
    38,                                              // home-rule blockers
    -30,                                             // forward jumps
    53,                                              // tempo
    3,                                               // race tempo
    -53,                                             // race moves
    -131,                                            // late at home
    -1,                                              // stalling
};

}  // namespace pinarki
