/*
 * Checks three small helpers: thousands grouping, UUID text and random numbers. The last two are
 * tied together, because makeUuid() draws its bits from kit::Random, so a fixed seed makes its
 * text predictable. Seed and script are state shared by all callers of kit::Random, which is why a
 * test sets its seed again before each sequence it wants repeated.
 */
#include "kit/NumberFormat.hpp"
#include "kit/Random.hpp"
#include "kit/Uuid.hpp"
#include "support/GameTest.hpp"

#include <array>
#include <limits>
#include <cstdio>
#include <regex>

using testsupport::GameTest;

TEST(NumberFormat, groupsThousands)
{
    // 999 and 1000 sit on either side of the first comma, and 123456 must not gain a leading one.
    // The smallest 64-bit value has no positive counterpart, so simply negating it before grouping
    // would overflow.
    const std::vector<std::pair<std::int64_t, std::string>> cases = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234, "1,234"}, {-1234567, "-1,234,567"},
        {123456, "123,456"}, {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(kit::groupedNumber(value), text) << value;
}

class UuidTest : public GameTest {};

TEST_F(UuidTest, uuidIsVersionFourUpperCase)
{
    const std::regex shape("[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}");
    auto first = kit::makeUuid();
    EXPECT_TRUE(std::regex_match(first, shape)) << first;
    EXPECT_NE(first, kit::makeUuid());

    // Each field is its own bits, in order: the same words give the same text as ever.
    kit::Random::useSeed(7);
    // The masks fix the version digit at 4 and the top two bits of the second word at binary 10,
    // so its first digit is 8, 9, A or B. The high word must be drawn first, as makeUuid() does.
    const auto high = (kit::Random::word() & 0xFFFFFFFFFFFF0FFFull) | 0x4000ull;
    const auto low = (kit::Random::word() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
    char expected[37];
    std::snprintf(expected, sizeof expected, "%08X-%04X-%04X-%04X-%012llX", unsigned(high >> 32),
                  unsigned((high >> 16) & 0xFFFF), unsigned(high & 0xFFFF), unsigned(low >> 48),
                  static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    kit::Random::useSeed(7);
    EXPECT_EQ(kit::makeUuid(), expected);
}

class RandomTest : public GameTest {};

TEST_F(RandomTest, uniformOfOneIsAlwaysZero)
{
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(kit::Random::uniform(1), 0);
}

TEST_F(RandomTest, uniformCoversItsRangeEvenly)
{
    // 200000 draws over 100 values give 2000 expected per value, with a standard deviation of
    // about 44.5.
    std::array<int, 100> counts{};
    constexpr int draws = 200000;
    for (int i = 0; i < draws; ++i) {
        auto value = kit::Random::uniform(100);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 100);
        ++counts[static_cast<std::size_t>(value)];
    }
    for (int count : counts) EXPECT_NEAR(count, draws / 100, 300);   // about 7 standard deviations
}

TEST_F(RandomTest, seedMakesRunsRepeatAndScriptOverrides)
{
    kit::Random::useSeed(42);
    std::vector<std::int64_t> first;
    for (int i = 0; i < 10; ++i) first.push_back(kit::Random::uniform(1000));
    kit::Random::useSeed(42);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(kit::Random::uniform(1000), first[static_cast<std::size_t>(i)]);

    // Scripted values replace the seeded ones: 12 modulo 10 gives 2, and -1 wraps to 9 where the %
    // operator would leave -1.
    kit::Random::script({5, 12, -1});
    EXPECT_EQ(kit::Random::uniform(10), 5);
    EXPECT_EQ(kit::Random::uniform(10), 2);    // taken modulo n
    EXPECT_EQ(kit::Random::uniform(10), 9);
    EXPECT_EQ(kit::Random::scriptedLeft(), 0u);
}

TEST_F(RandomTest, seedTextIsANumberOrAnyTextAndEmptyMeansTheSystemSource)
{
    const auto draws = [] {
        std::vector<std::uint64_t> words;
        for (int i = 0; i < 4; ++i) words.push_back(kit::Random::word());
        return words;
    };
    kit::Random::useSeed(42);
    const auto fromNumber = draws();
    kit::Random::useSeedText("42");
    EXPECT_EQ(draws(), fromNumber);
    // Text that merely starts with a number must not be cut down to that number.
    kit::Random::useSeedText("42 goblins");
    const auto fromText = draws();
    EXPECT_NE(fromText, fromNumber);
    kit::Random::useSeedText("42 goblins");
    EXPECT_EQ(draws(), fromText);
    kit::Random::useSeedText("");
    EXPECT_NE(draws(), fromNumber);
}
