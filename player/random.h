// The random term of the evaluations: one draw of 0..9 per evaluation.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace pinarki {

namespace random_detail {
inline constexpr std::uint64_t Mul = 6364136223846793005ull;
inline constexpr std::uint64_t Add = 1442695040888963407ull;
// Jumps[k]: the step x -> m x + a that equals 2^k single steps.
struct TJump {
    std::uint64_t Mul, Add;
};
constexpr std::array<TJump, 32> MakeJumps() {
    std::array<TJump, 32> j{};
    TJump step{Mul, Add};
    for (auto& e : j) {
        e = step;
        step = {step.Mul * step.Mul, step.Add * step.Mul + step.Add};  // the step done twice
    }
    return j;
}
inline constexpr std::array<TJump, 32> Jumps = MakeJumps();
// Small[n]: n single steps at once, for the common short skips.
constexpr std::array<TJump, 128> MakeSmall() {
    std::array<TJump, 128> s{};
    TJump step{1, 0};
    for (auto& e : s) {
        e = step;
        step = {step.Mul * Mul, step.Add * Mul + Add};  // one more step
    }
    return s;
}
inline constexpr std::array<TJump, 128> Small = MakeSmall();
}  // namespace random_detail

// A small seeded generator: a 64-bit linear congruential sequence whose high 32 bits are scaled
// to 0..9 by a multiply and a shift. It is drawn at every leaf of every search, so it must cost
// next to nothing; its quality is far beyond what a 0..9 tie-breaking term needs. A source made
// with TRandom::Off() draws 0 every time, which makes the evaluations and the searches
// deterministic.
//
// The seed is mixed on entry (the finaliser of splitmix64) before it becomes the state: taken
// as it is, consecutive seeds would start the sequence at neighbouring states, whose draws follow
// one another in a regular pattern, and a test run over seeds 1..N would sample quasi-randomly.
class TRandom {
  public:
    explicit TRandom(std::uint64_t seed) : state_(MixSeed(seed)), enabled_(true) {}
    static TRandom Off() { return TRandom(); }
    // Seeded from the clock, as the program does once at start.
    static TRandom FromClock();

    bool Enabled() const { return enabled_; }
    void Seed(std::uint64_t seed) {
        state_ = MixSeed(seed);
        enabled_ = true;
    }

    static constexpr std::uint64_t MixSeed(std::uint64_t z) {
        z += 0x9E3779B97F4A7C15ull;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // A uniform integer from 0 to 9 (0 when the source is off).
    int Draw() {
        if (!enabled_) return 0;
        state_ = state_ * random_detail::Mul + random_detail::Add;
        return int(((state_ >> 32) * 10) >> 32);
    }

    // The largest of `n` draws, drawn at once (0 when the source is off or n is 0): it is x with
    // probability ((x + 1) / 10)^n - (x / 10)^n. For n = 1 it is one plain draw.
    int DrawMax(std::uint64_t n) {
        if (!enabled_ || n == 0) return 0;
        if (n == 1) return Draw();
        // A uniform value in [0, 1) from the high halves of two steps.
        state_ = state_ * random_detail::Mul + random_detail::Add;
        const std::uint64_t high = state_ >> 32;
        state_ = state_ * random_detail::Mul + random_detail::Add;
        const double u = double((high << 21) ^ (state_ >> 43)) * 0x1p-53;
        for (int x = 0; x < 9; ++x)
            if (u < std::pow((x + 1) / 10.0, double(n))) return x;
        return 9;
    }

    // Moves on as if `n` more draws had been made, in log2(n) steps: the search uses it for the
    // draws of leaves that cannot decide a score.
    void Skip(std::uint32_t n) {
        if (!enabled_) return;
        if (n < random_detail::Small.size()) {
            state_ = state_ * random_detail::Small[n].Mul + random_detail::Small[n].Add;
            return;
        }
        for (int bit = 0; n != 0; ++bit, n >>= 1)
            if (n & 1)
                state_ = state_ * random_detail::Jumps[bit].Mul + random_detail::Jumps[bit].Add;
    }

    // The generator of a helper thread of one search: seeded through the same mixing from a
    // base drawn once per search from this generator (`base`, see NextBase) and the thread's
    // number. Off when this source is off.
    TRandom ForThread(std::uint64_t base, std::uint32_t thread) const {
        return enabled_ ? TRandom(base + thread) : TRandom();
    }
    // One step of the sequence, whole: the base of a search's helper generators.
    std::uint64_t NextBase() {
        if (!enabled_) return 0;
        state_ = state_ * random_detail::Mul + random_detail::Add;
        return state_;
    }

  private:
    TRandom() = default;
    std::uint64_t state_ = 0;
    bool enabled_ = false;
};

}  // namespace pinarki
