// Match data as the other player's copy of the game sends it: what we write reads back,
// and data that breaks any rule is refused, never read as a new match.
#include "online/MatchDetails.hpp"

#include "kit/Log.hpp"
#include "support/GameTest.hpp"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace tarnix {
namespace {

using nlohmann::json;

// Builds two valid sides, encodes them with PvpEncoder, and either reads them back or parses the
// archive into JSON, changes it and decodes it again. The ids in this list are those the decoder
// is told are in the match, and bothSides uses exactly these two, so an untouched archive is valid
// and a refusal comes from the change a test made. Console capture runs from SetUp to TearDown,
// because the log is part of what is checked: refused data must leave an error line, while absent
// data must leave none.
const std::vector<std::string> seated{"T:ANN", "T:BOB"};

std::shared_ptr<TameMatchDetails> side(const std::string& id, const std::string& name, TameItemType type,
                                       std::int64_t health, std::int64_t maxHealth, std::int64_t strength, std::int64_t bet)
{
    // A new object on each call, so a test may write through the shared pointer without changing
    // the sides another call returned.
    auto details = std::make_shared<TameMatchDetails>();
    details->playerId = id;
    details->playerName = name;
    details->tameType = type;
    details->health = health;
    details->maxHealth = maxHealth;
    details->strength = strength;
    details->betAmount = bet;
    return details;
}

MatchDetails bothSides()
{
    MatchDetails details;
    // Bob stands first although Ann leads the seated list, so a reader that sorted by seat would
    // fail the order check. The numbers touch the limits: Ann has health 0, maximum 1 and strength
    // 1, and Bob's strength of 20 is the highest accepted, as 21 is refused below.
    details.tames = {side("T:BOB", "Bob", TameItemType::tame3, 7, 15, 20, 50),
                     side("T:ANN", "Ann", TameItemType::tame2, 0, 1, 1, 1000)};
    return details;
}

std::vector<std::uint8_t> bytesOf(const std::string& text)
{
    // The braces pick the iterator-range constructor, since string iterators cannot turn into byte
    // values. No terminating zero is added.
    return {text.begin(), text.end()};
}

class MatchDetailsTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // Started after the base set-up and stopped before the base tear-down, so the capture
        // covers the test body and not the fixture's own work.
        kit::Console::startCapture();
    }
    void TearDown() override
    {
        kit::Console::stopCapture();
        GameTest::TearDown();
    }
    static bool logged(const std::string& text)
    {
        const auto lines = kit::Console::captured();
        return std::any_of(lines.begin(), lines.end(), [&](const auto& line) { return line.find(text) != std::string::npos; });
    }
    // Our own archive of both sides, as JSON to change.
    static json archive()
    {
        // value() throws when encoding failed, so a broken writer stops the test here instead of
        // passing an empty archive on to the cases.
        const auto data = PvpEncoder::encodeMatchDetails(bothSides());
        return json::parse(data.value());
    }
    static DecodedMatchData decode(const json& document)
    {
        return PvpEncoder::decodeMatchData(bytesOf(document.dump()), seated);
    }
    // The two side objects of an archive.
    static json& firstSide(json& document) { return document["tameMatchDetailsKey"][0]; }
};

TEST_F(MatchDetailsTest, bothSidesReadBackInTheWritersOrder)
{
    const auto data = PvpEncoder::encodeMatchDetails(bothSides());
    ASSERT_TRUE(data);
    const auto document = json::parse(*data);
    EXPECT_EQ(document["$class"], "tarnix.MatchDetails");
    // The cast only satisfies firstSide's mutable parameter. Both keys must exist, because this
    // operator[] inserts a missing key, and the document is const.
    EXPECT_EQ(firstSide(const_cast<json&>(document))["$class"], "tarnix.TameMatchDetails");
    EXPECT_EQ(firstSide(const_cast<json&>(document))["matchTameTypeKey"], "tame3");

    kit::TurnBasedMatch match;
    // The ids of these two participants must match the owners of the sides, since a side whose
    // player is not in the match is refused.
    match.participants.resize(2);
    match.participants[0].player = kit::NetworkPlayer{"T:ANN", "Ann", "Ann"};
    match.participants[1].player = kit::NetworkPlayer{"T:BOB", "Bob", "Bob"};
    match.matchData = *data;
    const auto read = PvpEncoder::decodeMatchDetails(match);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->tames.size(), 2u);
    const auto expected = bothSides();
    for (std::size_t index = 0; index < 2; ++index) {
        const auto& got = *read->tames[index];
        const auto& want = *expected.tames[index];
        // Compares the seven fields by value. The sides are held by shared pointers, and comparing
        // those would compare addresses, which differ after any read.
        EXPECT_EQ(std::tie(got.playerId, got.playerName, got.tameType, got.health, got.maxHealth, got.strength, got.betAmount),
                  std::tie(want.playerId, want.playerName, want.tameType, want.health, want.maxHealth, want.strength,
                           want.betAmount));
    }
    EXPECT_FALSE(logged("KJD Error"));
}

TEST_F(MatchDetailsTest, noDataIsANewMatchAndNoSidesAreValid)
{
    // Zero bytes mean that nobody has written yet, so the status is none and nothing is logged.
    const auto none = PvpEncoder::decodeMatchData({}, seated);
    EXPECT_EQ(none.status, MatchDataStatus::none);
    EXPECT_FALSE(none.details);
    EXPECT_TRUE(kit::Console::captured().empty());

    // An archive holding an empty list of sides is still real data: it gives valid with details
    // present, not none.
    const auto empty = PvpEncoder::decodeMatchData(PvpEncoder::encodeMatchDetails(MatchDetails{}).value(), seated);
    EXPECT_EQ(empty.status, MatchDataStatus::valid);
    ASSERT_TRUE(empty.details);
    EXPECT_TRUE(empty.details->tames.empty());
}

TEST_F(MatchDetailsTest, anUnknownTameKindReadsAsWoodCritter)
{
    // A kind that is unknown text, a number or null does not refuse the data. The side starts as
    // tame3, so reading tame1 shows that the fallback was applied and the earlier kind did not
    // survive.
    for (const json& kind : {json("tame9"), json(""), json(3), json(nullptr)}) {
        auto document = archive();
        firstSide(document)["matchTameTypeKey"] = kind;
        const auto read = decode(document);
        ASSERT_EQ(read.status, MatchDataStatus::valid) << kind;
        EXPECT_EQ(read.details->tames[0]->tameType, TameItemType::tame1) << kind;
    }
}

TEST_F(MatchDetailsTest, dataThatBreaksARuleIsRefused)
{
    const std::vector<std::pair<const char*, std::function<void(json&)>>> cases{
        {"root of another class", [](json& d) { d["$class"] = "tarnix.Player"; }},
        {"a side of another class", [](json& d) { firstSide(d)["$class"] = "tarnix.TameItem"; }},
        {"another class nested anywhere",
         [](json& d) { firstSide(d)["extra"] = json{{"$class", "tarnix.Player"}, {"$id", 99}}; }},
        {"a class name that is no text", [](json& d) { d["$class"] = 5; }},
        {"sides not a list", [](json& d) { d["tameMatchDetailsKey"] = firstSide(d); }},
        {"sides missing", [](json& d) { d.erase("tameMatchDetailsKey"); }},
        {"a side that is null", [](json& d) { d["tameMatchDetailsKey"][1] = nullptr; }},
        {"three sides", [](json& d) {
             // A value copy of Bob's side, given an unused $id so that the archive does not hold
             // two objects under the same id.
             auto third = firstSide(d);
             third["$id"] = 50;
             d["tameMatchDetailsKey"].push_back(third);
         }},
        {"two sides of one player", [](json& d) { d["tameMatchDetailsKey"][1]["matchPlayerIdKey"] = "T:BOB"; }},
        {"a player not in the match", [](json& d) { firstSide(d)["matchPlayerIdKey"] = "T:CAT"; }},
        {"no player", [](json& d) { firstSide(d).erase("matchPlayerIdKey"); }},
        {"health above the maximum", [](json& d) { firstSide(d)["matchTameHealthKey"] = 16; }},
        {"negative health", [](json& d) { firstSide(d)["matchTameHealthKey"] = -1; }},
        {"maximum health 0", [](json& d) {
             // Health has to drop as well: the usual 7 over a maximum of 0 would already break the
             // rule on health above the maximum, and the check on the maximum itself would go
             // untested.
             firstSide(d)["matchTameHealthKey"] = 0;
             firstSide(d)["matchTameMaxHealthKey"] = 0;
         }},
        {"maximum health above the tames' range", [](json& d) { firstSide(d)["matchTameMaxHealthKey"] = 21; }},
        {"maximum health missing", [](json& d) { firstSide(d).erase("matchTameMaxHealthKey"); }},
        {"strength 0", [](json& d) { firstSide(d)["matchTameStrengthKey"] = 0; }},
        {"strength above the tames' range", [](json& d) { firstSide(d)["matchTameStrengthKey"] = 21; }},
        {"huge strength", [](json& d) { firstSide(d)["matchTameStrengthKey"] = 9223372036854775807LL; }},
        {"a bet outside the choices", [](json& d) { firstSide(d)["matchTameBetAmountKey"] = 49; }},
        {"no bet", [](json& d) { firstSide(d)["matchTameBetAmountKey"] = 0; }},
        {"a negative bet", [](json& d) { firstSide(d)["matchTameBetAmountKey"] = -1000; }},
        {"a bet as text", [](json& d) { firstSide(d)["matchTameBetAmountKey"] = "50"; }},
    };
    for (const auto& [name, change] : cases) {
        // A fresh archive for each case, so one change never adds to another.
        auto document = archive();
        change(document);
        // Restarts the capture, so that an error line from one case cannot stand in for a missing
        // line in the next.
        kit::Console::stopCapture();
        kit::Console::startCapture();
        const auto read = decode(document);
        EXPECT_EQ(read.status, MatchDataStatus::refused) << name;
        EXPECT_FALSE(read.details) << name;
        EXPECT_TRUE(logged(PvpEncoder::unarchiveErrorLine)) << name;
    }
}

TEST_F(MatchDetailsTest, unreadableOrOversizedBytesAreRefusedNotNew)
{
    auto padded = archive();
    // The name alone fills the whole byte limit, so the quotes, keys and other fields push the
    // archive over it. It stays well-formed JSON, which leaves size as the reason for refusal.
    firstSide(padded)["matchPlayerNameKey"] = std::string(PvpEncoder::maximumMatchDataBytes, 'x');
    // Covers text that does not parse, JSON whose root is no object, and a single zero byte. That
    // last one matters because it is not empty, so it must not pass for a new match.
    for (const auto& data : {bytesOf("not json"), bytesOf("{"), bytesOf("[]"), bytesOf("null"), std::vector<std::uint8_t>{0},
                             bytesOf(padded.dump())}) {
        const auto read = PvpEncoder::decodeMatchData(data, seated);
        // Cut to 20 characters so that a failure on the oversized case does not print the whole
        // name.
        EXPECT_EQ(read.status, MatchDataStatus::refused) << std::string(data.begin(), data.end()).substr(0, 20);
    }
    EXPECT_TRUE(logged(PvpEncoder::unarchiveErrorLine));
}

TEST_F(MatchDetailsTest, dataThatCannotBeMadeIsNotSent)
{
    // The failure stays set until it is cleared. The encoder must turn it into an empty result and
    // two log lines, the cause and its general archive error.
    kit::KeyedArchiver::setFailureForTesting("disk on fire");
    EXPECT_FALSE(PvpEncoder::encodeMatchDetails(bothSides()));
    EXPECT_TRUE(logged("Unexpected error: disk on fire."));
    EXPECT_TRUE(logged(PvpEncoder::archiveErrorLine));
    // Cleared before the next part, so that the second refusal is due to size and not to this
    // failure.
    kit::KeyedArchiver::setFailureForTesting({});

    // A name so long that the other player would refuse the data is not sent either.
    auto details = bothSides();
    details.tames[0]->playerName = std::string(PvpEncoder::maximumMatchDataBytes, 'x');
    EXPECT_FALSE(PvpEncoder::encodeMatchDetails(details));
}

}
}
