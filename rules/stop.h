// The stop request: one for the whole program, not one per position. The computer player's
// StopThinking() sets it; a new search and the creation of a new TPosition clear it.
#pragma once

#include <atomic>

namespace pinarki {

extern std::atomic<bool> StopRequested;

}  // namespace pinarki
