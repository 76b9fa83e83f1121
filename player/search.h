// What the computer player needs from its caller and what it hands back.
#pragma once

#include <atomic>
#include <climits>
#include <cstdint>
#include <functional>
#include <span>

#include "position.h"
#include "stop.h"
#include "types.h"

namespace pinarki {

class TPosition;
class TRandom;

// The progress report: called once per finished root move with (done, total).
using TProgressProc = std::function<void(std::int32_t done, std::int32_t total)>;

// The message pump: the search calls it after every move it tries, at every node of depth 1 or
// more, and tests StopRequested right after. The normal mode makes a few million such calls a
// second, the exhaustive mode some sixty million (about one per node in either), so the call is
// an inline countdown; the caller's function runs on every `period`-th call (every call with the
// default period of 1) and may do its real work only now and then.
class TPump {
  public:
    using Fn = void (*)(void* context);

    TPump() = default;
    TPump(Fn fn, void* context, std::uint32_t period = 1)
        : fn_(fn), context_(context), period_(period ? period : 1), left_(period_) {}

    bool Installed() const { return fn_ != nullptr; }
    // `n` calls at once, testing `stop` after every call that ran the function, as that many
    // single calls each followed by the test would. Returns whether the stop was seen.
    template <class Stop>
    bool Many(std::uint32_t n, const Stop& stop) {
        if (fn_ == nullptr) return stop();
        while (n >= left_) {
            n -= left_;
            left_ = period_;
            fn_(context_);
            if (stop()) return true;
        }
        left_ -= n;
        return stop();
    }
    // The caller's function at once (a thread waiting for others calls it every millisecond or
    // so); the countdown starts again.
    void Now() {
        if (fn_ == nullptr) return;
        left_ = period_;
        fn_(context_);
    }
    void operator()() {
        if (fn_ != nullptr && --left_ == 0) {
            left_ = period_;
            fn_(context_);
        }
    }

  private:
    Fn fn_ = nullptr;
    void* context_ = nullptr;
    std::uint32_t period_ = 1;
    std::uint32_t left_ = 1;
};

// Contact and Race are the two searches of the normal and exhaustive modes. Strong is the strong
// player's search; Solved, the strong player's race solver, when it found the least number of
// moves exactly (TSearchResult::Left then holds it).
enum class TSearchKind : std::uint8_t { Contact, Race, Strong, Solved };

// The kind as the console's lines and the page name it.
constexpr const char* SearchKindName(TSearchKind kind) {
    switch (kind) {
        case TSearchKind::Contact:
            return "contact";
        case TSearchKind::Race:
            return "race";
        case TSearchKind::Strong:
            return "strong";
        case TSearchKind::Solved:
            return "solved";
    }
    return "contact";
}

struct TSearchOptions {
    TRandom* Noise = nullptr;  // the evaluations' random term; none: R = 0
    TProgressProc Progress;    // the root's report; may be empty
    TPump Pump;                // may be left uninstalled
    bool Exhaustive = false;   // the plain search, every node of the tree (the reference mode)
    // How many threads the normal mode's searches use (the caller's thread is one of them); the
    // exhaustive mode always runs on the caller's thread alone. The progress report and the pump
    // run on the caller's thread only.
    std::int32_t Threads = 1;
    // One depth further than the last search, on the same position (the thinking-time driver's
    // deepening). The normal mode's contact search then runs only its last iteration, on the
    // table as the last search left it, trying `Continued->First` (that search's choice) first:
    // what its own iteration at this depth would do after the earlier ones. The normal mode's race
    // search keeps what the last search learnt when that was of the same race. The exhaustive
    // searches ignore it.
    struct TContinued {
        TMove First = NullMove;
        std::uint64_t Nodes = 0;  // the earlier searches' nodes: whether the tree is worth threads
    };
    const TContinued* Continued = nullptr;
    // The game's positions before this one, oldest first, when the caller has them: the strong
    // search weighs by them how long its side has waited at home (holdup.h). The others ignore
    // them.
    std::span<const TPosition> Earlier;
};

struct TSearchResult {
    TMove Move = NullMove;   // NullMove when stopped or when the root chose nothing
    std::int32_t Score = 0;  // the root's score, from the side to move's point of view
    TSearchKind Kind = TSearchKind::Contact;
    std::int32_t Depth = 0;   // the depth actually used (after the race search's floor)
    std::uint64_t Nodes = 0;  // the positions visited: in the exhaustive mode every call of
                              // either search routine, leaves included
    bool Stopped = false;
    std::int32_t Left = -1;  // Solved: the side to move's own moves still needed to fill its target
    // When stopped, the strong search's best move so far at the depth it was searching, if
    // that depth had proven one (searched it whole and found it beat the window's low end)
    // before the stop, and its score; NullMove otherwise, and always from the normal search.
    TMove Partial = NullMove;
    std::int32_t PartialScore = 0;
};

// Every search node starts from the lowest 32-bit score; a node without moves returns it.
inline constexpr std::int32_t LowestScore = INT32_MIN;

// What the normal mode's contact and race searches hand back to FindBestMove.
struct TPrunedOutcome {
    TMove Move = NullMove;  // NullMove when the root chose nothing or the search was stopped
    std::int32_t Score = LowestScore;
    std::uint64_t Nodes = 0;  // the positions visited
};
// The deepest search the engine runs: each level keeps a move list on the stack (about 3.4 KB),
// and a position in which every node has a single move could otherwise recurse until the stack
// is gone. Any position with two moves a node is beyond reach long before this depth.
inline constexpr std::int32_t MaxSearchDepth = 512;

// A race won at the node scores the remaining depth plus this.
inline constexpr std::int32_t RaceWinScore = 100000;

// Two's-complement negation in which LowestScore negates to itself, without signed overflow.
constexpr std::int32_t NegateScore(std::int32_t v) {
    return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(v));
}

// The computer player's choice for the side to move of `pos`: the search the position calls for
// (contact or race) at `depth`, in the normal or the exhaustive mode. Clears the stop request
// first; a stop seen during the search gives NullMove.
TSearchResult Search(const TPosition& pos, std::int32_t depth, const TSearchOptions& options);
TMove FindBestMove(const TPosition& pos, std::int32_t depth, const TProgressProc& progress = {},
                   TPump pump = {}, TRandom* noise = nullptr);
// Asks a running search (on any thread) to stop.
void StopThinking();

}  // namespace pinarki
