#pragma once
#include <cstdint>

namespace tarnix {

// A uniform random integer in 0..<n for every random rule of the game. A chance of
// 1 in n is `randomInt(n) == 0`; a percentage p succeeds when p >= randomInt(100) + 1.
// n must be at least 1.
std::int64_t randomInt(std::int64_t n);

}
