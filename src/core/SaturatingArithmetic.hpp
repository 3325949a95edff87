#pragma once
// Conversions for item formulas whose inputs may come from a damaged saved game: results
// stay within the 64-bit range instead of overflowing, and a value that is not a number
// counts as 0.
#include <cstdint>

namespace tarnix {

// The nearest whole number, halves away from zero (2.5 gives 3, −2.5 gives −3).
std::int64_t roundedHalfAwayFromZero(double value);
// The whole part, dropping the fraction (2.9 gives 2, −2.9 gives −2).
std::int64_t truncatedTowardZero(double value);
std::int64_t saturatingProduct(std::int64_t left, std::int64_t right);
std::int64_t saturatingSum(std::int64_t left, std::int64_t right);
std::int64_t saturatingDifference(std::int64_t left, std::int64_t right);

}
