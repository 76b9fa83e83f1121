/*
 * Validates a percentage against the offered choices and scales integer lengths by it.
 */
#include "windowscale.h"

#include <algorithm>
#include <cmath>

namespace pinarki {

TWindowScale::TWindowScale(int percent) : percent_(Offered(percent) ? percent : Designed) {}

bool TWindowScale::Offered(int percent) {
    return std::find(Choices.begin(), Choices.end(), percent) != Choices.end();
}

int TWindowScale::Of(int designed) const {
    // Halves round away from zero: 5 at 150% is 7.5, giving 8.
    return int(std::lround(designed * Factor()));
}

}  // namespace pinarki
