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
#include <string>

namespace pinarki {

class TPosition;

// The features, in the order of the weights.
enum TStrongFeature : int {
    // One per square of a side's own board (black's turned), one table for each layout (the
    // targets differ in shape): the piece on it counts 1. The worth of a square, learnt whole.
    FeatureSquareRectangle = 0,
    FeatureSquareTriangle = 64,
    FeatureStraggler = 128,         // the distance (files plus ranks) to h8 of the last piece
    FeatureAtHome = 129,            // pieces still in their own starting area
    FeatureHomeRuleBlockers = 130,  // enemy pieces in one's target under the home rule
    FeatureForwardJumps = 131,      // pieces that can jump towards their target now
    FeatureTempo = 132,             // 1: the side to move's move in hand
    FeatureRaceTempo = 133,         // 1 once the armies have passed each other
    FeatureLateHome = 134,          // pieces at home times the enemy pieces in their target
    FeatureStalling = 135,          // 1: the enemy's target is full, one's own pieces in it
    FeatureTransport = 136,         // the steps along files and along ranks still to the target
    FeatureEnd,                     // one past the last
};

// How many features the evaluation weighs.
inline constexpr int StrongFeatureCount = FeatureEnd;

using TStrongFeatures = std::array<std::int32_t, StrongFeatureCount>;
using TStrongWeights = std::array<std::int32_t, StrongFeatureCount>;

// A feature's name, for the fitting tool's report and its weights file ("rectangle c3",
// "transport").
std::string StrongFeatureName(int feature);

// Every score lies within this bound (wins in the search score 100000 and more).
inline constexpr std::int32_t StrongScoreBound = 19999;

// Whether the pieces of `side` still in its own starting area are shut in there: with every other
// piece standing still, none of them can reach a square outside the area by its steps and jumps.
// (False when it has none there.)
bool ShutInAtHome(const TPosition& pos, std::uint8_t side);

// The features of `pos` for its side to move.
TStrongFeatures StrongFeatures(const TPosition& pos);

// The score of `pos` for its side to move under `weights` (by default the fitted ones): the sum
// of the features times their weights, held within StrongScoreBound; under the standard rules no
// score favours a side that has shut the other's pieces in at home, a game neither can win while
// they stay so. One unit is a thousandth of the fitted log-odds of winning (a step still to go
// towards the target costs some hundred and fifty: the transport's and the squares' weights
// together).
std::int32_t StrongEvaluate(const TPosition& pos);
std::int32_t StrongEvaluate(const TPosition& pos, const TStrongWeights& weights);

}  // namespace pinarki
