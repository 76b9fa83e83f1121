/*
 * Keeps one answer and one problem text for the whole module, so that a pointer handed to the page
 * outlives the call that made it.
 */
#include "answers.h"

#include "notation.h"
#include "problems.h"

namespace pinarki::web {

namespace {

std::string answer;
std::string problem;

}  // namespace

const char* Answer(std::string text) {
    answer = std::move(text);
    return answer.c_str();
}

std::string& Problem() {
    return problem;
}

std::optional<TPosition> ReadPosition(const char* text, bool homeRule) {
    TParsedPosition parsed = ParsePosition(text);
    if (!parsed.Position) {
        // Written only on failure: a later success leaves the old reason standing.
        problem = PositionProblemText(parsed.Kind, parsed.Rank);
        return std::nullopt;
    }
    parsed.Position->SetHomeRule(homeRule);
    return parsed.Position;
}

}  // namespace pinarki::web
