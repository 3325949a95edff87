#pragma once
#include <cstdint>

namespace tarnix {

// Random numbers in a closed range.
class NumberFacade {
public:
    // A uniform integer from min to max, both included; min when max is below min. Any
    // range works, the whole 64-bit one included.
    static std::int64_t randomInt(std::int64_t min, std::int64_t max);
};

}
