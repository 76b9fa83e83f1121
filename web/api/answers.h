// What the engine's interface functions share: the buffer a string answer lives in, the reason
// the last refused call was refused, and the reading of a position string.
#pragma once

#include <optional>
#include <string>

#include "position.h"

namespace pinarki::web {

// Keeps `text` until the next answer and hands the page its address.
const char* Answer(std::string text);
// Why the last refused call was refused, in Russian.
std::string& Problem();
// A position string with the given home rule, or nothing (the reason in Problem()).
std::optional<TPosition> ReadPosition(const char* text, bool homeRule);

}  // namespace pinarki::web
