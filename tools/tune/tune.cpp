#include "tune.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <vector>

namespace pinarki::tune {

TStrongWeights StartWeights() {
    TStrongWeights w{};
    w[FeatureTransport] = -60;
    w[FeatureTempo] = 30;
    return w;
}

TTuneResult Tune(const TTuneSettings& settings, std::ostream* log) {
    TTuneResult result;
    result.Start = StartWeights();
    TStrongWeights playing = result.Start;
    std::vector<TSample> train, heldOut;
    TBeta beta{};
    for (int round = 0; round < settings.Rounds; ++round) {
        TPlaySettings play = settings.Play;
        play.NormalSides = round == 0       ? settings.FirstNormalSides
                           : round % 2 == 1 ? settings.LaterNormalSides
                                            : 0;
        play.Seed = settings.Seed;
        play.Games = settings.GamesPerRound;
        play.FirstGame = round * settings.GamesPerRound;
        TPlayStats stats;
        std::vector<TSample> samples = PlayGames(playing, play, &stats);
        result.Finished += stats.Finished;
        result.Cut += stats.Cut;
        heldOut.clear();
        for (const TSample& s : samples)
            (settings.HeldOutEvery > 0 && s.Game % settings.HeldOutEvery == 0 ? heldOut : train)
                .push_back(s);
        TFitSettings fit = settings.FitSettings;
        fit.Prior = ToBeta(result.Start, 1 / FitScale(train, result.Start));
        beta = Fit(train, fit);
        result.UnitsPerLogit = settings.UnitsPerLogit;
        const TStrongWeights fitted = ToWeights(beta, result.UnitsPerLogit);
        if (log) {
            *log << "round " << round + 1 << ": " << stats.Finished << " games finished, "
                 << stats.Stalled << " stalled by one side (lost by it), " << stats.Cut << " cut, "
                 << stats.Plies << " plies; " << train.size() << " positions to fit, "
                 << heldOut.size() << " held out; held-out log-loss "
                 << LogLoss(heldOut, ToBeta(playing, 1 / FitScale(train, playing)))
                 << " with the weights that played (at their best scale), "
                 << LogLoss(heldOut, ToBeta(fitted, result.UnitsPerLogit)) << " fitted\n";
        }
        playing = fitted;
    }
    result.Weights = playing;
    result.FlatLoss = LogLoss(heldOut, TBeta{});
    result.StartLoss = LogLoss(heldOut, ToBeta(result.Start, 1 / FitScale(train, result.Start)));
    result.FittedLoss = LogLoss(heldOut, ToBeta(result.Weights, result.UnitsPerLogit));
    result.TrainLoss = LogLoss(train, ToBeta(result.Weights, result.UnitsPerLogit));
    result.TrainPositions = train.size();
    result.HeldOutPositions = heldOut.size();
    return result;
}

std::string WeightsHeader(const TTuneResult& result, const std::string& command) {
    std::ostringstream out;
    char loss[160];
    std::snprintf(loss, sizeof loss,
                  "// Held-out log-loss: %.4f flat, %.4f at the start weights, %.4f fitted.\n",
                  result.FlatLoss, result.StartLoss, result.FittedLoss);
    out << "// The strong evaluation's weights (strongeval.h), fitted to the results of the\n"
        << "// tool's own games by logistic regression. Written by scripts/tune, which runs\n"
        << "// `" << command << "`; do not edit by hand.\n"
        << loss << "#pragma once\n\n#include \"strongeval.h\"\n\nnamespace pinarki {\n\n"
        << "inline constexpr TStrongWeights FittedWeights = {\n";
    // The squares' tables a file to a line, ranks 1 to 8; then one feature to a line.
    for (int i = 0; i < FeatureStraggler; i += 8) {
        out << "   ";
        for (int k = i; k < i + 8; ++k) out << " " << result.Weights[k] << ",";
        const std::string name = StrongFeatureName(i);
        out << "  // " << name.substr(0, name.size() - 1) << "1-8\n";
    }
    for (int i = FeatureStraggler; i < StrongFeatureCount; ++i)
        out << "    " << result.Weights[i] << ",  // " << StrongFeatureName(i) << "\n";
    out << "};\n\n}  // namespace pinarki\n";
    return out.str();
}

}  // namespace pinarki::tune
