#include "core/NumberFacade.hpp"

#include "core/RandomInt.hpp"
#include "kit/Random.hpp"

#include <limits>

namespace tarnix {

std::int64_t NumberFacade::randomInt(std::int64_t min, std::int64_t max)
{
    if (max < min) return min;
    // The width is worked out in unsigned arithmetic: a range wider than the largest
    // signed number (say from a large negative to a large positive) must not overflow.
    const std::uint64_t width = static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min) + 1;
    std::uint64_t offset = 0;
    if (width == 0) {
        offset = kit::Random::word();   // every 64-bit integer
    } else if (width <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
        offset = static_cast<std::uint64_t>(tarnix::randomInt(static_cast<std::int64_t>(width)));
    } else {
        // Wider than the shared generator takes: draw words until one falls in the range,
        // which more than half of them do.
        do {
            offset = kit::Random::word();
        } while (offset >= width);
    }
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(min) + offset);
}

}
