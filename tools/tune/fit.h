// Logistic regression of the games' results on the strong evaluation's features: the chance that
// the side to move wins is sigmoid(beta . features), beta found by Newton's method.
#pragma once

#include <array>
#include <vector>

#include "selfplay.h"
#include "strongeval.h"

namespace pinarki::tune {

using TBeta = std::array<double, StrongFeatureCount>;

// The mean log-loss of `samples` under `beta` (ln 2 for beta = 0).
double LogLoss(const std::vector<TSample>& samples, const TBeta& beta);

struct TFitSettings {
    int Iterations = 30;
    // An L2 penalty on the distance from Prior: some features are tied (the distance counts sum
    // to 0), and a noisy fit should not stray far from a sensible start without evidence.
    double Ridge = 30000.0;
    TBeta Prior{};
};

// The beta of least penalised log-loss on `samples`, from the prior. Deterministic: the same
// samples in the same order give the same beta.
TBeta Fit(const std::vector<TSample>& samples, const TFitSettings& settings);

// The logits per score unit that fit `samples` best with `weights` as they are (one number fitted,
// the weights kept in proportion): how well those weights could do at their best scale.
double FitScale(const std::vector<TSample>& samples, const TStrongWeights& weights);

TStrongWeights ToWeights(const TBeta& beta, double unitsPerLogit);
TBeta ToBeta(const TStrongWeights& weights, double unitsPerLogit);

}  // namespace pinarki::tune
