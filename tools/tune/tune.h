// The fitting of the strong evaluation's weights, round by round: games with the present
// weights, a fit on their positions, the fitted weights playing the next round.
#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "chance.h"
#include "fit.h"
#include "selfplay.h"

namespace pinarki::tune {

struct TTuneSettings {
    std::uint64_t Seed = 1;
    int Rounds = 4;
    int GamesPerRound = 500;
    int HeldOutEvery = 5;  // every so many games is kept out of the fit, to judge it
    // Score units per unit of the fitted logit: the scale the player reads its chances in.
    double UnitsPerLogit = StrongUnitsPerLogit;
    // The sides the normal search plays in the first round and in the later odd ones (the even
    // ones the fitted weights play alone): it opens with sensible games, then meets the fitted
    // weights, which also meet themselves.
    int FirstNormalSides = 2, LaterNormalSides = 1;
    TPlaySettings Play;  // Seed, Games, FirstGame and NormalSides are set per round
    TFitSettings FitSettings;
};

struct TTuneResult {
    TStrongWeights Start{};    // the weights the first round played with
    TStrongWeights Weights{};  // the fitted ones
    double UnitsPerLogit = 0;
    // The mean log-loss on the last round's held-out positions: of a flat start (all weights 0),
    // of the start weights, of the fitted ones.
    double FlatLoss = 0, StartLoss = 0, FittedLoss = 0;
    double TrainLoss = 0;
    std::size_t TrainPositions = 0, HeldOutPositions = 0;
    int Finished = 0, Cut = 0;
};

// The weights the first round plays with: the distance, the moves still needed and the tempo.
TStrongWeights StartWeights();

// Runs every round; `log` (may be null) hears of each.
TTuneResult Tune(const TTuneSettings& settings, std::ostream* log);

// The source of player/strongweights.h for `result`, naming `command` as what made it.
std::string WeightsHeader(const TTuneResult& result, const std::string& command);

}  // namespace pinarki::tune
