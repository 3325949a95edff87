/*
 * Looks up the title, text and picture of an achievement. The constant table looks is indexed
 * directly by the enum's value, which a compile-time check makes possible by holding rows and
 * cases in the same order. Two kinds of row are finished at call time: infiniteBiome supplies the
 * word for a biome's text, and the player's current helmet supplies the picture for a row without
 * one.
 */
#include "online/Achievement.hpp"

#include "core/TextUtilities.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"

namespace tarnix {
namespace {

struct AchievementLook {
    Achievement achievement;
    const char* title;   // what players read for it on the game network's pages
    const char* text;    // empty for the rows whose text is made from a biome's name
    const char* image;   // empty for the level rows, which show the helmet
};

// A row's position must equal its achievement's enum value, so a new achievement goes at the same
// place here and in the enum, and numberOfAchievements has to grow with it.
constexpr AchievementLook looks[] = {
    {Achievement::installer, "Installer", "You installed this app!", "logo"},
    {Achievement::gorger, "First Meal", "You ate your first meal!", "food"},
    {Achievement::crafter, "Crafter", "You crafted an item!", "craft"},
    {Achievement::hunter, "Hunter", "You hunted your first Enemy!", "hunt"},
    {Achievement::traveller, "Traveller", "You travelled to a new location!", "travel"},
    {Achievement::rider, "Rider", "You rode your first mount!", "landMount1"},
    {Achievement::homeOwner, "Home Owner", "You own a home in every Realm!", "homeUpgrades"},
    {Achievement::pvper, "PvP Fighter", "You've battled another Human!", "pvp"},
    {Achievement::trader, "Trader", "You made your first Trade!", "coinMarket"},
    {Achievement::sailor, "Sailor", "You sailed the Seas!", "raft"},
    {Achievement::fisher, "Fisher", "You caught a Fish!", "fishing"},
    {Achievement::wizard, "Wizard", "You created a magic item!", "heatSource"},
    {Achievement::alchemist, "Alchemist", "You created a Potion!", "alchemy"},
    {Achievement::bookWorm, "Book Worm", "You found all the Story Scrolls!", "scroll"},
    {Achievement::homemaker, "Homemaker", "You fully upgraded your Home!", "homeUpgrades"},
    {Achievement::diceMaster, "Dice Master", "You rolled a winning combination!", "rollForRiches"},
    {Achievement::academic, "Academic", "You made a Lucky Guess!", "academia"},
    {Achievement::clanLeader, "Clan Leader", "You unlocked ALL the Clan Skills!!", "clans"},
    {Achievement::bossKiller, "Boss Killer", "You killed a Boss!", "demon"},
    {Achievement::bossesKiller, "2 Bosses Killed", "You've killed 2 different Bosses!", "snowQueen"},
    {Achievement::triBossKiller, "3 Bosses Killed", "You've killed 3 different Bosses!", "sandLord"},
    {Achievement::quadBossKiller, "4 Bosses Killed", "You've killed 4 different Bosses!", "argus"},
    {Achievement::quintetBossKiller, "5 Bosses Killed", "You've killed 5 different Bosses!", "demonShark"},
    {Achievement::dragonslayer, "Dragonslayer", "You defeated a Dragon!", "dragon"},
    {Achievement::dragonEliteSlayer, "Elite Dragon Slayer", "You killed The Elite Dragon!!!", "dragonElite"},
    {Achievement::firstMapKiller, "Zozarudad Cleared", "You killed all the Zozarudad Enemies!", "sandLord"},
    {Achievement::secondMapKiller, "The Beyond Cleared", "You killed all The Beyond Enemies!", "argus"},
    {Achievement::infiniteGrasslandKiller, "Infinite Grassland Cleared", "", "forest"},
    {Achievement::infiniteSnowKiller, "Infinite Snow Cleared", "", "snowForest"},
    {Achievement::infiniteDesertKiller, "Infinite Desert Cleared", "", "desertForest"},
    {Achievement::infiniteLavaKiller, "Infinite Lava Cleared", "", "volcano"},
    {Achievement::infiniteVidevazuzKiller, "Infinite Videvazuz Cleared", "", "videvazuzForest"},
    {Achievement::leveller25, "Level 25", "You reached Level 25", ""},
    {Achievement::leveller50, "Level 50", "You reached Level 50", ""},
    {Achievement::leveller100, "Level 100", "You reached Level 100!", ""},
    {Achievement::leveller150, "Level 150", "You reached Level 150!!", ""},
    {Achievement::leveller250, "Level 250", "You reached Level 250!!!", ""},
    {Achievement::leveller500, "Level 500", "You reached Level 500. Amazing!!!", ""},
};

// The loop catches a misplaced row: with rider at 4 and traveller at 5, index 4 finds value 5 and
// the result is false. A missing last row would pass the loop, so the row count is compared as
// well.
constexpr bool achievementsInCaseOrder()
{
    for (std::size_t index = 0; index < std::size(looks); ++index)
        if (static_cast<std::size_t>(looks[index].achievement) != index) return false;
    return std::size(looks) == static_cast<std::size_t>(numberOfAchievements);
}
// Stops the build when the order is wrong; without it a lookup would quietly return another
// achievement's words.
static_assert(achievementsInCaseOrder(), "one look an achievement, in case order");

// The biome of each achievement for clearing a biome of The Infinite.
const char* infiniteBiome(Achievement achievement)
{
    switch (achievement) {
    case Achievement::infiniteGrasslandKiller: return "grassland";
    case Achievement::infiniteSnowKiller: return "snow";
    case Achievement::infiniteDesertKiller: return "desert";
    case Achievement::infiniteLavaKiller: return "lava";
    case Achievement::infiniteVidevazuzKiller: return "videvazuz";
    // Null tells achievementText to take the text from the table instead.
    default: return nullptr;
    }
}

}

std::string achievementTitle(Achievement achievement)
{
    // Needs a real enum case: the value goes straight in as the table index, with no range check.
    return looks[static_cast<std::size_t>(achievement)].title;
}

std::string achievementText(Achievement achievement)
{
    // The biome is tried first, so for these five achievements the text in the table is not used.
    // infiniteSnowKiller, for one, gets "snow", which passes through camelCaseToWords and lands
    // between the two halves of the sentence.
    if (const char* biome = infiniteBiome(achievement))
        return "You killed all The Infinite " + camelCaseToWords(biome) + " Enemies!";
    return looks[static_cast<std::size_t>(achievement)].text;
}

std::string achievementImageName(Achievement achievement)
{
    const std::string image = looks[static_cast<std::size_t>(achievement)].image;
    if (!image.empty()) return image;
    // Reads the helmet at each call, so the picture follows the player's current choice;
    // helmetIndex 3 gives "helmet3". The player's customisation must exist by then, as it is
    // dereferenced here.
    return "helmet" + std::to_string(Player::shared().customisation->helmetIndex);
}

}
