// The strong player's evaluation: features of the position that describe this game, weighed by
// weights fitted to the results of games (strongweights.h, written by pinarki-tune).
//
// Every feature is measured for each side on its own board: white's as it stands, black's turned
// half a turn, so that both sides travel towards the h8 corner and one table of weights serves
// both colours. The side to move's figure less the other side's makes the feature (the tempo
// terms are the side to move's alone). A position and its half-turned mirror with the colours
// and the side to move swapped therefore have the same features by construction.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pinarki {

class TPosition;

// The features, in the order of the weights.
enum TStrongFeature : int {
    // How many pieces stand at each distance 0..14 (files plus ranks) from the far corner: a
    // table of the worth of a square by its distance, learnt whole.
    FeatureAtDistance0 = 0,
    FeatureStraggler = 15,         // the distance of the piece furthest behind
    FeatureMoves = 16,             // the moves each piece needs alone, jumps counted, summed
    FeatureMovesStraggler = 17,    // the most moves any one piece needs alone
    FeatureAtHome = 18,            // pieces still in their own starting area
    FeatureHomeRuleBlockers = 19,  // enemy pieces in one's target under the home rule
    FeatureForwardJumps = 20,      // pieces that can jump towards their target now
    FeatureTempo = 21,             // 1: the side to move's move in hand
    FeatureRaceTempo = 22,         // 1 once the armies have passed each other
    FeatureRaceMoves = 23,         // FeatureMoves once the armies have passed each other
    FeatureLateHome = 24,          // pieces at home times the enemy pieces in their target
};

// How many features the evaluation weighs.
inline constexpr int StrongFeatureCount = 25;

using TStrongFeatures = std::array<std::int32_t, StrongFeatureCount>;
using TStrongWeights = std::array<std::int32_t, StrongFeatureCount>;

// The features' names, for the fitting tool's report and its weights file.
inline constexpr std::array<std::string_view, StrongFeatureCount> StrongFeatureNames = {
    "at distance 0",  "at distance 1",  "at distance 2",   "at distance 3",  "at distance 4",
    "at distance 5",  "at distance 6",  "at distance 7",   "at distance 8",  "at distance 9",
    "at distance 10", "at distance 11", "at distance 12",  "at distance 13", "at distance 14",
    "straggler",      "moves",          "moves straggler", "at home",        "home-rule blockers",
    "forward jumps",  "tempo",          "race tempo",      "race moves",     "late at home"};

// Every score lies within this bound (wins in the search score 100000 and more).
inline constexpr std::int32_t StrongScoreBound = 19999;

// The features of `pos` for its side to move.
TStrongFeatures StrongFeatures(const TPosition& pos);

// The score of `pos` for its side to move under `weights` (by default the fitted ones): the sum
// of the features times their weights, held within StrongScoreBound. One unit is about a
// hundredth of a move.
std::int32_t StrongEvaluate(const TPosition& pos);
std::int32_t StrongEvaluate(const TPosition& pos, const TStrongWeights& weights);

}  // namespace pinarki
