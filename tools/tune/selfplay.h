// The fitting tool's training games: the strong evaluation through a shallow search, or the
// normal search, plays either side; the positions of each finished game are kept with the
// game's result.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "position.h"
#include "strongeval.h"

namespace pinarki::tune {

// A small seeded generator of its own, so that the games are the same on every platform.
class TRng {
  public:
    explicit TRng(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A uniform integer in [0, n), n > 0.
    std::uint32_t Below(std::uint32_t n) { return std::uint32_t((Next() >> 32) * n >> 32); }

  private:
    std::uint64_t state_;
};

struct TPlaySettings {
    std::uint64_t Seed = 1;
    int Games = 100;
    int FirstGame = 0;        // the games' numbers run from here (each game's seed follows it)
    int RandomPlies = 8;      // each game opens with 2..RandomPlies random moves
    int MaxPlies = 400;       // a game still running here is cut and not labelled
    int Depth = 2;            // the plies of the players' search
    std::int32_t Noise = 20;  // each leaf's score gets a uniform 0..Noise-1 on top
    int HomeRuleEvery = 4;    // every so many games is played under the home rule (0: none)
    int SampleEvery = 2;      // every so many plies a position is kept
    // How many sides the normal search plays (0, 1 or 2; one: white and black in turn), at this
    // depth with its random term; the others search the strong evaluation.
    int NormalSides = 0;
    int NormalDepth = 2;
};

// One position of a finished game, with its result for the side to move (1 won, 0 lost).
struct TSample {
    std::array<std::int16_t, StrongFeatureCount> Features;
    std::int8_t Result;
    std::int32_t Game;
};

struct TPlayStats {
    int Finished = 0;
    int Cut = 0;      // reached MaxPlies or a side without moves: not labelled
    int Stalled = 0;  // reached MaxPlies with one side's pieces at home: that side's loss
    std::uint64_t Plies = 0;
};

// The starting position of game number `game`: the layouts, the first mover and the home rule
// taken in turn.
TPosition StartOfGame(int game, const TPlaySettings& settings);

// The move the search of `depth` plies chooses for the side to move under `weights`, the noise
// drawn from `rng`; NullMove when there is none.
TMove ChooseMove(const TPosition& pos, const TStrongWeights& weights, int depth, std::int32_t noise,
                 TRng& rng);

// Plays the games and returns the labelled positions: every SampleEvery-th after the random
// opening, of those in which the side to move cannot win at once.
std::vector<TSample> PlayGames(const TStrongWeights& weights, const TPlaySettings& settings,
                               TPlayStats* stats = nullptr);

}  // namespace pinarki::tune
