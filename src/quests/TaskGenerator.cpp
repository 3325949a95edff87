/*
 * Chooses the single hint that tells the player what to do next. nextTask walks a fixed ladder of
 * conditions and returns at the first that is not met, so the order of the blocks is the order of
 * progress, with hunger and thirst ahead of the goals. The conditions read the situation handed in
 * and flags kept in the user defaults. Item ids and names are collected once by the constructor
 * and serve both the tests and the texts. The only thing written is the flag for the introduction.
 */
#include "quests/TaskGenerator.hpp"

#include "combat/Enemy.hpp"
#include "core/SwappedItemKey.hpp"
#include "core/TextUtilities.hpp"
#include "core/UnlockKeys.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "items/ArmourItem.hpp"
#include "items/ClothingItem.hpp"
#include "items/FoodItem.hpp"
#include "items/MagicItem.hpp"
#include "items/MountItem.hpp"
#include "items/PlayerInventory.hpp"
#include "items/ResourceItem.hpp"
#include "items/SpecialItem.hpp"
#include "items/StoryItemType.hpp"
#include "items/TypeTable.hpp"
#include "items/TransportItem.hpp"
#include "items/UtilityItem.hpp"
#include "items/WeaponItem.hpp"
#include "quests/PlayerQuests.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/FontConfig.hpp"
#include "ui/ThemeConfig.hpp"

#include <algorithm>
#include <optional>

namespace tarnix {
namespace {

// Read from the kinds' tables: a made item would draw its unique id from the random source,
// and a magic item its power, though the chain reads only the id and the name.
template <class Row, std::size_t N, class Kind>
TaskGenerator::Fixture fixture(const std::array<Row, N>& table, Kind kind)
{
    // The raw value becomes the itemId that the ownership and swapped tests look for; the display
    // name is used in texts.
    const auto& row = rowOf(table, kind);
    return {std::string(row.rawValue), std::string(row.displayName)};
}

// The name of a new enemy of the kind in the realm.
std::string taskEnemyName(EnemyType kind, MapType realm)
{
    // This does build an enemy, but it is called only inside a block that returns, so one call of
    // nextTask makes at most one.
    return Enemy(kind, realm, false).displayName;
}

bool ownsItem(const TaskSituation& player, std::string_view itemId)
{
    // Without an inventory the player counts as owning nothing, so the matching hints still
    // appear.
    if (!player.inventory) return false;
    const auto& items = player.inventory->items;
    // Presence is enough: the item's count is not looked at, and null entries are skipped.
    return std::any_of(items.begin(), items.end(), [itemId](const auto& item) { return item && item->itemId == itemId; });
}

template <class Table>
bool ownsAnyOf(const TaskSituation& player, const Table& table)
{
    // Stops at the first kind owned. The table's rows must carry the raw value that items use as
    // their itemId.
    return std::any_of(table.begin(), table.end(), [&player](const auto& row) { return ownsItem(player, row.rawValue); });
}

// Reads a stored mark, not the inventory, so a crafted item that was later lost keeps its step
// done while the mark stands.
bool swapped(const TaskGenerator::Fixture& item) { return UserDefaultsFacade::hasValue(swappedItemKey(item.itemId)); }

bool flagSet(const char* key) { return UserDefaultsFacade::hasValue(key); }

// Lets a raw name such as coinMarket appear in a sentence as separate words.
std::string words(std::string_view rawName) { return camelCaseToWords(rawName); }

// Every hint but the new player's is built here, which keeps the realm's text colour and the bold
// font the same throughout. The name parameter is the task's title, not the player's name.
TaskDetails task(const TaskSituation& player, const std::string& name, Task kind, const std::optional<std::string>& icon,
                 const std::string& text)
{
    return {AttributedStringFacade::iconText(icon, text, ThemeConfig::textColor(player.realm), FontConfig::boldFont(), false), name,
            kind};
}

// The biome is shown to the player through words, while name and icon are passed on as they are.
TaskDetails infiniteBiomeTask(const TaskSituation& player, const std::string& name, const char* icon, std::string_view biome)
{
    return task(player, name, Task::other, icon,
                "You should travel to The Infinite and defeat every enemy in The " + words(biome) +
                    " Biome, from The Vandry Book");
}

}

// leather is read from the hide row, so it is the same resource that the map hint names through
// displayName.
TaskGenerator::TaskGenerator()
    : pickaxe(fixture(utilityItemTypeTable, UtilityItemType::pickaxe))
    , pickaxeB(fixture(utilityItemTypeTable, UtilityItemType::pickaxeB))
    , sword(fixture(weaponItemTypeTable, WeaponItemType::sword))
    , bow(fixture(weaponItemTypeTable, WeaponItemType::bow))
    , pearls(fixture(resourceItemTypeTable, ResourceItemType::pearl))
    , leather(fixture(resourceItemTypeTable, ResourceItemType::hide))
    , map(fixture(utilityItemTypeTable, UtilityItemType::map))
    , cloak(fixture(clothingItemTypeTable, ClothingItemType::cloak))
    , raft(fixture(transportItemTypeTable, TransportItemType::raft))
    , heatSource(fixture(magicItemTypeTable, MagicItemType::heatSource))
    , clanSkill1(fixture(specialItemTypeTable, SpecialItemType::clanSkill1))
    , coins(fixture(specialItemTypeTable, SpecialItemType::coin))
    , bowE(fixture(weaponItemTypeTable, WeaponItemType::bowE))
    , swordE(fixture(weaponItemTypeTable, WeaponItemType::swordE))
    , shieldE(fixture(armourItemTypeTable, ArmourItemType::shieldE))
    , cloakE(fixture(clothingItemTypeTable, ClothingItemType::cloakE))
    , dragonMount(fixture(mountItemTypeTable, MountItemType::dragonMount))
    , portablePortal(fixture(magicItemTypeTable, MagicItemType::portablePortal))
{
}

// Each block may rely on all those above it having passed. Moving a block changes which hint
// players see first, and a condition that becomes unmet again brings its hint back ahead of later
// ones.
TaskDetails TaskGenerator::nextTask(const TaskSituation& player) const
{
    if (!flagSet(introducedStoryKey)) {
        // Stored before returning, so the next call moves on to the checks below. Call nextTask
        // only when the result will be shown, or the introduction is used up unseen.
        UserDefaultsFacade::setBool(introducedStoryKey, true);
        return {AttributedStringFacade::iconText("directionArrow", "Select 'Gather' in the list", std::nullopt, std::nullopt, false),
                "New player", Task::other};
    }
    const auto& name = player.playerName;
    // Food is tested before water, so a player with both at 0 is told about food first.
    if (player.food <= 0) {
        // Water is one of the food kinds.
        if (ownsAnyOf(player, foodItemTypeTable)) {
            // A starving player who carries any food kind is told to eat it; only one without is
            // sent to gather.
            return task(player, "Eat food", Task::eatFood, std::nullopt,
                        name + " is starving. Select the 'Inventory' tab to access food");
        }
        return task(player, "No food", Task::gather, std::nullopt,
                    "Health dropping\n(" + name + " is starving. You should gather some food & then eat it)");
    }
    // Reached only while food is above 0.
    if (player.water <= 0) {
        return task(player, "No water", Task::drink, std::nullopt,
                    "Health dropping.\n(" + name + " is thirsty. Find a lake or a settlement with a water source)");
    }
    if (!flagSet(craftTabUnlockedKey)) {
        return task(player, "Gather rocks/trees", Task::gather, std::nullopt,
                    "Try gathering from " + words("trees") + " or " + words("rocks"));
    }
    // The crafting steps go by the swapped mark, while the mount, coin and scroll steps ask what
    // is owned now.
    if (!swapped(pickaxe)) {
        return task(player, "Craft pickaxe", Task::basicPickaxe, std::nullopt,
                    "Craft a " + pickaxe.name + " by selecting 'Craft' in the tabs");
    }
    if (!swapped(bow)) {
        return task(player, "Craft bow", Task::woodenBow, std::nullopt,
                    "Craft a " + bow.name + " to " + words("hunt") + " enemies for " + leather.name);
    }
    if (!swapped(map)) {
        return task(player, "Craft map", Task::map, std::nullopt,
                    "Craft a " + map.name + " to find where you are, using " + displayName(ResourceItemType::hide) +
                        " from Hunted enemies");
    }
    // A missing inventory counts as having no boots, and the test before the || keeps the null
    // pointer from being used.
    if (!player.inventory || !player.inventory->ownsBoots()) {
        return task(player, "Craft boots", Task::woodenBoots, std::nullopt, "Craft some footwear to travel the " + map.name);
    }
    // Any single mount will do, and the hint returns if the player no longer owns one.
    if (!ownsAnyOf(player, mountItemTypeTable)) {
        return task(player, "Get a mount", Task::mount, std::nullopt,
                    "Use \u2018Travel\u2019 in the list to explore a nearby Farm. They sell Mounts for quicker journeys");
    }
    if (!swapped(cloak)) {
        return task(player, "Craft cloak", Task::other, cloak.itemId,
                    "Gather " + pearls.name + " from a nearby lake to make a " + cloak.name +
                        ". It helps with sneaking up on enemies");
    }
    // A player left without any coin item comes back to this step, however many later ones are
    // done.
    if (!ownsItem(player, coins.itemId)) {
        return task(player, "Sell at Marketplace", Task::other, "inn",
                    name + " can sell resources you gather for " + coins.name + ", at a Village " + words("coinMarket"));
    }
    // The square assumed when none was saved; its realm is not compared.
    const auto respawn = player.respawnSquare ? player.respawnSquare() : startLocation;
    // Both must be 6 for the hint to show; row 6, column 7 already passes. respawnSquare may be
    // left empty, as it is tested before being called.
    if (respawn.rowIndex == 6 && respawn.columnIndex == 6) {
        return task(player, "Stay at Inn", Task::other, "inn",
                    "Stay at a nearby Village " + words("inn") +
                        ". This allows you to respawn from there when knocked unconscious");
    }
    if (!flagSet(magicTabUnlockedKey)) {
        return task(player, "Unlock magic", Task::other, "shrine",
                    "Magicians' apprentices visit a " + words("shrine") + " to learn Magic");
    }
    if (!swapped(pickaxeB)) {
        return task(player, "Craft pickaxeB", Task::other, pickaxeB.itemId,
                    "Creating a " + pickaxeB.name + " allows " + name + " to gather " +
                        displayName(ResourceItemType::metal) + " from any " + words("mountain"));
    }
    // The step ends when the sword's mark is set, not when an orc is killed, as the fangs are only
    // the means to craft it.
    if (!swapped(sword)) {
        return task(player, "Kill Tree Orcs", Task::other, sword.itemId,
                    "Kill " + taskEnemyName(EnemyType::treeOrc, MapType::map1) +
                        " to obtain Tree Orc Fangs, allowing you to craft a " + sword.name);
    }
    if (!player.inventory || !player.inventory->ownsRaft()) {
        return task(player, "Get Raft", Task::other, raft.itemId,
                    "Explore the island looking for a " + words("seaport") + ". That\u2019s the gateway to the High Seas");
    }
    // QuestGenerator reads this same key before it draws boss quests, so the text must stay equal
    // in both places.
    if (!flagSet("bossKiller")) {
        return task(player, "Kill Demon", Task::other, "demon",
                    "Make sure you've crafted some decent weaponry, then head to the " +
                        taskEnemyName(EnemyType::demon, MapType::map1) + "'s Clearburn Skull Castle in the East");
    }
    // Asked by ownership, and placed before the Snow Queen because her biome cannot be entered
    // without it.
    if (!ownsItem(player, heatSource.itemId)) {
        return task(player, "Get Heat Source", Task::other, heatSource.itemId,
                    name + " will need a Magical " + heatSource.name + " to enter Snow Biomes. Visit Magic in Camp tab");
    }
    if (!flagSet("bossesKiller")) {
        return task(player, "Kill Snow Queen", Task::other, "snowQueen",
                    "Get prepared with plenty of food (for health) & upgrades before finding the " +
                        taskEnemyName(EnemyType::snowQueen, MapType::map1));
    }
    if (!flagSet("triBossKiller")) {
        return task(player, "Kill Sand Lord", Task::other, "sandLord",
                    "The Evil " + taskEnemyName(EnemyType::sandLord, MapType::map1) + " loves the heat provided by hot climates");
    }
    // Without a score function the score is 0. The comparison is strict, so a score equal to the
    // minimum passes.
    if ((player.supporterScore ? player.supporterScore() : 0) < minimumSupportersScore) {
        return task(player, "Support the App", Task::other, "sandLord",
                    "On the 'Top Supporters' section, try to score at least " + std::to_string(minimumSupportersScore) +
                        " points");
    }
    if (!flagSet("quadBossKiller")) {
        return task(player, "Kill Argus", Task::other, "argus",
                    "Hunt the Mighty " + taskEnemyName(EnemyType::argus, MapType::map2) + " through the Portal in The Beyond");
    }
    // One unmarked piece out of the four is enough to show the hint, and the icon is the sword
    // whichever piece it is.
    if (!swapped(bowE) || !swapped(cloakE) || !swapped(swordE) || !swapped(shieldE)) {
        return task(player, "All Obsidian Armoury", Task::other, swordE.itemId,
                    name + " would look great in a full set of Obsidian");
    }
    // This mount comes from the same table as the earlier mount step, so owning it satisfies both.
    if (!ownsItem(player, dragonMount.itemId)) {
        return task(player, "Own a dragon", Task::other, dragonMount.itemId,
                    "Visit The Beyond and fight a Dragon. If " + name + " wins, a Big Prize is waiting");
    }
    if (!ownsItem(player, portablePortal.itemId)) {
        return task(player, "Create portable portal", Task::other, portablePortal.itemId,
                    "Travelling around is far quicker with a magic " + portablePortal.name);
    }
    // Shared by the test and the count, so both judge a scroll as owned in the same way.
    const auto ownsScroll = [&player](const auto& row) { return ownsItem(player, row.rawValue); };
    if (!std::all_of(storyItemTypeTable.begin(), storyItemTypeTable.end(), ownsScroll)) {
        // Counts kinds, not copies. If the table had 10 kinds and the player owned 7, missing
        // would be 3; it is at least 1 here, since the test above found one not owned.
        const auto owned = std::count_if(storyItemTypeTable.begin(), storyItemTypeTable.end(), ownsScroll);
        // The size is unsigned, so it is cast to keep the subtraction signed.
        const auto missing = static_cast<std::int64_t>(storyItemTypeTable.size()) - owned;
        return task(player, "Find all scrolls", Task::other, "scroll",
                    "You need to acquire " + std::to_string(missing) + " more missing scrolls in Zozarudad to own them all.");
    }
    // The title carries the flag's own name, as do those of the other enemy hunts below.
    if (!flagSet("firstMapKiller")) {
        return task(player, "Unlock firstMapKiller", Task::other, "sandLord",
                    "You should travel round Zozarudad and defeat every enemy from The Vandry Book");
    }
    if (!flagSet("secondMapKiller")) {
        return task(player, "Unlock secondMapKiller", Task::other, "argus",
                    "You should travel round The Beyond and defeat every enemy from The Vandry Book");
    }
    // Hunts and the last two bosses take turns from here: grassland, Demon Shark, snow, Elite
    // Dragon, then the three remaining biomes.
    if (!flagSet("infiniteGrasslandKiller")) return infiniteBiomeTask(player, "Unlock infiniteGrasslandKiller", "forest", "grassland");
    if (!flagSet("quintetBossKiller")) {
        return task(player, "Kill Demon Shark", Task::other, "demonShark",
                    "Hunt the Terrifying " + taskEnemyName(EnemyType::demonShark, MapType::map2) +
                        " found in Atlantis somewhere in The Beyond");
    }
    if (!flagSet("infiniteSnowKiller")) return infiniteBiomeTask(player, "Unlock infiniteSnowKiller", "snowForest", "snow");
    if (!flagSet("dragonEliteSlayer")) {
        return task(player, "Kill Elite Dragon", Task::other, "dragonElite",
                    "Hunt the All Powerful " + taskEnemyName(EnemyType::dragonElite, MapType::map2) +
                        " found in the Dragon's Hive somewhere in The Beyond");
    }
    if (!flagSet("infiniteDesertKiller")) return infiniteBiomeTask(player, "Unlock infiniteDesertKiller", "desertForest", "desert");
    if (!flagSet("infiniteLavaKiller")) return infiniteBiomeTask(player, "Unlock infiniteLavaKiller", "volcano", "lava");
    if (!flagSet("infiniteVidevazuzKiller")) {
        // The last argument is the biome the player reads; the flag and icon go by a different
        // name.
        return infiniteBiomeTask(player, "Unlock infiniteVidevazuzKiller", "videvazuzForest", "neverdora");
    }
    if (!flagSet("pvper")) {
        return task(player, "Play PvP", Task::other, "pvp",
                    "Fight some real life 'PvP' opponents using the game network");
    }
    if (!flagSet("diceMaster")) {
        return task(player, "Highest score at Dice Game", Task::other, "rollForRiches",
                    "Visit any Skull Castle in The Infinite and achieve the highest possible score at Roll for Riches.");
    }
    // Only the oldest quest is looked at, complete or not, and a null first place skips the step.
    // While it holds a quest, the steps below are not reached.
    if (player.quests && !player.quests->activeQuests.empty() && player.quests->activeQuests.front()) {
        // rawValue gives the type's table text, so a delivery quest reads "delivery" before words
        // is applied.
        return task(player, "Active quest", Task::other, "quests",
                    name + " has an Active " + words(kit::rawValue(player.quests->activeQuests.front()->type)) +
                        " Quest to complete");
    }
    if (!ownsItem(player, clanSkill1.itemId)) {
        return task(player, "Unlock Clan Skill", Task::other, "sandLord",
                    "Why not create a Clan of 2 or more members using the game network");
    }
    // Has no condition, so nextTask returns a task even when everything above is done.
    return task(player, "Become God", Task::other, "gods", "Earn enough Levels to become The God of Gods.");
}

}
