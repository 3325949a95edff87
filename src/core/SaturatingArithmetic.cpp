/*
 * Does 64-bit arithmetic that stops at the ends of the range, using the compiler's overflow checks
 * for integers and range checks before casting doubles.
 */
#include "core/SaturatingArithmetic.hpp"

#include <cmath>
#include <limits>

namespace tarnix {
namespace {

using Limits = std::numeric_limits<std::int64_t>;

// A whole-numbered double as an integer, held at the ends of the range.
std::int64_t clampedToInt64(double whole)
{
    // NaN fails both comparisons below and would reach the cast, which is undefined for it.
    if (std::isnan(whole)) return 0;
    // 2^63 is exactly representable; anything at or above it does not fit.
    if (whole >= 9223372036854775808.0) return Limits::max();
    // -2^63 itself fits, hence the strict comparison.
    if (whole < -9223372036854775808.0) return Limits::min();
    return static_cast<std::int64_t>(whole);
}

}

std::int64_t roundedHalfAwayFromZero(double value)
{
    return clampedToInt64(std::round(value));
}

std::int64_t truncatedTowardZero(double value)
{
    return clampedToInt64(std::trunc(value));
}

std::int64_t saturatingProduct(std::int64_t left, std::int64_t right)
{
    std::int64_t product = 0;
    if (!__builtin_mul_overflow(left, right, &product)) return product;
    // Equal signs can only overflow upward, and a zero factor never gets here.
    return (left < 0) == (right < 0) ? Limits::max() : Limits::min();
}

std::int64_t saturatingSum(std::int64_t left, std::int64_t right)
{
    std::int64_t sum = 0;
    if (!__builtin_add_overflow(left, right, &sum)) return sum;
    // A sum overflows only when both signs agree, so one sign decides.
    return right < 0 ? Limits::min() : Limits::max();
}

std::int64_t saturatingDifference(std::int64_t left, std::int64_t right)
{
    std::int64_t difference = 0;
    if (!__builtin_sub_overflow(left, right, &difference)) return difference;
    // Subtracting a negative number can only overflow upward.
    return right < 0 ? Limits::max() : Limits::min();
}

}
