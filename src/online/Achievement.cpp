#include "online/Achievement.hpp"

#include "core/TextUtilities.hpp"
#include "state/Player.hpp"
#include "state/PlayerCustomisation.hpp"

namespace tarnix {
namespace {

struct AchievementLook {
    Achievement achievement;
    const char* text;    // empty for the rows whose text is made from a biome's name
    const char* image;   // empty for the level rows, which show the helmet
};

constexpr AchievementLook looks[] = {
    {Achievement::installer, "You installed this app!", "logo"},
    {Achievement::gorger, "You ate your first meal!", "food"},
    {Achievement::crafter, "You crafted an item!", "craft"},
    {Achievement::hunter, "You hunted your first Enemy!", "hunt"},
    {Achievement::traveller, "You travelled to a new location!", "travel"},
    {Achievement::rider, "You rode your first mount!", "landMount1"},
    {Achievement::homeOwner, "You own a home in every Realm!", "homeUpgrades"},
    {Achievement::pvper, "You've battled another Human!", "pvp"},
    {Achievement::trader, "You made your first Trade!", "coinMarket"},
    {Achievement::sailor, "You sailed the Seas!", "raft"},
    {Achievement::fisher, "You caught a Fish!", "fishing"},
    {Achievement::wizard, "You created a magic item!", "heatSource"},
    {Achievement::alchemist, "You created a Potion!", "alchemy"},
    {Achievement::bookWorm, "You found all the Story Scrolls!", "scroll"},
    {Achievement::homemaker, "You fully upgraded your Home!", "homeUpgrades"},
    {Achievement::diceMaster, "You rolled a winning combination!", "rollForRiches"},
    {Achievement::academic, "You made a Lucky Guess!", "academia"},
    {Achievement::clanLeader, "You unlocked ALL the Clan Skills!!", "clans"},
    {Achievement::bossKiller, "You killed a Boss!", "demon"},
    {Achievement::bossesKiller, "You've killed 2 different Bosses!", "snowQueen"},
    {Achievement::triBossKiller, "You've killed 3 different Bosses!", "sandLord"},
    {Achievement::quadBossKiller, "You've killed 4 different Bosses!", "argus"},
    {Achievement::quintetBossKiller, "You've killed 5 different Bosses!", "demonShark"},
    {Achievement::dragonslayer, "You defeated a Dragon!", "dragon"},
    {Achievement::dragonEliteSlayer, "You killed The Elite Dragon!!!", "dragonElite"},
    {Achievement::firstMapKiller, "You killed all the Zozarudad Enemies!", "sandLord"},
    {Achievement::secondMapKiller, "You killed all The Beyond Enemies!", "argus"},
    {Achievement::infiniteGrasslandKiller, "", "forest"},
    {Achievement::infiniteSnowKiller, "", "snowForest"},
    {Achievement::infiniteDesertKiller, "", "desertForest"},
    {Achievement::infiniteLavaKiller, "", "volcano"},
    {Achievement::infiniteVidevazuzKiller, "", "videvazuzForest"},
    {Achievement::leveller25, "You reached Level 25", ""},
    {Achievement::leveller50, "You reached Level 50", ""},
    {Achievement::leveller100, "You reached Level 100!", ""},
    {Achievement::leveller150, "You reached Level 150!!", ""},
    {Achievement::leveller250, "You reached Level 250!!!", ""},
    {Achievement::leveller500, "You reached Level 500. Amazing!!!", ""},
};

constexpr bool achievementsInCaseOrder()
{
    for (std::size_t index = 0; index < std::size(looks); ++index)
        if (static_cast<std::size_t>(looks[index].achievement) != index) return false;
    return std::size(looks) == static_cast<std::size_t>(numberOfAchievements);
}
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
    default: return nullptr;
    }
}

}

std::string achievementText(Achievement achievement)
{
    if (const char* biome = infiniteBiome(achievement))
        return "You killed all The Infinite " + camelCaseToWords(biome) + " Enemies!";
    return looks[static_cast<std::size_t>(achievement)].text;
}

std::string achievementImageName(Achievement achievement)
{
    const std::string image = looks[static_cast<std::size_t>(achievement)].image;
    if (!image.empty()) return image;
    return "helmet" + std::to_string(Player::shared().customisation->helmetIndex);
}

}
