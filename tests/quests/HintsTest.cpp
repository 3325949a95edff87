// The hints catalogue: its groups in order, their exact texts and icons, and the tips of
// each kind of map square.
#include "quests/Hints.hpp"

#include "combat/EnemyEncounterRecords.hpp"
#include "kit/EnumTable.hpp"
#include "kit/Resources.hpp"
#include "kit/UserDefaults.hpp"
#include "state/StateFixture.hpp"
#include "world/MapEnviron.hpp"
#include "world/MapEnvironType.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace tarnix {
namespace {

// The helpers take a hint line apart into its icon and its words, so that the tests can compare
// each with plain strings.
class HintsTest : public StateFixture {
protected:
    const Hints hints{kit::Color::black()};

    // What a line says after its icon and the space.
    static std::string text(const kit::AttributedString& line)
    {
        // Each line starts with the character that holds the icon's place, then a space. Searching
        // backwards from position 0 can match only at the very start, so an icon further on in the
        // line does not count.
        const std::string prefix = std::string(kit::AttributedString::objectReplacementCharacter) + " ";
        const auto plain = line.string();
        EXPECT_EQ(plain.rfind(prefix, 0), 0u) << plain;
        return plain.substr(prefix.size());
    }
    static std::vector<std::string> texts(const HintGroup& group)
    {
        std::vector<std::string> result;
        for (const auto& line : group.hints) result.push_back(text(line));
        return result;
    }
    static std::vector<std::string> images(const HintGroup& group)
    {
        std::vector<std::string> result;
        for (const auto& line : group.hints) {
            const auto attachments = line.attachments();
            // A line without exactly one icon gives "?", which matches no image name, so the
            // comparison fails with a readable result and front() is not called on an empty list.
            result.push_back(attachments.size() == 1 ? attachments.front().imageName : "?");
        }
        return result;
    }
    // Makes its own Hints, since a static helper cannot reach the fixture's member. The colour
    // does not matter to the texts.
    static HintGroup environ(MapEnvironType type) { return Hints(kit::Color::black()).environHints(MapEnviron(type)); }
};

}

TEST_F(HintsTest, eachTopicHasItsNameIconAndNumberOfLines)
{
    struct Case {
        // Holds a pointer to a member function; calling it with a Hints object runs that topic's
        // method on it.
        std::function<HintGroup(const Hints&)> build;
        const char* name;
        const char* image;
        std::size_t lines;
    };
    const std::vector<Case> cases = {
        {&Hints::eventHints, "Events", "eventTicket", 4},
        {&Hints::nightHints, "Night", "smallNight", 4},
        {&Hints::alchemyHints, "Alchemy", "alchemy", 6},
        {&Hints::questHints, "Quests", "quests", 3},
        {&Hints::dragonHints, "Dragon", "dragonMap", 7},
        {&Hints::marketHints, "Market", "coinMarket", 9},
        {&Hints::rollForRichesHints, "Roll for Riches", "rollForRiches", 6},
        {&Hints::academiaHints, "Academia", "academia", 5},
        {&Hints::fishingHints, "Fishing", "fishing", 5},
        {&Hints::gatheringHints, "Gathering", "gather", 8},
        {&Hints::huntingHints, "Hunting", "hunt", 4},
        {&Hints::fightingHints, "Fighting", "fight", 29},
        {&Hints::pvpHints, "PvP", "pvp", 12},
        {&Hints::enchantingHints, "Enchanting", "enchanting", 25},
        {&Hints::enhancementHints, "Enhancements", "enhancements", 5},
        {&Hints::clanHints, "Clans", "clans", 6},
        {&Hints::classHints, "Classes", "knight", 2},
        {&Hints::sleepHints, "Sleep", "sleep", 6},
        {&Hints::storyScrollHints, "Story Scrolls", "scroll", 5},
    };
    for (const auto& [build, name, image, lines] : cases) {
        SCOPED_TRACE(name);
        // The icon is registered before the group is built, as its lines carry the icon from the
        // start.
        kit::Resources::shared().add(image);
        const auto group = build(hints);
        EXPECT_EQ(group.groupName, name);
        // This count also gives the next check its force: Each is satisfied by an empty list, and
        // no count in the table is zero.
        EXPECT_EQ(group.hints.size(), lines);
        EXPECT_THAT(images(group), testing::Each(testing::StrEq(image)));
    }
    // Unlike the other topics, the general hints have an icon for each line: seven lines with six
    // images, the map being used twice.
    for (const char* image : {"achievement", "tab_actions", "health", "meat", "map", "bed"}) {
        kit::Resources::shared().add(image);
    }
    const auto general = hints.generalHints();
    EXPECT_EQ(general.groupName, "General");
    EXPECT_THAT(images(general), testing::ElementsAre("achievement", "tab_actions", "health", "meat", "map", "map", "bed"));
}

TEST_F(HintsTest, linesNameItemsPlacesAndEnemiesByTheirOwnNames)
{
    EXPECT_EQ(text(hints.eventHints().hints[0]), "You can buy a Golden Event Ticket in Gem Shop when event countdowns start.");
    EXPECT_THAT(texts(hints.alchemyHints()),
                testing::ElementsAre("Each potion effect lasts for 60 minutes.",
                                     "Potions can be created using recipes from the Realm's Alchemists.",
                                     "Alchemy stations are at any Shrine within The Beyond.",
                                     "Defence Melting Potion stops enemies blocking more than 2 times in a row.",
                                     "Gluttony Potion keeps your food & water levels full.",
                                     "Invisibility Potion stops enemies randomly attacking you."));
    EXPECT_EQ(text(hints.marketHints().hints[2]), "Commodities are ONLY used for trading to make Silver Coins profit");
    EXPECT_EQ(text(hints.fishingHints().hints[4]), "The Infinite fish provide the much loved Sashimi");
    EXPECT_EQ(text(hints.gatheringHints().hints[7]),
              "The Magic Letter X allows auto-gathering of matching items forming an X shape around an item, if all 5 match");
    // Lines are picked by position, so adding or moving a fighting hint shifts these indexes.
    // Index 28 is the last of the 29 lines.
    const auto fighting = hints.fightingHints();
    EXPECT_EQ(text(fighting.hints[14]), "Looting an enemy that attacks you first, returns x2.0 resources");
    EXPECT_EQ(text(fighting.hints[28]),
              "Kill 50 of every Crossbreed in a biome to make Purebreds have a 1 in 100 chance of appearing, except in "
              "Videvazuzland");
    // Contains looks for a whole line anywhere in the list, so these three may move within the
    // group without failing the test.
    EXPECT_THAT(texts(hints.pvpHints()),
                testing::AllOf(testing::Contains("Kill a Demon to get a Fire Reptile"),
                               testing::Contains("Gather from trees for a chance of finding a Wood Critter"),
                               testing::Contains("Base damage done will be a max of 0.5% of your tame's strength")));
    EXPECT_EQ(text(hints.enchantingHints().hints[10]), "Hand Enchant with high power have more chance of landing a Critical Gather.");
    EXPECT_EQ(text(hints.clanHints().hints[3]), "Clan Gather Award allows you to gather by selecting rather than holding items");
    EXPECT_EQ(text(hints.sleepHints().hints[5]), "Magical Bed allows you to sleep automatically.");
    EXPECT_EQ(text(environ(MapEnvironType::desertShrubbery).hints[0]), "Desert biomes require the Magical Eternal Icicle");
    EXPECT_EQ(text(environ(MapEnvironType::snowField).hints[1]), "Snow biomes require the Magical Eternal Flame");
    EXPECT_EQ(text(environ(MapEnvironType::snowMountain).hints[1]), "Snow Mountains contain Ice Crystals");
    EXPECT_EQ(text(environ(MapEnvironType::membersArea).hints[1]), "Members can get refreshments from the Members' Citadel");
    // The two blanks before "The Beyond" are part of the text compared here.
    EXPECT_EQ(text(environ(MapEnvironType::portal).hints[4]), "You will likely recognise the map used in  The Beyond!");
}

TEST_F(HintsTest, theStartSquareFollowsTheMapWordsAtEachBuild)
{
    // With the defaults untouched, the vertical value comes first and the start square is 7, 7.
    EXPECT_EQ(text(hints.storyScrollHints().hints[4]),
              "Go back to game start if you lose Intro Scroll at Vertical 7, Horizontal 7.");
    auto& defaults = kit::UserDefaults::standard();
    // With this set to false the count starts one lower, so 7 becomes 6. The next setting puts the
    // horizontal value first, and the last two replace the words, giving "Column 6, Row 6".
    defaults.setBool(false, "mapStartsAtZeroOrOneKey");
    defaults.setBool(false, "mapSaysVerticalFirstKey");
    defaults.setString("Row", "verticalMapDescriptorKey");
    defaults.setString("Column", "horizontalMapDescriptorKey");
    // The same Hints object is used as before the settings changed. The new words appear because
    // the lines are built at each call and not kept from its construction.
    const auto scrolls = texts(hints.storyScrollHints());
    EXPECT_EQ(scrolls[4], "Go back to game start if you lose Intro Scroll at Column 6, Row 6.");
    EXPECT_EQ(scrolls[0], "Find Scrolls throughout Zozarudad to help your memory.");
}

TEST_F(HintsTest, linesAreDrawnInTheChosenColour)
{
    const auto dragon = Hints(kit::Color::white()).dragonHints();
    ASSERT_EQ(dragon.hints.size(), 7u);
    EXPECT_EQ(text(dragon.hints[1]), "Dragons move up to 2 spaces each time you do.");
    for (const auto& line : dragon.hints) {
        const auto& runs = line.runs();
        // A line is two runs, the icon and then the words. The size is asserted because the next
        // check reads the second run, the one that has to carry the colour.
        ASSERT_EQ(runs.size(), 2u);
        EXPECT_EQ(runs[1].attributes.color, kit::Color::white());
    }
    // The colour may change only how the lines look: the white and the black version have the same
    // words.
    EXPECT_EQ(texts(dragon), texts(hints.dragonHints()));
}

TEST_F(HintsTest, theCatalogueListsTopicsThenPlacesThenTheRestWithGeneralLast)
{
    const auto groups = hints.allHintGroups();
    // Asserted because the fixed positions below would reach past the end of a shorter list. The
    // 56 are 12 topics, 36 places at 12 to 47, seven more topics and the general group.
    ASSERT_EQ(groups.size(), 56u);
    std::vector<std::string> names;
    std::size_t lines = 0;
    for (const auto& group : groups) {
        names.push_back(group.groupName);
        lines += group.hints.size();
    }
    // The topics have 151 lines and the general group 7, which leaves 102 for the places. A line
    // added to any group has to be counted here too.
    EXPECT_EQ(lines, 260u);
    // The topics run in alphabetical order, and the places stand where their "Map: " heading
    // sorts, between Hunting and Market. Only General is out of order, at the very end.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 12),
              (std::vector<std::string>{"Academia", "Alchemy", "Clans", "Classes", "Dragon", "Enchanting", "Enhancements",
                                        "Events", "Fighting", "Fishing", "Gathering", "Hunting"}));
    EXPECT_EQ(names[12], "Map: " + displayName(MapEnvironType::atlantis));
    EXPECT_EQ(names[47], "Map: " + displayName(MapEnvironType::volcano));
    EXPECT_EQ(std::vector<std::string>(names.begin() + 48, names.end()),
              (std::vector<std::string>{"Market", "Night", "PvP", "Quests", "Roll for Riches", "Sleep", "Story Scrolls",
                                        "General"}));
    const auto at = [&](MapEnvironType type) {
        return std::find(names.begin(), names.end(), "Map: " + displayName(type)) - names.begin();
    };
    // The places are not strictly ordered by their case names: this pair has shrubbery ahead of
    // forest.
    EXPECT_LT(at(MapEnvironType::lavaShrubbery), at(MapEnvironType::lavaForest));
    // "Error 29" is the name of the group for no square at all, which must stay out of the
    // catalogue.
    EXPECT_THAT(names, testing::Not(testing::Contains("Error 29")));
}

TEST_F(HintsTest, eachSquareKindHasItsOwnTipsUnderItsIcon)
{
    for (const auto type : kit::allCases<MapEnvironType>()) {
        // This case stands for no square and has no tips; it is checked by itself at the end.
        if (type == MapEnvironType::none) continue;
        SCOPED_TRACE(std::string(kit::rawValue(type)));
        // The raw value of a kind of square is also the name of its icon, so a new kind needs an
        // image of the same name.
        kit::Resources::shared().add(std::string(kit::rawValue(type)));
        const auto group = environ(type);
        EXPECT_EQ(group.groupName, "Map: " + displayName(type));
        // At least two lines also means that the icon check after it never passes on an empty
        // list.
        EXPECT_GE(group.hints.size(), 2u);
        EXPECT_THAT(images(group), testing::Each(testing::StrEq(std::string(kit::rawValue(type)))));
    }
    EXPECT_THAT(texts(environ(MapEnvironType::lake)),
                testing::ElementsAre("Lakes are full of water creatures", "Lakes are a good source of pearls",
                                     "Lakes are full of drinkable water"));
    EXPECT_EQ(environ(MapEnvironType::village).hints.size(), 14u);
    EXPECT_EQ(environ(MapEnvironType::mountain).hints.size(), 6u);

    // Asking for no square gives an error name and an empty list, so a caller can still show the
    // group without a special case.
    const auto none = environ(MapEnvironType::none);
    EXPECT_EQ(none.groupName, "Error 29");
    EXPECT_TRUE(none.hints.empty());
}

TEST_F(HintsTest, enemyNamesAreReadWithoutTouchingTheRecordsOrTheInventory)
{
    // The test keeps its own pointer to the records it installs, so it can look afterwards at
    // whether anything was written to them.
    auto records = std::make_shared<StandaloneEnemyEncounterRecords>();
    EnemyEncounterRecords::install(records);
    const auto before = inventory().items.size();
    const auto atlantis = texts(environ(MapEnvironType::atlantis));
    // Asserted first because the lines at 1 and 2 are read next.
    ASSERT_EQ(atlantis.size(), 3u);
    EXPECT_EQ(atlantis[1], "Defeating 1000 of an aquatic enemy can reveal Atlantis (or 1000 of his flaming counterpart)");
    EXPECT_THAT(atlantis[2], testing::StartsWith("Atlantis is home to the "));
    // The line must be longer than the sentence with nothing in the gap, which shows that an
    // enemy's name was filled in without tying the test to which one.
    EXPECT_GT(atlantis[2].size(), std::string("Atlantis is home to the .").size());
    const auto hive = texts(environ(MapEnvironType::dragonHive));
    EXPECT_THAT(hive[2], testing::StartsWith("The Dragon Hive is home to the "));
    // The result is dropped on purpose. Building the whole catalogue reads the name of every enemy
    // it mentions, and only what that leaves behind matters here.
    hints.allHintGroups();
    EXPECT_EQ(inventory().items.size(), before);
    // Reading an enemy's name for a hint must not count as meeting it, and the check above holds
    // the player's items to the same number as before.
    EXPECT_TRUE(records->encounters.empty());
}

}
