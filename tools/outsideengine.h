// Another build of this console as a side of a match: `play --white-engine FILE` runs FILE as
// `FILE search - ...` for one game, with the side's settings on its command line, writes it each
// position to move in as a line and reads its answer line back (the console's own batch mode).
// So the strong player of today can meet a saved earlier build of itself move by move.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "position.h"
#include "search.h"

namespace pinarki {

class TOutsideEngine {
  public:
    // Starts `program` with `args` (without the program's name). Started() says whether it runs.
    TOutsideEngine(const std::string& program, const std::vector<std::string>& args);
    ~TOutsideEngine();
    TOutsideEngine(const TOutsideEngine&) = delete;
    TOutsideEngine& operator=(const TOutsideEngine&) = delete;

    bool Started() const { return pid_ > 0; }
    // Its answer to `pos`: the move, score, kind, depth and nodes of its line; NullMove when it
    // gave no line of the search's form (it failed, ended or refused the position).
    TSearchResult Ask(const TPosition& pos);

  private:
    int pid_ = -1;
    int to_ = -1;          // its standard input
    int from_ = -1;        // its standard output
    std::string pending_;  // what it wrote past the last line read
};

// The command line of an outside engine's batch of searches for one game: `search -`, the side's
// fixed depth or thinking time, its player and threads, the house rule of the position, and the
// seed of its noise.
std::vector<std::string> OutsideSearchArgs(bool strong, std::int32_t depth, std::int64_t budgetMs,
                                           std::int32_t threads, bool homeRule, std::uint64_t seed);

// The fields of a search line ("bestmove c1-e1 score 12 search strong depth 9 nodes 800 ms 7"):
// NullMove when the line is not of that form.
TSearchResult ReadSearchLine(const std::string& line);

}  // namespace pinarki
