// The strong evaluation's weights (strongeval.h), fitted by pinarki-tune: written by scripts/tune.
#pragma once

#include "strongeval.h"

namespace pinarki {

inline constexpr TStrongWeights FittedWeights = {0,    -20,  -40,  -60,  -80,  -100, -120, -140,
                                                 -160, -180, -200, -220, -240, -260, -280, 0,
                                                 -100, 0,    0,    0,    0,    50,   0,    0};

}  // namespace pinarki
