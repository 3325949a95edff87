// The advisor's chain: each check in its place, each task's name, kind, picture and words.
#include "quests/TaskGenerator.hpp"

#include "QuestFixture.hpp"
#include "core/SwappedItemKey.hpp"
#include "core/UnlockKeys.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "items/ArmourItem.hpp"
#include "items/ClothingItem.hpp"
#include "items/FoodItem.hpp"
#include "items/MagicItem.hpp"
#include "items/MountItem.hpp"
#include "items/SpecialItem.hpp"
#include "items/StoryItem.hpp"
#include "items/TransportItem.hpp"
#include "kit/Resources.hpp"
#include "quests/PlayerQuests.hpp"
#include "ui/FontConfig.hpp"
#include "ui/ThemeConfig.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarnix {
namespace {

// A player for whom every check of the chain holds until a step of the table passes it.
class TaskGeneratorTest : public QuestFixture {
protected:
    // The advisor goes down a fixed chain of checks and names the task of the first that holds.
    // For the table test all must hold at the start, so this supplies what the empty members below
    // cannot: the pictures and an active quest.
    void SetUp() override
    {
        QuestFixture::SetUp();
        for (const auto* picture : {"directionArrow", "cloak", "inn", "shrine", "pickaxeB", "sword", "raft", "demon",
                                    "heatSource", "snowQueen", "sandLord", "argus", "swordE", "dragonMount",
                                    "portablePortal", "scroll", "forest", "demonShark", "snowForest", "dragonElite",
                                    "desertForest", "volcano", "videvazuzForest", "pvp", "rollForRiches", "quests",
                                    "gods"}) {
            kit::Resources::shared().add(picture);
        }
        // The active quest check holds while a quest is here, unlike the checks that hold while
        // something is missing; its row clears the list to pass it.
        quests.activeQuests.push_back(std::make_shared<Quest>(QuestType::delivery, QuestCategory::regular));
    }

    // A snapshot in part: food and water are copied as they are now, while the inventory and
    // quests are pointed at, and the respawn square and score are asked for through this. A
    // situation must therefore be built anew once food or water has changed.
    TaskSituation situation()
    {
        TaskSituation result{"Ana", food, water, &inventory, &quests, MapType::map1, {}, {}};
        result.respawnSquare = [this] { return respawn; };
        result.supporterScore = [this] { return score; };
        return result;
    }

    TaskDetails next() { return TaskGenerator().nextTask(situation()); }

    // Fills the inventory that situation() hands over. The base fixture's own() fills the quest
    // player's instead, which the advisor is not given here.
    void give(const std::shared_ptr<Item>& item) { inventory.addItem(item, item->count()); }

    // Stored as false: a flag counts as set whatever it holds.
    static void flag(const std::string& key) { UserDefaultsFacade::setBool(key, false); }
    // The checks that the table passes with this go by a saved key, with nothing put in the
    // inventory.
    static void swapped(std::string_view itemId) { flag(swappedItemKey(itemId)); }

    // At 0 the two health checks hold, at 1 they pass.
    std::int64_t food = 0;
    std::int64_t water = 0;
    PlayerInventory inventory;
    PlayerQuests quests;
    // Starts on the default square, which is what makes the inn check hold.
    Location respawn = startLocation;
    std::int64_t score = 0;
};

struct Expected {
    const char* name;
    Task task;
    std::optional<std::string> icon;
    std::string text;
};

// The words as spoken: a picture, then a blank, then the text.
std::string plainText(const Expected& expected)
{
    // The blank stays without a picture, so such a text starts with a space.
    return (expected.icon ? kit::AttributedString::objectReplacementCharacter : "") + (" " + expected.text);
}

// Returns nothing because ASSERT_EQ needs that: a failure there leaves this helper only, and the
// caller goes on with its next row.
void expectTask(const TaskDetails& details, const Expected& expected)
{
    EXPECT_EQ(details.taskName, expected.name);
    EXPECT_EQ(details.task, expected.task);
    EXPECT_EQ(details.taskAttributedString.string(), plainText(expected));
    // The string holds the same placeholder for whichever picture, so the name has to be read from
    // the attachment.
    const auto attachments = details.taskAttributedString.attachments();
    if (expected.icon) {
        ASSERT_EQ(attachments.size(), 1u);
        EXPECT_EQ(attachments[0].imageName, *expected.icon);
    } else {
        EXPECT_TRUE(attachments.empty());
    }
}

// The word is the name shown to the player and need not match the flag: infiniteVidevazuzKiller
// reads as Neverdora.
std::string biomeText(const std::string& biome)
{
    return "You should travel to The Infinite and defeat every enemy in The " + biome + " Biome, from The Vandry Book";
}

}

TEST_F(TaskGeneratorTest, eachCheckGivesItsTaskOnceEveryEarlierCheckIsPassed)
{
    using T = Task;
    struct Row {
        std::function<void()> pass;   // makes the row's condition fail, for the rows after it
        Expected expected;
    };
    // The order is the chain's order, and the steps add up: with nothing done the answer is New
    // player; once the introduction is flagged, food 0 gives No food; with food 1, water 0 gives
    // No water. A step that failed to pass its check, or passed a later one too, would make a
    // following row get the wrong task.
    const std::vector<Row> rows = {
        {[] { flag(TaskGenerator::introducedStoryKey); },
         {"New player", T::other, "directionArrow", "Select 'Gather' in the list"}},
        {[this] { food = 1; },
         {"No food", T::gather, std::nullopt,
          "Health dropping\n(Ana is starving. You should gather some food & then eat it)"}},
        {[this] { water = 1; },
         {"No water", T::drink, std::nullopt,
          "Health dropping.\n(Ana is thirsty. Find a lake or a settlement with a water source)"}},
        {[] { flag(craftTabUnlockedKey); },
         {"Gather rocks/trees", T::gather, std::nullopt, "Try gathering from Trees or Rocks"}},
        {[] { swapped("pickaxe"); },
         {"Craft pickaxe", T::basicPickaxe, std::nullopt,
          "Craft a Basic Pickaxe by selecting 'Craft' in the tabs"}},
        {[] { swapped("bow"); },
         {"Craft bow", T::woodenBow, std::nullopt, "Craft a Wooden Bow to Hunt enemies for Leather"}},
        {[] { swapped("map"); },
         {"Craft map", T::map, std::nullopt, "Craft a Map to find where you are, using Leather from Hunted enemies"}},
        {[this] { give(std::make_shared<ClothingItem>(ClothingItemType::bootsB, 1)); },
         {"Craft boots", T::woodenBoots, std::nullopt, "Craft some footwear to travel the Map"}},
        {[this] { give(std::make_shared<MountItem>(MountItemType::landMount4, 1)); },
         {"Get a mount", T::mount, std::nullopt,
          "Use \u2018Travel\u2019 in the list to explore a nearby Farm. They sell Mounts for quicker journeys"}},
        {[] { swapped("cloak"); },
         {"Craft cloak", T::other, "cloak",
          "Gather Lake Pearls from a nearby lake to make a Wooden Cloak. It helps with sneaking up on enemies"}},
        {[this] { give(std::make_shared<SpecialItem>(SpecialItemType::coin, 5)); },
         {"Sell at Marketplace", T::other, "inn",
          "Ana can sell resources you gather for Silver Coins, at a Village Coin Market"}},
        {[this] { respawn = Location{6, 7, MapType::map1}; },
         {"Stay at Inn", T::other, "inn",
          "Stay at a nearby Village Inn. This allows you to respawn from there when knocked unconscious"}},
        {[] { flag(magicTabUnlockedKey); },
         {"Unlock magic", T::other, "shrine", "Magicians' apprentices visit a Shrine to learn Magic"}},
        {[] { swapped("pickaxeB"); },
         {"Craft pickaxeB", T::other, "pickaxeB",
          "Creating a Advanced Pickaxe allows Ana to gather Metal from any Mountain"}},
        {[] { swapped("sword"); },
         {"Kill Tree Orcs", T::other, "sword",
          "Kill Tree Orc to obtain Tree Orc Fangs, allowing you to craft a Wooden Sword"}},
        {[this] { give(std::make_shared<TransportItem>(TransportItemType::raftC, 1)); },
         {"Get Raft", T::other, "raft",
          "Explore the island looking for a Seaport. That\u2019s the gateway to the High Seas"}},
        {[] { flag("bossKiller"); },
         {"Kill Demon", T::other, "demon",
          "Make sure you've crafted some decent weaponry, then head to the Demon's Clearburn Skull Castle in the East"}},
        {[this] { give(std::make_shared<MagicItem>(MagicItemType::heatSource, 1)); },
         {"Get Heat Source", T::other, "heatSource",
          "Ana will need a Magical Eternal Flame to enter Snow Biomes. Visit Magic in Camp tab"}},
        {[] { flag("bossesKiller"); },
         {"Kill Snow Queen", T::other, "snowQueen",
          "Get prepared with plenty of food (for health) & upgrades before finding the Snow Queen"}},
        {[] { flag("triBossKiller"); },
         {"Kill Sand Lord", T::other, "sandLord", "The Evil Sand Lord loves the heat provided by hot climates"}},
        {[this] { score = 70; },
         {"Support the App", T::other, "sandLord", "On the 'Top Supporters' section, try to score at least 70 points"}},
        {[] { flag("quadBossKiller"); },
         {"Kill Argus", T::other, "argus", "Hunt the Mighty Argus through the Portal in The Beyond"}},
        {[] {
             // The row is passed with all four pieces swapped, though its picture is that of the
             // sword alone.
             for (const auto* id : {"bowE", "cloakE", "swordE", "shieldE"}) swapped(id);
         },
         {"All Obsidian Armoury", T::other, "swordE", "Ana would look great in a full set of Obsidian"}},
        {[this] { give(std::make_shared<MountItem>(MountItemType::dragonMount, 1)); },
         {"Own a dragon", T::other, "dragonMount",
          "Visit The Beyond and fight a Dragon. If Ana wins, a Big Prize is waiting"}},
        {[this] { give(std::make_shared<MagicItem>(MagicItemType::portablePortal, 1)); },
         {"Create portable portal", T::other, "portablePortal",
          "Travelling around is far quicker with a magic Mobile Portal"}},
        {[this] {
             // None is owned before this, hence 28 in the text; afterwards none is missing and the
             // check passes.
             for (const auto& row : storyItemTypeTable) give(std::make_shared<StoryItem>(row.type, 1));
         },
         {"Find all scrolls", T::other, "scroll", "You need to acquire 28 more missing scrolls in Zozarudad to own them all."}},
        {[] { flag("firstMapKiller"); },
         {"Unlock firstMapKiller", T::other, "sandLord",
          "You should travel round Zozarudad and defeat every enemy from The Vandry Book"}},
        {[] { flag("secondMapKiller"); },
         {"Unlock secondMapKiller", T::other, "argus",
          "You should travel round The Beyond and defeat every enemy from The Vandry Book"}},
        {[] { flag("infiniteGrasslandKiller"); },
         {"Unlock infiniteGrasslandKiller", T::other, "forest", biomeText("Grassland")}},
        {[] { flag("quintetBossKiller"); },
         {"Kill Demon Shark", T::other, "demonShark",
          "Hunt the Terrifying Quorvane Demon Shark found in Atlantis somewhere in The Beyond"}},
        {[] { flag("infiniteSnowKiller"); }, {"Unlock infiniteSnowKiller", T::other, "snowForest", biomeText("Snow")}},
        {[] { flag("dragonEliteSlayer"); },
         {"Kill Elite Dragon", T::other, "dragonElite",
          "Hunt the All Powerful Dragon Elite found in the Dragon's Hive somewhere in The Beyond"}},
        {[] { flag("infiniteDesertKiller"); },
         {"Unlock infiniteDesertKiller", T::other, "desertForest", biomeText("Desert")}},
        {[] { flag("infiniteLavaKiller"); }, {"Unlock infiniteLavaKiller", T::other, "volcano", biomeText("Lava")}},
        {[] { flag("infiniteVidevazuzKiller"); },
         {"Unlock infiniteVidevazuzKiller", T::other, "videvazuzForest", biomeText("Neverdora")}},
        {[] { flag("pvper"); },
         {"Play PvP", T::other, "pvp", "Fight some real life 'PvP' opponents using the game network"}},
        {[] { flag("diceMaster"); },
         {"Highest score at Dice Game", T::other, "rollForRiches",
          "Visit any Skull Castle in The Infinite and achieve the highest possible score at Roll for Riches."}},
        {[this] { quests.activeQuests.clear(); },
         {"Active quest", T::other, "quests", "Ana has an Active Delivery Quest to complete"}},
        {[this] { give(std::make_shared<SpecialItem>(SpecialItemType::clanSkill1, 1)); },
         {"Unlock Clan Skill", T::other, "sandLord",
          "Why not create a Clan of 2 or more members using the game network"}},
        {[] {}, {"Become God", T::other, "gods", "Earn enough Levels to become The God of Gods."}},
    };
    // Asks first and passes after, so each row is met with every earlier step done and its own not
    // yet. The last row has an empty step, as nothing comes after it.
    for (std::size_t index = 0; index < rows.size(); ++index) {
        SCOPED_TRACE(rows[index].expected.name);
        expectTask(next(), rows[index].expected);
        rows[index].pass();
    }
}

TEST_F(TaskGeneratorTest, theIntroductionIsGivenOnceAndOnlyItKeepsTheDefaultLook)
{
    // One const generator answers both times, so what moves it on is the saved key, not a memory
    // of its own.
    const TaskGenerator generator;
    const auto first = generator.nextTask(situation());
    EXPECT_EQ(first.taskName, "New player");
    // Set by nextTask itself, which is why the same question gets another answer below with no
    // step taken in between. The first step of the table merely sets the same key again.
    EXPECT_TRUE(UserDefaultsFacade::hasValue(TaskGenerator::introducedStoryKey));
    const auto second = generator.nextTask(situation());
    EXPECT_EQ(second.taskName, "No food");
    for (const auto& run : first.taskAttributedString.runs()) EXPECT_FALSE(run.attributes.color);
    // Looks at the last run, where the words end, and expects the text colour of the realm given
    // in situation().
    const auto& words = second.taskAttributedString.runs().back().attributes;
    EXPECT_EQ(words.color, ThemeConfig::textColor(MapType::map1));
    EXPECT_EQ(words.font, FontConfig::boldFont());
}

// Each part passes the checks before the one under test and tries a value right beside its limit,
// using other boots, another mount and another raft than the table to show that several kinds will
// do.
TEST_F(TaskGeneratorTest, theEdgesOfTheChecks)
{
    flag(TaskGenerator::introducedStoryKey);
    // Starving with water alone: water is a food.
    give(std::make_shared<FoodItem>(FoodItemType::water, 1));
    // Food is still 0, but with something to eat in the inventory the answer is to eat, not to
    // gather.
    expectTask(next(), {"Eat food", Task::eatFood, std::nullopt,
                        "Ana is starving. Select the 'Inventory' tab to access food"});
    // Emptied in place, so the pointer given by situation() still leads here.
    inventory = PlayerInventory();

    food = water = 1;
    // These lines pass everything before the inn, and also the magic, pickaxe and sword checks
    // after it, so that the raft comes next once the inn is passed.
    for (const auto* key : {craftTabUnlockedKey, magicTabUnlockedKey}) flag(key);
    for (const auto* id : {"pickaxe", "bow", "map", "cloak", "pickaxeB", "sword"}) swapped(id);
    give(std::make_shared<ClothingItem>(ClothingItemType::boots, 1));
    give(std::make_shared<MountItem>(MountItemType::landMount1, 1));
    give(std::make_shared<SpecialItem>(SpecialItemType::coin, 1));
    // The default square in another realm is still the default square.
    respawn = Location{6, 6, MapType::map2};
    EXPECT_EQ(next().taskName, "Stay at Inn");
    // One off in the first number, where the table was off in the second. Either passes, so both
    // numbers count while the realm, by the case above, does not.
    respawn = Location{7, 6, MapType::map1};
    EXPECT_EQ(next().taskName, "Get Raft");

    give(std::make_shared<TransportItem>(TransportItemType::raft, 1));
    give(std::make_shared<MagicItem>(MagicItemType::heatSource, 1));
    for (const auto* key : {"bossKiller", "bossesKiller", "triBossKiller"}) flag(key);
    // One short of the 70 asked for; 70 itself passes below.
    score = 69;
    EXPECT_EQ(next().taskName, "Support the App");

    score = 70;
    flag("quadBossKiller");
    for (const auto* id : {"bowE", "cloakE", "swordE", "shieldE"}) swapped(id);
    give(std::make_shared<MountItem>(MountItemType::dragonMount, 1));
    give(std::make_shared<MagicItem>(MagicItemType::portablePortal, 1));
    // 25 of the 28 scrolls, out of order.
    for (auto index = storyItemTypeTable.size(); index-- > 3;) {
        // index runs from 27 down to 3, since it is lowered after the test, so the first three of
        // the table stay missing: 28 - 25 = 3. Going backwards shows that the order of collecting
        // does not matter.
        give(std::make_shared<StoryItem>(storyItemTypeTable[index].type, 1));
    }
    expectTask(next(), {"Find all scrolls", Task::other, "scroll",
                        "You need to acquire 3 more missing scrolls in Zozarudad to own them all."});
}

TEST_F(TaskGeneratorTest, nothingToAskCountsAsNothingOwnedAndNothingSaved)
{
    flag(TaskGenerator::introducedStoryKey);
    // Only food and water are set, to get past the health checks; the rest keeps its defaults. The
    // chain reaches the boots before it needs the respawn square, the score or the quests, so the
    // missing inventory is what this tries.
    TaskSituation bare;
    bare.food = bare.water = 1;
    flag(craftTabUnlockedKey);
    // These keys are saved apart from the inventory, so their checks can pass without one.
    for (const auto* id : {"pickaxe", "bow", "map"}) swapped(id);
    // No inventory: no boots.
    EXPECT_EQ(TaskGenerator().nextTask(bare).taskName, "Craft boots");
}

}
