// The random term of the evaluations: one draw of 0..9 per evaluation.
#pragma once

#include <cstdint>

namespace pinarki {

// A small seeded generator (splitmix64). A source made with TRandom::Off() draws 0 every time,
// which makes the evaluations and the searches deterministic.
class TRandom {
public:
    explicit TRandom(std::uint64_t seed) : state_(seed), enabled_(true) {}
    static TRandom Off() { return TRandom(); }
    // Seeded from the clock, as the program does once at start.
    static TRandom FromClock();

    bool Enabled() const { return enabled_; }
    void Seed(std::uint64_t seed) { state_ = seed; enabled_ = true; }

    // A uniform integer from 0 to 9 (0 when the source is off).
    int Draw() {
        if (!enabled_) return 0;
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return int(((z >> 32) * 10) >> 32);
    }

private:
    TRandom() = default;
    std::uint64_t state_ = 0;
    bool enabled_ = false;
};

}  // namespace pinarki
