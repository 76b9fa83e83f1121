/*
 * Parses one position, or each input line in turn, and hands every one that parses to Answer with
 * the same request, so a bad line never stops the batch.
 */
#include "batch.h"

#include <algorithm>
#include <istream>
#include <string>

#include "commands.h"
#include "notation.h"
#include "output.h"

namespace pinarki {

int RunPositionCommand(const TRequest& request, std::istream& in, std::ostream& out,
                       std::ostream& err) {
    if (!request.Batch) {
        const TParsedPosition parsed = ParsePosition(request.Position);
        if (!parsed.Position) {
            err << "error: " << parsed.Error << '\n';
            return 2;
        }
        WriteLine(out, Answer(request, *parsed.Position));
        return 0;
    }

    bool anyBad = false;
    std::string line;
    while (std::getline(in, line)) {
        // getline strips only '\n', so an empty line from a CRLF file arrives as "\r" and must
        // still count as blank; all_of is also true for a zero-length line.
        const bool blank = std::all_of(line.begin(), line.end(), [](char c) {
            return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
        });
        if (blank) {
            // Blank lines get an output line too, keeping output line N paired with input line N.
            anyBad = true;
            WriteLine(out, "error: empty line");
        } else if (const TParsedPosition parsed = ParsePosition(line); !parsed.Position) {
            anyBad = true;
            WriteLine(out, "error: " + parsed.Error);
        } else {
            WriteLine(out, Answer(request, *parsed.Position));
        }
        // Nobody reads the answers any more: searching the remaining lines would be wasted.
        if (!out) break;
    }
    return anyBad ? 1 : 0;
}

}  // namespace pinarki
