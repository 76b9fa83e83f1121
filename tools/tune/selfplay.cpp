#include "selfplay.h"

#include "engine.h"
#include "movelist.h"
#include "random.h"

namespace pinarki::tune {

namespace {

constexpr std::int32_t WinScore = 100000;
constexpr std::int32_t Infinity = 1000000;

// Whether some move of the side to move fills its target at once.
bool WinsAtOnce(const TPosition& pos) {
    const std::uint8_t us = pos.GetTurn();
    for (TMove m : pos.GenerateMoves()) {
        TPosition child = pos;
        child.MakeMove(m);
        if (child.Winner() == us) return true;
    }
    return false;
}

// Negamax with alpha-beta over the strong evaluation, a noise draw added at each leaf.
std::int32_t Search(const TPosition& pos, int depth, std::int32_t alpha, std::int32_t beta,
                    const TStrongWeights& weights, std::int32_t noise, TRng& rng, TMove* best) {
    const TMoveList moves = pos.GenerateMoves();
    if (moves.empty()) return -WinScore;  // a side that cannot move is as good as lost
    const std::uint8_t us = pos.GetTurn();
    std::int32_t bestScore = -Infinity;
    for (TMove m : moves) {
        TPosition child = pos;
        child.MakeMove(m);
        std::int32_t score;
        if (child.Winner() == us) {
            score = WinScore + depth;  // the sooner the better
        } else {
            child.SetTurn(TurnToggle);
            score = depth <= 1
                        ? -(StrongEvaluate(child, weights) +
                            (noise > 0 ? std::int32_t(rng.Below(std::uint32_t(noise))) : 0))
                        : -Search(child, depth - 1, -beta, -alpha, weights, noise, rng, nullptr);
        }
        if (score > bestScore) {
            bestScore = score;
            if (best) *best = m;
            if (score > alpha) alpha = score;
            if (alpha >= beta) break;
        }
    }
    return bestScore;
}

}  // namespace

TPosition StartOfGame(int game, const TPlaySettings& settings) {
    TPosition pos;
    pos.LoadStartLayout(game % 2 == 0 ? RectangleLayout : TriangleLayout);
    pos.ResetToStart();
    pos.SetTurn(game / 2 % 2 == 0 ? CellWhite : CellBlack);
    pos.SetHomeRule(settings.HomeRuleEvery > 0 &&
                    game / 4 % settings.HomeRuleEvery == settings.HomeRuleEvery - 1);
    return pos;
}

TMove ChooseMove(const TPosition& pos, const TStrongWeights& weights, int depth, std::int32_t noise,
                 TRng& rng) {
    TMove best = NullMove;
    Search(pos, depth, -Infinity, Infinity, weights, noise, rng, &best);
    return best;
}

std::vector<TSample> PlayGames(const TStrongWeights& weights, const TPlaySettings& settings,
                               TPlayStats* stats) {
    std::vector<TSample> samples;
    TPlayStats local;
    TEngine engine(std::size_t{1} << 20);  // the normal search, for the games it plays a side of
    for (int i = 0; i < settings.Games; ++i) {
        const int game = settings.FirstGame + i;
        TRng rng(settings.Seed * 0x100000001B3ull + std::uint64_t(game));
        TRandom noise(settings.Seed * 0x9E3779B97F4A7C15ull + std::uint64_t(game));
        // With one normal side, it takes white in even pairs of games and black in odd ones.
        const std::uint8_t normalSide = settings.NormalSides == 2   ? TurnToggle
                                        : settings.NormalSides == 0 ? NoWinner + 1
                                        : game / 8 % 2 == 0         ? CellWhite
                                                                    : CellBlack;
        TPosition pos = StartOfGame(game, settings);
        const int randomPlies =
            2 +
            int(rng.Below(std::uint32_t(settings.RandomPlies > 2 ? settings.RandomPlies - 1 : 1)));
        const std::size_t first = samples.size();
        std::uint8_t winner = NoWinner;
        int ply = 0;
        for (; ply < settings.MaxPlies; ++ply) {
            TMove m = NullMove;
            if (ply < randomPlies) {
                const TMoveList moves = pos.GenerateMoves();
                if (!moves.empty()) m = moves[int(rng.Below(std::uint32_t(moves.size())))];
            } else {
                if ((ply - randomPlies) % settings.SampleEvery == 0 && !WinsAtOnce(pos)) {
                    const TStrongFeatures f = StrongFeatures(pos);
                    TSample s{{}, std::int8_t(pos.GetTurn()), game};
                    for (int k = 0; k < StrongFeatureCount; ++k) s.Features[k] = std::int16_t(f[k]);
                    samples.push_back(s);
                }
                if (normalSide == TurnToggle || normalSide == pos.GetTurn()) {
                    TSearchOptions options;
                    options.Noise = &noise;
                    options.Threads = 1;
                    m = engine.Search(pos, settings.NormalDepth, options).Move;
                } else {
                    m = ChooseMove(pos, weights, settings.Depth, settings.Noise, rng);
                }
            }
            if (m.IsNull()) break;
            pos.MakeMove(m);
            pos.SetTurn(TurnToggle);
            winner = pos.Winner();
            if (winner != NoWinner) break;
        }
        local.Plies += std::uint64_t(ply);
        // A game cut while one side keeps pieces in its own starting area is that side's loss:
        // it can never fill its target, and it stalls the other side's.
        if (winner == NoWinner && ply >= settings.MaxPlies) {
            const bool whiteHome = (pos.Pieces(CellWhite) & pos.StartArea(CellWhite)) != 0;
            const bool blackHome = (pos.Pieces(CellBlack) & pos.StartArea(CellBlack)) != 0;
            if (whiteHome != blackHome) {
                winner = whiteHome ? CellBlack : CellWhite;
                ++local.Stalled;
            }
        }
        if (winner == NoWinner) {
            samples.resize(first);  // unfinished: no result to learn from
            ++local.Cut;
            continue;
        }
        ++local.Finished;
        // Result held the side to move until now; it becomes whether that side won.
        for (std::size_t s = first; s < samples.size(); ++s)
            samples[s].Result = std::int8_t(samples[s].Result == winner ? 1 : 0);
    }
    if (stats) *stats = local;
    return samples;
}

}  // namespace pinarki::tune
