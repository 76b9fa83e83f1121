/*
 * Turns one position and a parsed request into one line of text. Answer first sets the rule flags
 * on the position, then hands it to the helper for the command, so the winner test, perft, the
 * evaluations and the searches get the same flags. Each helper that needs noise builds its own
 * source, so no random state passes from one answer to the next.
 */
#include "commands.h"

#include "engine.h"
#include "evaluate.h"
#include "movegen.h"
#include "notation.h"
#include "output.h"
#include "search.h"
#include "searchline.h"
#include "strongeval.h"
#include "thinking.h"

namespace pinarki {

// NoNoise is tested before Seed, so with both given the noise is off. Each call builds a new
// source: the same seed starts the same sequence again.
TRandom MakeNoise(const TRequest& request) {
    if (request.NoNoise) return TRandom::Off();
    if (request.Seed) return TRandom(*request.Seed);
    return TRandom::FromClock();
}

// duration_cast drops the fraction: 1999 microseconds give 1.
std::int64_t MillisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() -
                                                                 start)
        .count();
}

namespace {

std::string Evaluations(const TRequest& request, const TPosition& pos) {
    // The strong evaluation has no random term: the strong player varies its play at the root.
    if (request.Strong) return "strong " + std::to_string(StrongEvaluate(pos));
    // One source for both, the contact evaluation drawing first.
    TRandom noise = MakeNoise(request);
    // Two statements fix the order of the draws; within one expression the race evaluation might
    // run first and change a seeded answer.
    const std::int32_t contact = ContactEvaluate(pos, noise);
    const std::int32_t race = RaceEvaluate(pos, noise);
    return "contact " + std::to_string(contact) + " race " + std::to_string(race);
}

// Without TimeMs the request must hold a Depth, which is read unchecked; with TimeMs, DepthLimit
// is what caps the deepening.
std::string BestMove(const TRequest& request, const TPosition& pos) {
    TRandom noise = MakeNoise(request);
    // For a search on a time, the tables are made before the clock starts: ms is its own time.
    if (request.TimeMs) DefaultEngine().Prepare(request.Strong);
    const auto start = std::chrono::steady_clock::now();
    TSearchResult result;
    if (request.TimeMs) {
        TThinkingOptions options;
        options.Noise = &noise;
        options.Budget = std::chrono::milliseconds(*request.TimeMs);
        options.MaxDepth = request.DepthLimit;
        options.Threads = request.Threads;
        options.Earlier = request.Earlier;
        result = request.Strong ? DefaultEngine().StrongThink(pos, options).Best
                                : Think(pos, options).Best;
    } else if (request.Strong) {
        TSearchOptions options;
        options.Noise = &noise;
        options.Threads = request.Threads;
        options.Earlier = request.Earlier;
        result = DefaultEngine().StrongSearch(pos, *request.Depth, options);
    } else {
        TSearchOptions options;
        options.Noise = &noise;
        options.Exhaustive = request.Exhaustive;
        options.Threads = request.Threads;  // the exhaustive mode runs on one
        result = Search(pos, *request.Depth, options);
    }
    const std::int64_t ms = MillisecondsSince(start);
    return SearchLineHead(result) + " ms " + std::to_string(ms) + LeftField(result);
}

}  // namespace

// The flags go on this function's own copy of the position; the caller's stays as it was.
std::string Answer(const TRequest& request, TPosition pos) {
    pos.SetHomeRule(request.Rules.HomeRule);
    // A Ply equal to HomeRuleFromPly is already past the opening, as is a request without one.
    pos.SetInOpening(request.Ply && std::size_t(*request.Ply) < HomeRuleFromPly);
    switch (request.Info->Command) {
        case TCommand::Moves:
            return FormatMoveList(pos.GenerateMoves());
        case TCommand::Winner:
            return SideName(pos.Winner());
        case TCommand::Eval:
            return Evaluations(request, pos);
        case TCommand::Perft:
            return "leaves " + std::to_string(Perft(pos, *request.Depth));
        case TCommand::Search:
            return BestMove(request, pos);
        default:
            return {};
    }
}

}  // namespace pinarki
