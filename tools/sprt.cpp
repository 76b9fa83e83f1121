#include "sprt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pinarki {

double EloScore(double elo) {
    return 1.0 / (1.0 + std::pow(10.0, -elo / 400.0));
}

double ScoreElo(double score) {
    return -400.0 * std::log10(1.0 / score - 1.0);
}

TSprt::TSprt(double elo0, double elo1, double alpha, double beta)
    : score0_(EloScore(elo0)),
      score1_(EloScore(elo1)),
      lower_(std::log(beta / (1.0 - alpha))),
      upper_(std::log((1.0 - beta) / alpha)) {}

void TSprt::AddPair(int halfPoints) {
    ++pairs_[std::size_t(std::clamp(halfPoints, 0, 4))];
}

bool TSprt::AddGame(std::int32_t index, int halfPoints) {
    const int layout = index % 2;
    if ((index - 1) % 4 < 2) {
        pending_[layout] = halfPoints;
        return false;
    }
    AddPair(pending_[layout] + halfPoints);
    return index % 4 == 0;
}

std::int64_t TSprt::PairCount() const {
    std::int64_t n = 0;
    for (const std::int64_t k : pairs_) n += k;
    return n;
}

void TSprt::Moments(double& mean, double& variance) const {
    // Every class starts at half a pair (a Jeffreys prior): with the few pairs of a test's start
    // alike the variance would be near 0 and the ratio would decide on them alone. By a few
    // hundred pairs the prior moves the ratio by a percent or less.
    double n = 0, sum = 0, squares = 0;
    for (std::size_t k = 0; k < pairs_.size(); ++k) {
        const double count = double(pairs_[k]) + 0.5;
        const double x = double(k) / 4.0;
        n += count;
        sum += count * x;
        squares += count * x * x;
    }
    mean = sum / n;
    variance = squares / n - mean * mean;
}

double TSprt::Llr() const {
    const std::int64_t n = PairCount();
    if (n == 0) return 0;
    double mean = 0, variance = 0;
    Moments(mean, variance);
    // The normal approximation: n * ((mean - s0)^2 - (mean - s1)^2) / (2 variance).
    return double(n) * (score1_ - score0_) * (2 * mean - score0_ - score1_) / (2 * variance);
}

TSprtVerdict TSprt::Verdict() const {
    const double llr = Llr();
    if (llr >= upper_) return TSprtVerdict::H1;
    if (llr <= lower_) return TSprtVerdict::H0;
    return TSprtVerdict::None;
}

double TSprt::Elo() const {
    if (PairCount() == 0) return 0;
    double mean = 0, variance = 0;
    Moments(mean, variance);
    return ScoreElo(mean);
}

double TSprt::EloError() const {
    const std::int64_t n = PairCount();
    if (n == 0) return 0;
    double mean = 0, variance = 0;
    Moments(mean, variance);
    // 1.96 standard errors of the mean either side, each end turned into Elo; an end beyond
    // (0, 1) is held just inside.
    const double spread = 1.959964 * std::sqrt(variance / double(n));
    const double low = std::max(mean - spread, 1e-6), high = std::min(mean + spread, 1 - 1e-6);
    return (ScoreElo(high) - ScoreElo(low)) / 2;
}

namespace {

std::string Fixed(double x, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, x);
    // "-0.00" reads as a sign that is not there.
    if (std::string(text).find_first_not_of("-0.") == std::string::npos && text[0] == '-')
        return text + 1;
    return text;
}

const char* VerdictName(TSprtVerdict verdict) {
    switch (verdict) {
        case TSprtVerdict::H0:
            return "H0";
        case TSprtVerdict::H1:
            return "H1";
        case TSprtVerdict::None:
            break;
    }
    return "none";
}

}  // namespace

std::string SprtLine(const TSprt& test) {
    std::string penta;
    for (const std::int64_t k : test.Pairs())
        penta += (penta.empty() ? "" : ",") + std::to_string(k);
    return "sprt pairs " + std::to_string(test.PairCount()) + " llr " + Fixed(test.Llr(), 2) +
           " lower " + Fixed(test.LowerBound(), 2) + " upper " + Fixed(test.UpperBound(), 2) +
           " elo " + Fixed(test.Elo(), 1) + " error " + Fixed(test.EloError(), 1) + " penta " +
           penta;
}

std::string SprtVerdictLine(const TSprt& test) {
    return std::string("sprt: verdict ") + VerdictName(test.Verdict()) + " pairs " +
           std::to_string(test.PairCount()) + " llr " + Fixed(test.Llr(), 2) + " elo " +
           Fixed(test.Elo(), 1) + " error " + Fixed(test.EloError(), 1);
}

}  // namespace pinarki
