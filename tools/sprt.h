// The sequential probability ratio test of a match: is the side under test at least ELO1 points
// stronger than its opponent, or at most ELO0? Games come in pairs of the same layout with the
// colours swapped, and each pair's score for the side under test (0, 1/2, 1, 3/2 or 2 points)
// counts once, so that the advantage of a colour or a layout falls out of the variance: the
// pentanomial form of the test. The log-likelihood ratio is the normal approximation on the
// logistic Elo scale that engine testers use, and the test accepts a hypothesis when it leaves
// the bounds that the error rates alpha and beta set.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace pinarki {

// The expected score of a side `elo` points stronger: 1 / (1 + 10^(-elo / 400)).
double EloScore(double elo);
// The Elo difference of an expected score within (0, 1).
double ScoreElo(double score);

enum class TSprtVerdict : std::uint8_t { None, H0, H1 };

class TSprt {
  public:
    TSprt(double elo0, double elo1, double alpha = 0.05, double beta = 0.05);

    // A game pair's result: the points (0 to 4) of the side under test in halves of a game, so
    // 0 is two losses, 2 a win and a loss (or two draws) and 4 two wins.
    void AddPair(int halfPoints);
    // Game `index` (from 1) of a match with --swap-colours, scoring `halfPoints` (0, 1 or 2)
    // for the settings given for white: games 4k + 1 and 4k + 3 are a pair (the rectangle's,
    // colours given, then swapped), 4k + 2 and 4k + 4 the other. True when the game completes a
    // block of four, both its pairs counted.
    bool AddGame(std::int32_t index, int halfPoints);
    // The pairs counted so far by their score: Pairs()[k] of k half points.
    const std::array<std::int64_t, 5>& Pairs() const { return pairs_; }
    std::int64_t PairCount() const;

    // The log-likelihood ratio of the pairs so far, and the bounds it is tested against.
    double Llr() const;
    double LowerBound() const { return lower_; }
    double UpperBound() const { return upper_; }
    TSprtVerdict Verdict() const;

    // The Elo difference the pairs show, and the half-width of its 95% interval (0 before any
    // pair).
    double Elo() const;
    double EloError() const;

  private:
    // The mean and variance of a pair's score per game (0 to 1), each class counted with half a
    // pair more than it holds.
    void Moments(double& mean, double& variance) const;

    double score0_, score1_;
    double lower_, upper_;
    std::array<std::int64_t, 5> pairs_{};
    int pending_[2] = {0, 0};  // the first game of each layout's pair in the current block
};

// The test's line after a block of games, and the verdict's line at the end (the console's
// formats):
//   sprt pairs <n> llr <x> lower <x> upper <x> elo <x> error <x> penta <n0>,<n1>,<n2>,<n3>,<n4>
//   sprt: verdict <H0|H1|none> pairs <n> llr <x> elo <x> error <x>
std::string SprtLine(const TSprt& test);
std::string SprtVerdictLine(const TSprt& test);

}  // namespace pinarki
