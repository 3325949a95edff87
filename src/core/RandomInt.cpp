/*
 * Draws from the kit's generator, asserting the bound first where NDEBUG is not defined.
 */
#include "core/RandomInt.hpp"

#include "kit/Random.hpp"

#include <cassert>

namespace tarnix {

std::int64_t randomInt(std::int64_t n)
{
    assert(n >= 1);
    return kit::Random::uniform(n);
}

}
