// The strong search's nodes.
//
// A node probes the table, then tries its moves best first: the table's move, the two killers
// of its ply, then the rest by how far the move brings the mover towards its target and by the
// history of the move (moves that cut off elsewhere in the tree). Only the first move of a
// principal-variation node is searched with the full window; the others with a null window,
// searched again only when they beat alpha. Late moves of a node deep enough are searched a ply
// or two shallower first (late-move reductions): with fifty to a hundred moves a node, most of
// them steps that do not matter, the tree would otherwise not get past a few plies.
//
// A position whose armies have separated is not searched further: from there the game is two
// puzzles, one a side, and the counts of the moves each side needs (raceestimate.h) name the
// winner far more often than the evaluation does there.
//
// There is no null-move pruning: in a race to fill a target every tempo counts, so passing
// is never as good as some move and its bound would cut wrong lines. There is no quiescence
// search either: nothing here is captured, and the evaluation sees jumps.
#include "strongsearcher.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "racesolver.h"
#include "strongeval.h"
#include "strongkeys.h"

namespace pinarki {

namespace {

constexpr std::int32_t TableMoveKey = 1 << 30;
constexpr std::int32_t KillerKey = 1 << 29;
constexpr std::int32_t GainWeight = 1024;
constexpr std::int32_t HistoryLimit = 16384;
// How many tried moves a cut-off node remembers to lower their history.
constexpr int TriedKept = 32;
constexpr double ReductionDivisor = 2.0;
constexpr std::int32_t LatePruneDepth = 3;
constexpr int LatePruneCount = 4;

// How many squares nearer its target (the far corner) the move brings the mover's piece.
std::int32_t Gain(TMove m, std::uint8_t side) {
    const std::int32_t d = (m.To.File + m.To.Rank) - (m.From.File + m.From.Rank);
    return side == CellWhite ? d : -d;
}

// How much shallower a late move is searched first: about ln(depth) ln(index) / 2 plies, so
// that the reduction grows with both, slowly.
struct TReductions {
    std::int32_t Table[64][64];
    TReductions() {
        for (int d = 0; d < 64; ++d)
            for (int i = 0; i < 64; ++i)
                Table[d][i] = d == 0 || i == 0
                                  ? 0
                                  : std::int32_t(0.5 + std::log(double(d)) * std::log(double(i)) /
                                                           ReductionDivisor);
    }
    std::int32_t Of(std::int32_t depth, int index) const {
        return Table[std::min(depth, 63)][std::min(index, 63)];
    }
};
const TReductions Reductions;

// A won or lost game's score is stored as seen from the node, not from the root.
std::int32_t ToTable(std::int32_t score, int ply) {
    return score >= RaceWinScore ? score + ply : score <= -RaceWinScore ? score - ply : score;
}
std::int32_t FromTable(std::int32_t score, int ply) {
    return score >= RaceWinScore ? score - ply : score <= -RaceWinScore ? score + ply : score;
}

std::int32_t Evaluate(const TPosition& pos) {
    return std::clamp(StrongEvaluate(pos), -RaceWinScore + 1, RaceWinScore - 1);
}

}  // namespace

TStrongSearcher::TStrongSearcher(TStrongTable& table, const std::atomic<bool>& stop,
                                 const std::atomic<bool>* done)
    : table_(table), stop_(stop), done_(done) {
    NewSearch();
}

void TStrongSearcher::NewSearch() {
    std::fill(&killers_[0][0], &killers_[0][0] + 2 * (StrongMaxPly + 1), NullMove);
    std::memset(history_, 0, sizeof history_);
    nodes_ = 0;
    stopped_ = false;
}

bool TStrongSearcher::Tick() {
    if (pump_ != nullptr) (*pump_)();
    if (stop_.load(std::memory_order_relaxed) ||
        (done_ != nullptr && done_->load(std::memory_order_relaxed)))
        stopped_ = true;
    return stopped_;
}

bool TStrongSearcher::Decided(const TPosition& child, std::uint8_t mover, int ply,
                              std::int32_t& score) const {
    const std::uint8_t winner = child.Winner();
    if (winner == NoWinner) return false;
    // Under the home rule a move can also complete the other side's target.
    score = winner == mover ? StrongWinScore - (ply + 1) : -(StrongWinScore - (ply + 1));
    return true;
}

void TStrongSearcher::Reward(std::uint8_t side, TMove good, const TMove* tried, int triedCount,
                             std::int32_t depth, int ply) {
    if (killers_[ply][0] != good) {
        killers_[ply][1] = killers_[ply][0];
        killers_[ply][0] = good;
    }
    const std::int32_t bonus = std::min(depth * depth * 16, 4000);
    // The history moves towards +-HistoryLimit and never leaves it.
    const auto update = [&](TMove m, std::int32_t delta) {
        std::int32_t& h = history_[side][IndexOf(m.From)][IndexOf(m.To)];
        h += delta - h * (delta < 0 ? -delta : delta) / HistoryLimit;
    };
    update(good, bonus);
    for (int i = 0; i < triedCount; ++i)
        if (tried[i] != good) update(tried[i], -bonus);
}

std::int32_t TStrongSearcher::Node(const TPosition& pos, std::uint64_t key, std::int32_t depth,
                                   std::int32_t alpha, std::int32_t beta, int ply, bool pv) {
    ++nodes_;
    std::int32_t race;
    if (ArmiesSeparated(pos) && races_.Score(pos, race)) return race;
    if (depth <= 0 || ply >= StrongMaxPly) return Evaluate(pos);
    // No line from here can beat a win already found nearer the root.
    alpha = std::max(alpha, -(StrongWinScore - ply));
    beta = std::min(beta, StrongWinScore - ply - 1);
    if (alpha >= beta) return alpha;

    TStrongHit hit;
    const bool found = table_.Probe(key, hit);
    if (found && !pv && hit.Depth >= depth) {
        const std::int32_t score = FromTable(hit.Score, ply);
        if (hit.Bound == TStrongBound::Exact ||
            (hit.Bound == TStrongBound::Lower && score >= beta) ||
            (hit.Bound == TStrongBound::Upper && score <= alpha))
            return score;
    }
    const TMove tableMove = found ? hit.Move : NullMove;

    TMoveList list;
    pos.GenerateMoves(list);
    const int count = list.size();
    if (count == 0) return 0;
    TMove* moves = list.data();
    std::int32_t keys[TMoveList::Capacity];
    const std::uint8_t us = pos.GetTurn();
    int first = 0;  // the first pick, found with the keys rather than by a scan of its own
    // Gain(m, us) * GainWeight with the side's sign taken out of the loop.
    const std::int32_t gainWeight = us == CellWhite ? GainWeight : -GainWeight;
    for (int i = 0; i < count; ++i) {
        const TMove m = moves[i];
        const std::int32_t steps = (m.To.File + m.To.Rank) - (m.From.File + m.From.Rank);
        keys[i] = m == tableMove          ? TableMoveKey
                  : m == killers_[ply][0] ? KillerKey
                  : m == killers_[ply][1]
                      ? KillerKey - 1
                      : steps * gainWeight + history_[us][IndexOf(m.From)][IndexOf(m.To)];
        if (keys[i] > keys[first]) first = i;
    }

    const std::int32_t alphaBefore = alpha;
    std::int32_t best = -StrongInfinity;
    TMove bestMove = NullMove;
    TMove tried[TriedKept];
    int triedCount = 0;
    for (int i = 0; i < count; ++i) {
        // Selection: the next best key to the front (a cut comes early or not at all).
        int pick = i == 0 ? first : i;
        for (int j = i == 0 ? count : i + 1; j < count; ++j)
            if (keys[j] > keys[pick]) pick = j;
        std::swap(moves[i], moves[pick]);
        std::swap(keys[i], keys[pick]);
        const TMove m = moves[i];
        // Near the leaves, once the first moves have been tried, the late ones that bring the
        // piece no nearer are passed over: they are what the ordering put last.
        if (!pv && depth <= LatePruneDepth && i >= LatePruneCount * depth * depth &&
            keys[i] < KillerKey - 1 && Gain(m, us) <= 0 && best > -RaceWinScore)
            continue;

        TPosition child = pos;
        child.MakeMove(m);
        child.SetTurn(TurnToggle);
        std::int32_t score;
        if (Decided(child, us, ply, score)) {
            ++nodes_;
        } else {
            const std::uint64_t childKey =
                strong::KeyAfter(key, us, IndexOf(m.From), IndexOf(m.To));
            table_.Prefetch(childKey);
            if (i == 0) {
                score = -Node(child, childKey, depth - 1, -beta, -alpha, ply + 1, pv);
            } else {
                const bool quiet = keys[i] < KillerKey - 1;
                std::int32_t reduction = 0;
                if (quiet && depth >= 3 && i >= 3)
                    reduction = std::clamp(Reductions.Of(depth, i) - pv, 0, depth - 2);
                score = -Node(child, childKey, depth - 1 - reduction, -alpha - 1, -alpha, ply + 1,
                              false);
                if (!stopped_ && reduction > 0 && score > alpha)
                    score = -Node(child, childKey, depth - 1, -alpha - 1, -alpha, ply + 1, false);
                if (!stopped_ && pv && score > alpha && score < beta)
                    score = -Node(child, childKey, depth - 1, -beta, -alpha, ply + 1, true);
            }
        }
        if (Tick()) return 0;
        if (score > best) {
            best = score;
            if (score > alpha) {
                bestMove = m;
                alpha = score;
                if (alpha >= beta) {
                    if (keys[i] != TableMoveKey) Reward(us, m, tried, triedCount, depth, ply);
                    break;
                }
            }
        }
        if (triedCount < TriedKept) tried[triedCount++] = m;
    }
    // Under the standard rules a side whose pieces at home are shut in cannot lose while they
    // stay so, nor the other side win: whatever the lines below it find, the position is worth
    // no more than a draw to the side that shut them in and no less to the side shut in (a
    // proven win aside). Scored so in every node where it arises, and not at the leaves alone,
    // a line that keeps the wall now and opens it later is worth no more than keeping it for
    // ever, so the side ahead opens it at once. The flood runs only where its answer could
    // change the score.
    if (best != 0 && !IsWinScore(best) && !pos.HomeRuleInForce() &&
        ShutInAtHome(pos, best > 0 ? us ^ 1 : us))
        best = 0;
    const TStrongBound bound = best >= beta          ? TStrongBound::Lower
                               : alpha > alphaBefore ? TStrongBound::Exact
                                                     : TStrongBound::Upper;
    table_.Store(key, bestMove, ToTable(best, ply), depth, bound);
    return best;
}

std::int32_t TStrongSearcher::Root(const TPosition& pos, TStrongRootMove* moves, int count,
                                   std::int32_t depth, std::int32_t alpha, std::int32_t beta,
                                   TStrongRootReport* report) {
    ++nodes_;
    const std::uint64_t key = strong::KeyOf(pos);
    const std::uint8_t us = pos.GetTurn();
    const std::int32_t alphaBefore = alpha;
    std::int32_t best = -StrongInfinity;
    int bestIndex = -1;
    for (int i = 0; i < count; ++i) {
        const TMove m = moves[i].Move;
        TPosition child = pos;
        child.MakeMove(m);
        child.SetTurn(TurnToggle);
        std::int32_t score;
        if (Decided(child, us, 0, score)) {
            ++nodes_;
        } else {
            // The move's noise bonus shifts its window, so that the bonus is part of its score
            // except for a won or lost game.
            const std::int32_t bonus = moves[i].Bonus;
            const std::uint64_t childKey =
                strong::KeyAfter(key, us, IndexOf(m.From), IndexOf(m.To));
            const auto search = [&](std::int32_t a, std::int32_t b, bool pv) {
                const std::int32_t raw =
                    -Node(child, childKey, depth - 1, -(b - bonus), -(a - bonus), 1, pv);
                return IsWinScore(raw) ? raw : raw + bonus;
            };
            if (i == 0) {
                score = search(alpha, beta, true);
            } else {
                score = search(alpha, alpha + 1, false);
                if (!stopped_ && score > alpha && score < beta) score = search(alpha, beta, true);
            }
        }
        if (Tick()) return 0;
        if (report != nullptr && report->Progress != nullptr && *report->Progress &&
            i + 1 > report->Reported) {
            report->Reported = i + 1;
            (*report->Progress)(i + 1, count);
        }
        moves[i].Score = score > alpha ? score : -StrongInfinity;
        if (score > best) {
            best = score;
            if (score > alpha) {
                alpha = score;
                bestIndex = i;
                proven_ = m;
                provenScore_ = score;
                if (alpha >= beta) break;
            }
        }
    }
    if (bestIndex > 0) std::rotate(moves, moves + bestIndex, moves + bestIndex + 1);
    if (bestIndex >= 0)
        table_.Store(key, moves[0].Move, best, depth,
                     best >= beta ? TStrongBound::Lower : TStrongBound::Exact);
    else if (alphaBefore > -StrongInfinity)
        table_.Store(key, NullMove, best, depth, TStrongBound::Upper);
    return best;
}

}  // namespace pinarki
