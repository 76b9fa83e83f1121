// The random term of the evaluations: one draw of 0..9 per evaluation.
#pragma once

#include <cstdint>

namespace pinarki {

// A small seeded generator: a 64-bit linear congruential sequence whose high 32 bits are scaled
// to 0..9 by a multiply and a shift. It is drawn at every leaf of every search, so it must cost
// next to nothing; its quality is far beyond what a 0..9 tie-breaking term needs. A source made
// with TRandom::Off() draws 0 every time, which makes the evaluations and the searches
// deterministic.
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
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return int(((state_ >> 32) * 10) >> 32);
    }

private:
    TRandom() = default;
    std::uint64_t state_ = 0;
    bool enabled_ = false;
};

}  // namespace pinarki
