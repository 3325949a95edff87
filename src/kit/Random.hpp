#pragma once
// The one random source behind every game rule. Words come from the system's secure
// source, from a seeded generator (reproducible runs), or from a script (tests).
#include <cstdint>
#include <string>
#include <vector>

namespace kit {

class Random {
public:
    // A uniform integer in 0..<n, without modulo bias; n must be at least 1.
    static std::int64_t uniform(std::int64_t n);
    // A uniform 64-bit word.
    static std::uint64_t word();

    static void useSystemSource();
    static void useSeed(std::uint64_t seed);
    // Tests: the next uniform() calls answer these values in order (each taken modulo n);
    // when the script runs out, words come from the source set before.
    static void script(std::vector<std::int64_t> results);
    static std::size_t scriptedLeft();
    // The program's seed setting, read once at start: empty for the system source, a
    // number for that seed, any other text for a seed made from the text.
    static void useSeedText(const std::string& text);
};

}
