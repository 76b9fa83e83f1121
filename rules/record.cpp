#include "record.h"

namespace pinarki {

std::string FormatHistoryLine(std::int32_t, std::optional<TMove>, std::optional<TMove>) { return {}; }
std::string FormatRecord(const TGameRecord&) { return {}; }
bool ParseRecord(std::string_view, TGameRecord&, TRecordError& error) {
    error = {0, "not implemented yet"};
    return false;
}
TPosition ReplayRecord(const TGameRecord& game) { return game.Start; }

}  // namespace pinarki
