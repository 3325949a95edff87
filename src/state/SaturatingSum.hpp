#pragma once
#include <cstdint>
#include <limits>

namespace tarnix {

// left + right, held at the ends of the 64-bit range. Counts and stats read from a saved
// game are untrusted, so sums of them must not overflow.
inline std::int64_t saturatingSum(std::int64_t left, std::int64_t right)
{
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(left, right, &sum)) return sum;
    return right > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}
