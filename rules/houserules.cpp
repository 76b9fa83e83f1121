/*
 * Writes the house rules that are on as names, and reads such names back one at a time.
 */
#include "houserules.h"

namespace pinarki {

std::string FormatHouseRules(const THouseRules& rules) {
    std::string names;
    if (rules.HomeRule) names += HomeRuleName;
    if (rules.DrawByRepetition) {
        if (!names.empty()) names += ' ';
        names += DrawByRepetitionName;
    }
    return names;
}

bool AddHouseRule(std::string_view name, THouseRules& rules) {
    // The assignment yields true, so a match sets the flag and reports success.
    if (name == HomeRuleName) return rules.HomeRule = true;
    if (name == DrawByRepetitionName) return rules.DrawByRepetition = true;
    return false;
}

}  // namespace pinarki
