/*
 * Checks the random whole number drawn between two bounds, both included, at the places where
 * 64-bit arithmetic could overflow. The first two tests draw many times and look at where the
 * values fall; the last scripts the generator, so its results are exact.
 */
#include "kit/Random.hpp"
#include "support/GameTest.hpp"
#include "core/NumberFacade.hpp"

#include <limits>
#include <set>

using testsupport::GameTest;
using tarnix::NumberFacade;

namespace {

constexpr std::int64_t lowest = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t highest = std::numeric_limits<std::int64_t>::max();

}

class NumberFacadeTest : public GameTest {};

TEST_F(NumberFacadeTest, randomIntCoversItsClosedRange)
{
    EXPECT_EQ(NumberFacade::randomInt(5, 5), 5);
    // With the bounds reversed, the result is the first one, not an error.
    EXPECT_EQ(NumberFacade::randomInt(5, 3), 5);
    for (auto [min, max] : std::vector<std::pair<std::int64_t, std::int64_t>>{{1, 6}, {lowest, lowest + 5}, {highest - 5, highest}}) {
        SCOPED_TRACE(min);
        std::set<std::int64_t> seen;
        // Six possible values and 300 draws make a missed value practically impossible, so a
        // smaller set means a bound is never reached.
        for (int draw = 0; draw < 300; ++draw) {
            const std::int64_t value = NumberFacade::randomInt(min, max);
            ASSERT_GE(value, min);
            ASSERT_LE(value, max);
            seen.insert(value);
        }
        EXPECT_EQ(seen.size(), 6u);
    }
}

TEST_F(NumberFacadeTest, randomIntTakesRangesWiderThanTheLargestNumber)
{
    // Each of these is wider than the shared generator takes, and the whole 64-bit range
    // wraps its width to 0; none may overflow.
    for (auto [min, max] : std::vector<std::pair<std::int64_t, std::int64_t>>{
             {lowest, highest}, {lowest, 0}, {-10, highest}, {lowest, highest - 1}}) {
        SCOPED_TRACE(min);
        // Unsigned subtraction wraps instead of overflowing: from lowest to highest it gives 2^64
        // - 1, which a signed difference could not hold.
        const double width = static_cast<double>(static_cast<std::uint64_t>(max) - static_cast<std::uint64_t>(min));
        bool sawLowQuarter = false, sawHighQuarter = false;
        for (int draw = 0; draw < 200; ++draw) {
            const std::int64_t value = NumberFacade::randomInt(min, max);
            ASSERT_GE(value, min);
            ASSERT_LE(value, max);
            const double along = static_cast<double>(static_cast<std::uint64_t>(value) - static_cast<std::uint64_t>(min)) / width;
            sawLowQuarter |= along < 0.25;
            sawHighQuarter |= along > 0.75;
        }
        EXPECT_TRUE(sawLowQuarter);
        EXPECT_TRUE(sawHighQuarter);
    }
}

TEST_F(NumberFacadeTest, randomIntDrawsFromTheSharedGenerator)
{
    // Each call uses up one scripted number as the distance from the lower bound: 1 + 0 = 1, then
    // 1 + 5 = 6. Draws from another source would not match.
    kit::Random::script({0, 5});
    EXPECT_EQ(NumberFacade::randomInt(1, 6), 1);
    EXPECT_EQ(NumberFacade::randomInt(1, 6), 6);
}
