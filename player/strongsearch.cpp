#include "engine.h"
#include "position.h"
#include "strongeval.h"

namespace pinarki {

TSearchResult TEngine::StrongSearch(const TPosition& pos, std::int32_t depth,
                                    const TSearchOptions& options) {
    (void)options;
    TSearchResult result;
    result.Kind = TSearchKind::Strong;
    result.Depth = depth;
    stop_->store(false, std::memory_order_relaxed);
    result.Score = LowestScore;
    for (TMove m : pos.GenerateMoves()) {
        TPosition child = pos;
        child.MakeMove(m);
        child.SetTurn(TurnToggle);
        ++result.Nodes;
        const std::int32_t score =
            child.Winner() == pos.GetTurn() ? RaceWinScore : NegateScore(StrongEvaluate(child));
        if (result.Move.IsNull() || score > result.Score) {
            result.Move = m;
            result.Score = score;
        }
    }
    return result;
}

TThinkingResult TEngine::StrongThink(const TPosition& pos, TThinkingOptions options) {
    options.SearchDepth = [this](const TPosition& p, std::int32_t d, const TSearchOptions& o) {
        return StrongSearch(p, d, o);
    };
    return Think(pos, options);
}

}  // namespace pinarki
