// Thinking for a time.
//
// The normal search's cost at one depth varies by orders of magnitude between positions, so no
// depth chosen before the search (as the automatic depth rule does from the last move's time)
// can keep a move within a budget. The driver instead searches depth 1, 2, 3, ... of this very
// position and keeps the result of the deepest depth that finished:
//
//  - A new depth starts only when it is expected to finish in the time left: its time is judged
//    as the last depth's time times the steeper of the last two growths between depths (the
//    pruned contact search grows unevenly between odd and even depths, so one growth alone
//    would underrate every other depth). Times below a tenth of a millisecond count as a tenth:
//    below that the clock's readings say nothing about growth. Nor does a depth that the system
//    held up (the thread waited for a core on a busy machine, or a fresh process faulted in the
//    tables' pages): one such depth of a few milliseconds can look like a growth of hundreds and
//    end the move at depth 2 with almost all of its time unused. So the prediction is heeded
//    only once the finished depths have used a sixteenth of the budget; before that the next
//    depth starts, and if it really cannot finish it is abandoned at the budget like any other.
//  - A depth still running when the budget runs out is abandoned: the driver's own pump, which
//    runs inside the search after every few thousand tried moves, reads the clock and raises the
//    stop request, and the search unwinds within microseconds. The result of an abandoned depth
//    is thrown away; nothing of it is played (but see the strong player's way below).
//  - The first depth always finishes: it takes milliseconds, and without it there is no move.
//  - The strong player thinks to the end of its budget instead (WholeBudget): no prediction
//    holds a depth back, and the depth the budget cuts gives the move it had already proven
//    better than the last depth's choice, if it had. Its root searches the last choice first
//    and a later move replaces it only once searched whole and found better, so such a move is
//    the deeper depth's answer among the moves it reached. With a growth of two to four a depth
//    the prediction left a third to a half of the budget unused.
//  - Deepening ends early when no deeper depth can change the choice: one legal move, or a race
//    whose score is a win (100000 + remaining depth): the race search takes the root moves in
//    list order for the quickest win, and a deeper search finds the same quickest win first;
//    nor when the strong player's race solver has found the least number of moves exactly.
//  - The race search raises a depth below its floor to the floor (result.Depth); the driver
//    then goes on from the depth that actually ran, instead of repeating it.
//  - Each depth after the first goes on from the last (TSearchOptions::Continued): the contact
//    search then runs only its deepest iteration, on the table the last depth left, instead of
//    all of its iterations again. With a growth of 3-4 a depth, repeating them cost a third to a
//    half more time on every depth.
//
// A stop raised by somebody else (StopThinking: the window's "X", the window closing) is told
// apart from the driver's own: the answer is then NullMove, as from the search itself. MoveNow
// ends the running depth as the budget would.
#include "thinking.h"

#include <algorithm>
#include <vector>

#include "engine.h"
#include "movegen.h"
#include "position.h"
#include "stop.h"

namespace pinarki {

namespace {

using TClock = std::chrono::steady_clock;
using TDuration = TClock::duration;

// How often (in the search's pump calls) the driver reads the clock: the normal search makes a
// few million pump calls a second (TPump), so this is every hundred microseconds of search or so
// (a few milliseconds at most), which keeps the overrun far below the quarter second allowed and
// the clock's cost well under one per cent.
constexpr std::uint32_t ClockPeriod = 256;

// Times below this say nothing about how the search grows.
constexpr TDuration ShortestTime = std::chrono::microseconds(100);

class TDriver {
  public:
    TDriver(TEngine& engine, const TThinkingOptions& options, TClock::time_point start)
        : engine_(engine),
          options_(options),
          inner_(options.Pump),
          start_(start),
          deadline_(start + options.Budget) {
        budgetMs_ = std::max<std::int64_t>(
            1, std::chrono::duration_cast<std::chrono::milliseconds>(options.Budget).count());
    }

    TClock::time_point Now() const { return options_.Clock ? options_.Clock() : TClock::now(); }
    TPump Pump() { return TPump(&TDriver::Tick, this, ClockPeriod); }

    // From the first depth's end on, the budget and MoveNow may end a depth.
    void AllowCut() { cutAllowed_ = true; }
    // Whether the last stop was the driver's own, and why.
    bool Cut() const { return cut_; }
    bool CutByMoveNow() const { return cutByMoveNow_; }

    void Report(TClock::time_point now) {
        if (!options_.Progress) return;
        const std::int64_t ms = std::clamp<std::int64_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(now - start_).count(), 0,
            budgetMs_);
        // Another hundredth of the budget, or the whole of it.
        if (ms * 100 / budgetMs_ <= reportedShare_ && ms != budgetMs_) return;
        if (ms == reportedMs_) return;
        reportedShare_ = ms * 100 / budgetMs_;
        reportedMs_ = ms;
        options_.Progress(std::int32_t(std::min<std::int64_t>(ms, INT32_MAX)),
                          std::int32_t(std::min<std::int64_t>(budgetMs_, INT32_MAX)));
    }

  private:
    static void Tick(void* self) {
        TDriver& driver = *static_cast<TDriver*>(self);
        // The caller's pump runs exactly as often as it would inside the search alone.
        TEngine& engine = driver.engine_;
        const auto stopped = [&engine] { return engine.StopRequested(); };
        driver.inner_.Many(ClockPeriod, stopped);
        if (stopped()) return;  // somebody else's stop: the search sees it next
        const TClock::time_point now = driver.Now();
        driver.Report(now);
        if (!driver.cutAllowed_) return;
        const bool hurry = engine.MoveNowRequest().load(std::memory_order_relaxed);
        if (hurry || now >= driver.deadline_) {
            driver.cut_ = true;
            driver.cutByMoveNow_ = hurry;
            engine.StopThinking();
        }
    }

    TEngine& engine_;
    const TThinkingOptions& options_;
    TPump inner_;
    TClock::time_point start_, deadline_;
    std::int64_t budgetMs_ = 1;
    std::int64_t reportedShare_ = 0, reportedMs_ = -1;
    bool cutAllowed_ = false;
    bool cut_ = false;
    bool cutByMoveNow_ = false;
};

// The time the next depth is expected to take, from the times of the finished ones.
TDuration Expected(const std::vector<TDuration>& times) {
    const auto at = [&](std::size_t back) {
        return std::max(times[times.size() - 1 - back], ShortestTime);
    };
    double growth = 1;
    for (std::size_t back = 0; back < 2 && back + 1 < times.size(); ++back)
        growth = std::max(growth, double(at(back).count()) / double(at(back + 1).count()));
    // A single finished depth says nothing of growth: the steepest one the searches show.
    if (times.size() < 2) growth = 30;
    const double expected = double(at(0).count()) * growth;
    return expected >= double(TDuration::max().count()) ? TDuration::max()
                                                        : TDuration(TDuration::rep(expected));
}

}  // namespace

TThinkingResult TEngine::Think(const TPosition& pos, const TThinkingOptions& options) {
    moveNow_.store(false, std::memory_order_relaxed);
    // The normal search's tables; a search of another's (the strong player's) readies its own.
    if (!options.SearchDepth) Prepare();
    const TClock::time_point start = options.Clock ? options.Clock() : TClock::now();
    TDriver driver(*this, options, start);
    TThinkingResult result;
    const auto finish = [&](TThinkingEnd end) {
        result.End = end;
        result.Elapsed = driver.Now() - start;
        return result;
    };

    TSearchOptions search;
    search.Noise = options.Noise;
    search.Pump = driver.Pump();
    search.Threads = options.Threads;
    search.Earlier = options.Earlier;
    const TDepthSearch& searchDepth = options.SearchDepth;

    // Without a move, or with the game already won, there is nothing to deepen: the answer is
    // the first depth's, as the search gives it, move and all, so that a time and a depth of 1
    // answer alike (the defined search still picks a move on a won board).
    const TMoveList moves = pos.GenerateMoves();
    if (moves.size() == 0 || pos.Winner() != NoWinner) {
        result.Best = searchDepth ? searchDepth(pos, 1, search) : Search(pos, 1, search);
        result.DepthsFinished = result.Best.Stopped ? 0 : 1;
        return finish(result.Best.Stopped ? TThinkingEnd::Stopped : TThinkingEnd::NoMove);
    }
    std::vector<TDuration> times;
    TSearchOptions::TContinued continued;
    std::uint64_t nodes = 0;
    std::int32_t depth = 1;
    TThinkingEnd end = TThinkingEnd::DepthLimit;
    for (; depth <= std::max(options.MaxDepth, 1); ++depth) {
        const TClock::time_point began = driver.Now();
        const TSearchResult found =
            searchDepth ? searchDepth(pos, depth, search) : Search(pos, depth, search);
        const TClock::time_point ended = driver.Now();
        nodes += found.Nodes;
        if (found.Stopped) {
            if (!driver.Cut()) {
                // Somebody else's stop: nothing is played.
                result.Best = TSearchResult{};
                result.Best.Stopped = true;
                result.Best.Nodes = nodes;
                return finish(TThinkingEnd::Stopped);
            }
            end = driver.CutByMoveNow() ? TThinkingEnd::MoveNow : TThinkingEnd::Budget;
            if (options.WholeBudget && !found.Partial.IsNull()) {
                result.Best.Move = found.Partial;
                result.Best.Score = found.PartialScore;
            }
            break;
        }
        // A depth that chose nothing (every move leaves the mover without a move further on)
        // is passed over; the earlier depth's move stands.
        if (!found.Move.IsNull()) result.Best = found;
        times.push_back(ended - began);
        continued.First = found.Move;
        continued.Nodes = nodes;
        search.Continued = &continued;
        driver.AllowCut();
        depth = std::max(depth, found.Depth);  // the race search's floor ran the deeper depth

        if (moves.size() == 1) {
            end = TThinkingEnd::SingleMove;
            break;
        }
        if ((found.Kind == TSearchKind::Race && !found.Move.IsNull() &&
             found.Score >= RaceWinScore) ||
            (found.Kind == TSearchKind::Solved && !found.Move.IsNull())) {
            end = TThinkingEnd::ProvenWin;
            break;
        }
        if (moveNow_.load(std::memory_order_relaxed)) {
            end = TThinkingEnd::MoveNow;
            break;
        }
        const TClock::time_point now = driver.Now();
        const TClock::time_point deadline = start + options.Budget;
        if (now >= deadline) {
            end = TThinkingEnd::Budget;
            break;
        }
        if (!options.WholeBudget && now - start >= options.Budget / 16 &&
            Expected(times) > deadline - now) {
            end = TThinkingEnd::Prediction;
            break;
        }
    }
    // The driver's own stop is spent; the caller sees no pending request.
    if (end == TThinkingEnd::Budget || end == TThinkingEnd::MoveNow)
        Stop().store(false, std::memory_order_relaxed);
    result.DepthsFinished = std::int32_t(times.size());
    // No finished depth chose a move, though moves exist: the first legal move, so that a move
    // is always played.
    if (result.Best.Move.IsNull()) result.Best.Move = moves[0];
    result.Best.Nodes = nodes;
    result.Best.Stopped = false;
    driver.Report(start + options.Budget);
    return finish(end);
}

}  // namespace pinarki
