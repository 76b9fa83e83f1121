#include "racesolver.h"

#include "position.h"

namespace pinarki {

bool ArmiesSeparated(const TPosition&) {
    return false;
}

TRaceSolution SolveRace(const TPosition&, std::uint8_t, const TRaceSolveBudget&) {
    return {};
}

}  // namespace pinarki
