// The strong player's search: iterative deepening of a principal-variation alpha-beta search
// (internal/strongsearcher.cpp) on its own table, with aspiration windows, on several threads,
// and the race solver at the root once the armies have separated.
//
// Threads: every thread searches the same root on the shared table (the helpers some a depth
// deeper than the caller's thread), so that each finds the others' results in the table; only
// the caller's thread's answer counts, and when it has one the helpers stop. The pump and the
// progress report run on the caller's thread alone.
//
// Noise: each root move gets a small bonus derived from one number drawn by the first depth of
// a think, so that the later depths keep it, and the choice varies only between moves within the
// bonus of each other. With the noise off and one thread the search is deterministic: a new
// search starts on a new generation of the table and forgets its killers and its history.
#include <algorithm>

#include "engine.h"
#include "holdup.h"
#include "position.h"
#include "racesolver.h"
#include "random.h"
#include "strongeval.h"
#include "strongkeys.h"
#include "strongstate.h"
#include "threadpool.h"

namespace pinarki {

namespace {

// The largest noise bonus of a root move: a fifth of a tempo or so.
constexpr std::int32_t NoiseMargin = 24;
// The first aspiration window's half width, and the width beyond which the window is open.
constexpr std::int32_t AspirationDelta = 25;
constexpr std::int32_t AspirationLimit = 2000;
// The share of the race solver's budget for the other side's race.
constexpr std::uint64_t OtherRaceShare = 4;

std::int32_t Bonus(const TStrongState& state, TMove m) {
    return state.NoiseOn ? std::int32_t(strong::Mix(state.NoiseBase ^ m.Pack()) %
                                        std::uint64_t(NoiseMargin + 1))
                         : 0;
}

// A bound on the moves `side` still needs to win whatever it does: a move brings at most one
// more of its pieces into its target. (Under the home rule the other side's pieces in the target
// count as well, and the side's own moves could fill it: no bound is taken there.)
std::int32_t LeastMoves(const TPosition& pos, std::uint8_t side) {
    if (pos.HomeRuleInForce()) return 0;
    return PopCount(pos.Target(side) & ~pos.Pieces(side));
}

std::int32_t Gain(TMove m, std::uint8_t side) {
    const std::int32_t d = (m.To.File + m.To.Rank) - (m.From.File + m.From.Rank);
    return side == CellWhite ? d : -d;
}

// One depth at the root, within aspiration windows around the last depth's score.
std::int32_t Iterate(TStrongSearcher& searcher, const TPosition& pos,
                     std::vector<TStrongRootMove>& moves, std::int32_t depth,
                     const std::int32_t* last, TStrongRootReport* report) {
    std::int32_t delta = AspirationDelta;
    std::int32_t alpha = -StrongInfinity, beta = StrongInfinity;
    if (last != nullptr && depth >= 4 && !IsWinScore(*last)) {
        alpha = *last - delta;
        beta = *last + delta;
    }
    for (;;) {
        const std::int32_t score =
            searcher.Root(pos, moves.data(), int(moves.size()), depth, alpha, beta, report);
        if (searcher.Stopped()) return 0;
        if (score <= alpha && alpha > -StrongInfinity) {
            beta = (alpha + beta) / 2;
            alpha = score - delta;
        } else if (score >= beta && beta < StrongInfinity) {
            beta = score + delta;
        } else {
            return score;
        }
        delta *= 2;
        if (delta > AspirationLimit || IsWinScore(score)) alpha = -StrongInfinity;
        if (delta > AspirationLimit || IsWinScore(score)) beta = StrongInfinity;
        alpha = std::max(alpha, -StrongInfinity);
        beta = std::min(beta, StrongInfinity);
    }
}

// What the helper threads share.
struct THelpers {
    TStrongState* State;
    const TPosition* Pos;
    const std::vector<TStrongRootMove>* Moves;
    std::int32_t FirstDepth, LastDepth;

    static void Run(void* context, std::int32_t thread) {
        const THelpers& h = *static_cast<const THelpers*>(context);
        TStrongSearcher& searcher = h.State->Searcher(thread);
        searcher.NewSearch();
        std::vector<TStrongRootMove> moves = *h.Moves;
        // Every other helper a depth ahead of the caller's thread, so that the table holds
        // deeper results by the time it gets there.
        std::int32_t last = 0;
        bool haveLast = false;
        for (std::int32_t d = h.FirstDepth + (thread & 1); d <= h.LastDepth; ++d) {
            last = Iterate(searcher, *h.Pos, moves, d, haveLast ? &last : nullptr, nullptr);
            if (searcher.Stopped()) break;
            haveLast = true;
        }
    }
};

}  // namespace

// Made on first need, its table within the engine's budget (StrongTableBytes). Its table's pages
// are touched at once: the first touches of 32 MB of fresh pages take tens of milliseconds on a
// busy machine, which in the middle of the first depths of a think would look to the driver like
// a search that cannot deepen in time.
TStrongState& TEngine::StrongState() {
    if (strong_ == nullptr) {
        auto made = std::make_unique<TStrongState>(*stop_, StrongTableBytes());
        made->Table.Touch();
        made->Searcher(0);
        strong_ = std::move(made);
    }
    return *strong_;
}

TSearchResult TEngine::StrongSearch(const TPosition& pos, std::int32_t depth,
                                    const TSearchOptions& options) {
    stop_->store(false, std::memory_order_relaxed);
    TStrongState& state = StrongState();
    depth = std::clamp(depth, 1, StrongMaxPly / 2);
    TSearchResult result;
    result.Kind = TSearchKind::Strong;
    result.Depth = depth;
    const auto stopped = [&] {
        result.Move = NullMove;
        result.Stopped = true;
        return result;
    };

    const TMoveList list = pos.GenerateMoves();
    if (list.empty() || pos.Winner() != NoWinner) return result;
    const std::uint8_t us = pos.GetTurn(), them = std::uint8_t(us ^ 1);
    TPump pump = options.Pump;

    // The race: both sides' least numbers of moves, when the solver finds them.
    if (options.Continued == nullptr && ArmiesSeparated(pos)) {
        TRaceSolveBudget budget;
        budget.Pump = &pump;
        budget.Stop = stop_;
        const TRaceSolution own = SolveRace(pos, us, budget);
        result.Nodes += own.Nodes;
        if (StopRequested()) return stopped();
        if (own.Exact && !own.First.IsNull() && list.contains(own.First)) {
            budget.MaxNodes /= OtherRaceShare;
            const TRaceSolution other = SolveRace(pos, them, budget);
            result.Nodes += other.Nodes;
            if (StopRequested()) return stopped();
            result.Kind = TSearchKind::Solved;
            result.Move = own.First;
            result.Left = own.Moves;
            // The side to move moves first: its last move is its (2 Moves - 1)-th ply.
            // Won when the other side cannot finish first: by its exact count, or by the bound
            // on it when the solver gave up on its race.
            const std::int32_t otherLeast = !other.Exact      ? LeastMoves(pos, them)
                                            : other.Moves < 0 ? INT32_MAX
                                                              : other.Moves;
            if (own.Moves <= otherLeast)
                result.Score = StrongWinScore - (2 * own.Moves - 1);
            else if (other.Exact)
                result.Score = -(StrongWinScore - 2 * other.Moves);
            else
                result.Score = std::clamp(StrongEvaluate(pos), -RaceWinScore + 1, RaceWinScore - 1);
            return result;
        }
    }

    // The root's moves, less those that would hold the game up at home (holdup.h): going on from
    // the last depth, in the order it left them, its choice first; otherwise those that bring a
    // piece furthest first.
    const std::uint64_t key = strong::KeyOf(pos);
    if (options.Continued == nullptr) {
        state.NoiseOn = options.Noise != nullptr && options.Noise->Enabled();
        state.NoiseBase = 0;
        if (state.NoiseOn)
            for (int i = 0; i < 19; ++i)
                state.NoiseBase = state.NoiseBase * 10 + std::uint64_t(options.Noise->Draw());
    }
    std::vector<TStrongRootMove>& moves = state.RootMoves;
    const TMoveList rootList = RootMovesWithoutHoldUp(pos, list, options.Earlier);
    const bool keepOrder = options.Continued != nullptr && state.RootKey == key &&
                           int(moves.size()) == rootList.size();
    if (!keepOrder) {
        moves.clear();
        for (TMove m : rootList) moves.push_back({m, 0, -StrongInfinity});
        std::stable_sort(moves.begin(), moves.end(), [us](const auto& a, const auto& b) {
            return Gain(a.Move, us) > Gain(b.Move, us);
        });
    }
    state.RootKey = key;
    for (TStrongRootMove& m : moves) m.Bonus = Bonus(state, m.Move);
    if (options.Continued != nullptr) {
        const auto first = std::find_if(moves.begin(), moves.end(), [&](const auto& m) {
            return m.Move == options.Continued->First;
        });
        if (first != moves.end()) std::rotate(moves.begin(), first, first + 1);
    }

    const bool fresh = options.Continued == nullptr;
    state.Table.NewSearch(!fresh);
    TStrongSearcher& searcher = state.Searcher(0);
    if (fresh) searcher.NewSearch();
    const std::uint64_t nodesBefore = searcher.Nodes();
    searcher.SetPump(&pump);

    // The last depth's score: the table's, when going on from it.
    std::int32_t last = 0;
    bool haveLast = false;
    TStrongHit hit;
    if (!fresh && state.Table.Probe(key, hit) && hit.Bound == TStrongBound::Exact) {
        last = hit.Score;
        haveLast = true;
    }

    const std::int32_t firstDepth = fresh ? 1 : depth;
    const std::int32_t helpers = std::max(options.Threads, 1) - 1;
    THelpers shared{&state, &pos, &moves, firstDepth, StrongMaxPly / 2};
    std::vector<TStrongRootMove> helperMoves;
    if (helpers > 0) {
        helperMoves = moves;
        shared.Moves = &helperMoves;
        for (std::int32_t t = 1; t <= helpers; ++t) state.Searcher(t);
        state.HelpersDone.store(false, std::memory_order_relaxed);
        Pool().Run(helpers, &THelpers::Run, &shared);
    }

    TStrongRootReport report{&options.Progress, 0};
    for (std::int32_t d = firstDepth; d <= depth; ++d) {
        searcher.ForgetProven();
        last = Iterate(searcher, pos, moves, d, haveLast ? &last : nullptr,
                       d == depth ? &report : nullptr);
        if (searcher.Stopped()) break;
        haveLast = true;
    }
    searcher.SetPump(nullptr);

    if (helpers > 0) {
        state.HelpersDone.store(true, std::memory_order_relaxed);
        Pool().Wait();
        for (std::int32_t t = 1; t <= helpers; ++t) result.Nodes += state.Searcher(t).Nodes();
    }
    result.Nodes += searcher.Nodes() - nodesBefore;
    if (searcher.Stopped()) {
        stopped();
        // What the cut depth had already proven: a thinking driver may play it.
        if (!searcher.Proven().IsNull() && list.contains(searcher.Proven())) {
            result.Partial = searcher.Proven();
            result.PartialScore = searcher.ProvenScore();
        }
        return result;
    }
    result.Move = moves.front().Move;
    result.Score = last;
    return result;
}

TThinkingResult TEngine::StrongThink(const TPosition& pos, TThinkingOptions options) {
    // Before the driver's clock starts.
    Prepare(true);
    options.WholeBudget = true;
    options.SearchDepth = [this](const TPosition& p, std::int32_t d, const TSearchOptions& o) {
        return StrongSearch(p, d, o);
    };
    return Think(pos, options);
}

}  // namespace pinarki
