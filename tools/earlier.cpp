/*
 * Turns a text of position strings into a list of positions: the whole text is read first and its
 * size checked, then it is cut into rows parsed one by one, and the first bad row ends the work.
 */
#include "earlier.h"

#include <cstddef>
#include <string_view>

#include "notation.h"
#include "record.h"
#include "replay.h"

namespace pinarki {

bool ReadEarlierPositions(const std::string& file, std::istream& in, bool homeRule,
                          std::vector<TPosition>& positions, std::string& error) {
    const std::string shown = ShownFileName(file);
    std::string text, readError;
    if (!ReadRecordText(file, in, text, readError)) {
        error = shown + ":0: " + readError;
        return false;
    }
    if (text.size() > MaxRecordBytes) {
        error = shown + ":0: more than " + std::to_string(MaxRecordBytes) +
                " bytes: too large for a game's earlier positions";
        return false;
    }
    // A read or size error leaves the caller's list untouched; a bad row leaves the rows before it
    // in.
    positions.clear();
    std::size_t start = 0;
    for (int line = 1; start < text.size(); ++line) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view row(text.data() + start, end - start);
        // For a last row without a newline this gives size + 1, which also ends the loop.
        start = end + 1;
        const std::size_t first = row.find_first_not_of(" \t\r");
        if (first == std::string_view::npos || row[first] == '#') continue;
        const TParsedPosition parsed = ParsePosition(row);
        if (!parsed.Position) {
            error = shown + ":" + std::to_string(line) + ": " + parsed.Error;
            return false;
        }
        TPosition pos = *parsed.Position;
        pos.SetHomeRule(homeRule);
        positions.push_back(pos);
    }
    return true;
}

}  // namespace pinarki
