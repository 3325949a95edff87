#pragma once
// Pseudo-random times and pitches for scattered crackles, chirps and rattles: the same
// numbers on every making, so a sound never changes between plays or runs.
#include <cstdint>

namespace tarnix {

class SoundScatter {
public:
    explicit SoundScatter(std::uint32_t seed) : state(seed) {}
    // A number from `from` up to `to`.
    double next(double from, double to)
    {
        state = state * 1664525u + 1013904223u;
        return from + (to - from) * static_cast<double>(state >> 8) / 16777216.0;
    }

private:
    std::uint32_t state;
};

}
