// The adventure page's texts: each names what its boss's victory means, with the values
// the page fills in, in their order.
#include "quests/StoryConfig.hpp"

#include "core/UserDefaultsFacade.hpp"
#include "state/StateFixture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tarnix {
namespace {

class StoryConfigTest : public StateFixture {};

// Where each value is found, each after the one before it; npos once one is missing.
std::size_t positionOfAllInOrder(const std::string& text, const std::vector<std::string>& values)
{
    std::size_t at = 0;
    for (const auto& value : values) {
        at = text.find(value, at);
        if (at == std::string::npos) return at;
        at += value.size();
    }
    return at;
}

const std::string eightBlanks(8, ' ');

}

TEST_F(StoryConfigTest, eachTextFillsInItsValuesInOrder)
{
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> builder;
        std::vector<std::string> values;
        bool indented;
        bool tellsOfTheScroll;
    };
    const std::string eve = "Eve";
    const std::vector<Case> cases = {
        {"castle revisited", StoryConfig::castleRevisitedText, {eve, "Skull Castle"}, false, false},
        {"demon", StoryConfig::demonKilledText, {eve, "Skull Castle", "Demon", "Damerel"}, true, true},
        {"snow queen", StoryConfig::snowQueenKilledText, {"Snow Queen", eve}, false, true},
        {"sand lord", StoryConfig::sandLordKilledText, {eve, "Sand Lord", "The Beyond"}, false, true},
        {"argus", StoryConfig::argusKilledText,
         {"Argus", "Silver Coins", "The Beyond", "The Infinite", "Mobile Portal", "The Infinite", "The Infinite",
          "The Infinite", eve},
         false, false},
        {"demon shark", StoryConfig::demonSharkKilledText,
         {eve, "Quorvane Demon Shark", "Vandry Book", "Quorvane Demon Shark"}, true, false},
        {"elite dragon", StoryConfig::dragonEliteKilledText,
         {eve, "Vandry Quest", "Dragon Elite", "Vandry Book", "Zozarudad", "The Beyond", "The Infinite"}, true, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const auto text = each.builder(eve);
        EXPECT_NE(positionOfAllInOrder(text, each.values), std::string::npos) << text;
        EXPECT_EQ(text.rfind(eightBlanks, 0) == 0, each.indented);
        EXPECT_EQ(text.find(StoryConfig::newScrollSentence) != std::string::npos, each.tellsOfTheScroll);
    }
}

TEST_F(StoryConfigTest, aBossIsNamedAsANewEnemyOfItsKindIs)
{
    // Once the first boss has been beaten, its kind comes back as a wraith, and the story
    // follows the name.
    EXPECT_NE(StoryConfig::demonKilledText("Eve").find("the Demon is dead"), std::string::npos);
    UserDefaultsFacade::setBool("bossKiller", true);
    EXPECT_NE(StoryConfig::demonKilledText("Eve").find("the Demon Wraith is dead"), std::string::npos);
}

}
