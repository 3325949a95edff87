/*
 * Checks how DecodeIntFacade turns stored values into 64-bit integers, first through a keyed
 * archive and then directly on text. For the archive cases, roundTrip archives a Probe whose
 * content is written by the test's lambda, and unarchiving it runs decodeInt on the result.
 */
#include "kit/KeyedArchiver.hpp"
#include "core/DecodeIntFacade.hpp"
#include "support/GameTest.hpp"

#include <functional>

using tarnix::DecodeIntFacade;
using testsupport::GameTest;

namespace {

// A one-key record whose stored form each case chooses, read back with decodeInt.
struct Probe : kit::Coding {
    // Must be set before archiving, since calling an empty std::function throws; decode leaves it
    // empty.
    std::function<void(kit::KeyedArchiver&)> write;
    std::int64_t decoded = -999;

    std::string className() const override { return "tarnix.DecodeIntProbe"; }
    void encode(kit::KeyedArchiver& coder) const override { write(coder); }
    static std::shared_ptr<Probe> decode(kit::KeyedUnarchiver& coder)
    {
        auto probe = std::make_shared<Probe>();
        // The fallback 42 matches no stored number, so getting 42 means decodeInt fell back, while
        // -999 means no probe came back.
        probe->decoded = DecodeIntFacade::decodeInt(coder, "value", 42);
        return probe;
    }
};

std::int64_t roundTrip(std::function<void(kit::KeyedArchiver&)> write)
{
    kit::registerClass<Probe>("tarnix.DecodeIntProbe");
    Probe probe;
    probe.write = std::move(write);
    auto bytes = kit::KeyedArchiver::archivedData(probe);
    EXPECT_TRUE(bytes.has_value());
    auto back = kit::KeyedUnarchiver::unarchivedObject<Probe>(*bytes);
    EXPECT_NE(back, nullptr);
    return back ? back->decoded : -999;
}

}

class DecodeIntFacadeTest : public GameTest {};

TEST_F(DecodeIntFacadeTest, decodeIntToleratesNumbersAndNumericTexts)
{
    EXPECT_EQ(roundTrip([](auto& c) { c.encodeInteger(17, "value"); }), 17);
    EXPECT_EQ(roundTrip([](auto& c) { c.encodeString("-15", "value"); }), -15);
    EXPECT_EQ(roundTrip([](auto& c) { c.encodeString("+8", "value"); }), 8);
    EXPECT_EQ(roundTrip([](auto& c) { c.encodeString("15a", "value"); }), 42);
    EXPECT_EQ(roundTrip([](auto& c) { c.encodeString(" 15", "value"); }), 42);
    // Twenty nines exceed INT64_MAX, about 9.2e18, and give the fallback rather than a clamped
    // value.
    EXPECT_EQ(roundTrip([](auto& c) { c.encodeString("99999999999999999999", "value"); }), 42);
    // Only "other" is written, so this covers a missing "value" key.
    EXPECT_EQ(roundTrip([](auto& c) { c.encodeBool(true, "other"); }), 42);
}

TEST(DecodeIntFacade, parsesOnlyWholeSignedIntegers)
{
    // Both int64 limits parse, but one past the maximum yields nullopt, as does a sign without
    // digits.
    const std::vector<std::pair<std::string, std::optional<std::int64_t>>> cases = {
        {"0", 0}, {"-15", -15}, {"+15", 15}, {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN}, {"9223372036854775808", std::nullopt},
        {"", std::nullopt}, {"+", std::nullopt}, {"-", std::nullopt}, {"+-1", std::nullopt},
        {"1 ", std::nullopt}, {"1.5", std::nullopt}, {"0x10", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(DecodeIntFacade::parseInteger(text), expected) << text;
}
