/*
 * Fits a logistic model to labelled samples by Newton's method: each pass sums gradient and
 * curvature over the samples, then moves the estimate by their quotient, until the step is tiny or
 * the passes run out. Fit does this for the whole coefficient vector, solving a linear system
 * under a ridge pull towards the prior; FitScale does it for one multiplier. ToBeta and ToWeights
 * undo each other, up to rounding, when given the same scale.
 */
#include "fit.h"

#include <cmath>

namespace pinarki::tune {

namespace {

constexpr int N = StrongFeatureCount;

double Dot(const TBeta& beta, const TSample& s) {
    double x = 0;
    for (int i = 0; i < N; ++i) x += beta[i] * s.Features[i];
    return x;
}

// Solves a x = b for the symmetric positive definite a (Cholesky); a and b are overwritten.
TBeta Solve(std::array<std::array<double, N>, N>& a, TBeta b) {
    // Only the lower triangle is read, and it is overwritten with the factor L, so the caller may
    // leave the upper half unfilled.
    for (int j = 0; j < N; ++j) {
        double d = a[j][j];
        for (int k = 0; k < j; ++k) d -= a[j][k] * a[j][k];
        a[j][j] = std::sqrt(d);
        for (int i = j + 1; i < N; ++i) {
            double s = a[i][j];
            for (int k = 0; k < j; ++k) s -= a[i][k] * a[j][k];
            a[i][j] = s / a[j][j];
        }
    }
    for (int i = 0; i < N; ++i) {
        for (int k = 0; k < i; ++k) b[i] -= a[i][k] * b[k];
        b[i] /= a[i][i];
    }
    // Back substitution with L transposed: a[k][i] with k > i reads the lower triangle by column.
    for (int i = N - 1; i >= 0; --i) {
        for (int k = i + 1; k < N; ++k) b[i] -= a[k][i] * b[k];
        b[i] /= a[i][i];
    }
    return b;
}

}  // namespace

double LogLoss(const std::vector<TSample>& samples, const TBeta& beta) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (const TSample& s : samples) {
        const double x = Dot(beta, s);
        // -log sigmoid(x) for a win, -log sigmoid(-x) for a loss, without overflow.
        const double z = s.Result ? x : -x;
        // At z = -1000 the second form gives 1000, while exp(1000) in the first would be infinite.
        sum += z > 0 ? std::log1p(std::exp(-z)) : -z + std::log1p(std::exp(z));
    }
    return sum / double(samples.size());
}

TBeta Fit(const std::vector<TSample>& samples, const TFitSettings& settings) {
    TBeta beta = settings.Prior;
    for (int it = 0; it < settings.Iterations; ++it) {
        std::array<std::array<double, N>, N> h{};
        TBeta g{};
        for (const TSample& s : samples) {
            // A position sets a few dozen of the features; the sums run over those alone.
            int nonzero[N], n = 0;
            double x = 0;
            for (int i = 0; i < N; ++i)
                if (s.Features[i] != 0) {
                    nonzero[n++] = i;
                    x += beta[i] * s.Features[i];
                }
            const double p = 1 / (1 + std::exp(-x));
            // First and second derivatives of this sample's loss by x: a win predicted at p = 0.75
            // gives r = -0.25 and w = 0.1875.
            const double r = p - s.Result, w = p * (1 - p);
            for (int a = 0; a < n; ++a) {
                const int i = nonzero[a];
                g[i] += r * s.Features[i];
                const double wi = w * s.Features[i];
                // The indices in nonzero ascend, so b <= a fills just the lower triangle that
                // Solve reads.
                for (int b = 0; b <= a; ++b) h[i][nonzero[b]] += wi * s.Features[nonzero[b]];
            }
        }
        for (int i = 0; i < N; ++i) {
            g[i] += settings.Ridge * (beta[i] - settings.Prior[i]);
            // A positive Ridge keeps h positive definite even when a feature never occurs in the
            // samples, as the square roots in Solve require.
            h[i][i] += settings.Ridge;
        }
        const TBeta step = Solve(h, g);
        double size = 0;
        for (int i = 0; i < N; ++i) {
            beta[i] -= step[i];
            size += std::abs(step[i]);
        }
        if (size < 1e-9) break;
    }
    return beta;
}

double FitScale(const std::vector<TSample>& samples, const TStrongWeights& weights) {
    double k = 0;
    for (int it = 0; it < 50; ++it) {
        // The tiny start for h avoids 0 / 0 when there are no samples or every score is 0; k then
        // stays 0.
        double g = 0, h = 1e-9;
        for (const TSample& s : samples) {
            double score = 0;
            for (int i = 0; i < N; ++i) score += double(weights[i]) * s.Features[i];
            const double p = 1 / (1 + std::exp(-k * score));
            g += (p - s.Result) * score;
            h += p * (1 - p) * score * score;
        }
        const double step = g / h;
        k -= step;
        if (std::abs(step) < 1e-12) break;
    }
    return k;
}

TStrongWeights ToWeights(const TBeta& beta, double unitsPerLogit) {
    TStrongWeights w{};
    for (int i = 0; i < N; ++i) w[i] = std::int32_t(std::lround(beta[i] * unitsPerLogit));
    return w;
}

TBeta ToBeta(const TStrongWeights& weights, double unitsPerLogit) {
    TBeta b{};
    for (int i = 0; i < N; ++i) b[i] = weights[i] / unitsPerLogit;
    return b;
}

}  // namespace pinarki::tune
