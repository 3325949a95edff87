/*
 * Builds the player's tips as titled groups of icon lines. Each topic method gathers its
 * sentences, splicing in item, enemy and place names where they are looked up, and hands them to
 * group(), which turns them into coloured lines under one icon. Tips about map squares take
 * another path: environHints() gets its sentences from environTexts() by the kind of square.
 * allHintGroups() calls all of these and fixes the order of the groups. The only state is the text
 * colour set at construction, and nothing is cached, so each call builds its tips afresh.
 */
#include "quests/Hints.hpp"

#include "combat/Enemy.hpp"
#include "core/TextUtilities.hpp"
#include "items/EnchantmentItem.hpp"
#include "items/FoodItem.hpp"
#include "items/MagicItem.hpp"
#include "items/PotionItem.hpp"
#include "items/ResourceItem.hpp"
#include "items/SpecialItem.hpp"
#include "items/TameItem.hpp"
#include "kit/EnumTable.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "world/MapEnviron.hpp"
#include "world/MapEnvironType.hpp"
#include "world/MapQueries.hpp"
#include "world/MapType.hpp"

#include <utility>

namespace tarnix {
namespace {

// Names are read from objects made only to be asked, so that the tips follow the items'
// own names; the objects are dropped at once and enter no inventory.
template <class ItemKind, class Type>
std::string itemName(Type type)
{
    // Type is deduced from the argument, so a caller spells out only the item class, as in
    // itemName<FoodItem>(FoodItemType::sashimi). The class must offer a constructor from a type
    // and a number, and a displayName() method.
    return ItemKind(type, 1).displayName();
}

std::string magicName(MagicItemType type)
{
    return MagicItem(type, 1).displayName();
}

std::string environName(MapEnvironType type)
{
    return MapEnviron(type).displayName();
}

std::string enemyName(EnemyType type)
{
    // Here displayName is a data member, not a method as on items and squares. The realm is fixed
    // to map2 for every name asked through this helper, whatever square the tip is about.
    return Enemy(type, MapType::map2, false).displayName;
}

std::string coinsName()
{
    // The village, market and PvP tips all take the word for coins from here, so a renamed coin
    // item changes them together.
    return itemName<SpecialItem>(SpecialItemType::coin);
}

// The tips of each kind of square, in the order the kinds are declared.
std::vector<std::string> environTexts(MapEnvironType type)
{
    using E = MapEnvironType;
    // There is no default, so a kind without a case falls through to the empty list at the end.
    // Its group would still appear in allHintGroups(), with a title and no tips. A new kind
    // therefore needs its own case here.
    switch (type) {
    // The braces are needed: C++ does not let a switch jump past the initialisation of a local
    // variable into a later case of the same scope. The cases for the dragon hive and the members'
    // area have them for the same reason.
    case E::atlantis: {
        const auto shark = enemyName(EnemyType::demonShark);
        return {"Atlantis is the Bermuda Triangle of The Beyond.",
                "Defeating 1000 of an aquatic enemy can reveal Atlantis (or 1000 of his flaming counterpart)",
                "Atlantis is home to the " + shark + "."};
    }
    case E::bridge: return {"You can hunt Trolls on bridges", "Beware the Trolls that protect the bridges"};
    case E::castle:
        return {"Skull Castle host important actions", "An Evil exists within certain Skull Castles within Zozarudad"};
    case E::desert:
        return {"Deserts are full of scorpions", "Deserts use up water quicker",
                "Water Flasks slow down water use in hot climates"};
    case E::desertForest: return {"Desert Forests are full of Sand Warriors", "Desert Forests use up water quicker"};
    case E::desertMountain:
        return {"Desert Mountains are full of Sand Warriors", "Desert Mountains use up water quicker"};
    // The name of the item comes from the item itself, while the word "Magical" before it is fixed
    // text. The snow field tip is built the same way around heatSource, so the two should stay
    // alike in wording.
    case E::desertShrubbery:
        return {"Desert biomes require the Magical " + magicName(MagicItemType::coolSource),
                "The Desert Boar lives in the Desert biome"};
    case E::dragonHive: {
        const auto elite = enemyName(EnemyType::dragonElite);
        return {"The Dragon Hive is hidden in the Snow Biome within The Beyond",
                "The Dragon Hive is unlocked by defeating 1000 of one Dragon type",
                "The Dragon Hive is home to the " + elite};
    }
    case E::farm: return {"Farms provide mounts to help with travel", "Farms provide access to fresh water"};
    case E::forest:
        return {"Forests are full of Tree Orcs", "Forests provide the most branches", "Forests provide the most wood",
                "Trees are most common in forests"};
    case E::grassland: return {"Grasslands are full of Imps", "Grasslands have small rocks & trees"};
    case E::home:
        return {"Changes made to one magical home, impact them all.",
                "Homes can provide quick access to important actions."};
    case E::lake:
        return {"Lakes are full of water creatures", "Lakes are a good source of pearls",
                "Lakes are full of drinkable water"};
    case E::lava: return {"Lava is too hot to sail through", "Lava can be flown over with a flying mount"};
    case E::lavaFlats:
        return {"Darkened, hardened lava contains obsidian", "Hardened lava is home to less aggressive lava monsters"};
    case E::lavaShrubbery:
        return {"Burnt shrubs contain the weakest lava enemies", "Burnt shrubs contain slightly warm berries"};
    case E::lavaForest:
        return {"Lava forests contain gatherable burnt trees", "Lava forests are home to more aggressive lava monsters"};
    // The square's own name is looked up with the same type the case handles, so the tips agree
    // with the group title, which environHints() also takes from displayName().
    case E::membersArea: {
        const auto members = environName(E::membersArea);
        return {"Members can play Roll for Riches whenever they like in the " + members,
                "Members can get refreshments from the " + members};
    }
    case E::mountain:
        return {"Mountains are full of Goblins", "Mountains provide the most stone", "Mountains provide the most flint",
                "Rocks are most common in mountains", "Metal can be found in mountains",
                "Metal requires a certain tool to gather"};
    case E::videvazuzForest:
        return {"Videvazuz Jungles over absorb daylight making them glow unusually",
                "Videvazuz Jungles contain Glowing Trees and Upper Rocks"};
    case E::neverdoraland:
        return {"You can hunt for Were creatures in Videvazuz", "Enemies are strongest in the Videvazuz Biome"};
    case E::videvazuzMountain:
        return {"Videvazuz Mountains reach far into the skies",
                "Videvazuz Mountains have an abundence of Rocks, Metals & Obsidian"};
    case E::videvazuzOcean:
        return {"Videvazuz Ocean allows you to fish similar to normal oceans",
                "Videvazuz Were Enemies have been known to swim when hungry"};
    case E::videvazuzShrubbery:
        return {"Videvazuz Shrubs are bright pink due to the luminescent fruit within",
                "Videvazuz Shrubs contain Upper Rocks & plentiful food"};
    case E::ocean:
        return {"The Seas are full of inescapable Sharks!", "You can cross the oceans with the right transport",
                "You can't drink Sea water so be prepared", "Better vessels allow you to travel further each turn"};
    case E::portal:
        // Two blanks before "The Beyond" in the last tip, as it has always read.
        return {"Make Obsidian gear a priority when you go through the first Portal",
                "Use portals to travel between different Realms",
                "Each area accessible via a portal has its own unique map",
                "Flame Enemies found in The Beyond are stronger",
                "You will likely recognise the map used in  The Beyond!"};
    case E::seaport: return {"Seaports sell ocean vessels", "Sea vessels allow you to travel the oceans"};
    case E::shrine: return {"Visit Shrines to save on food", "Visit Shrines to pray for full Health"};
    case E::shrubbery: return {"Shrubs provide the most berries", "Shrubs are most common in shrubs"};
    case E::snowField:
        return {"Snow fields are full of Creepers",
                "Snow biomes require the Magical " + magicName(MagicItemType::heatSource),
                "Kill the Snow Queen to get Frozen Ash"};
    // Snow forests and snow mountains both name the ice crystal through the item, so their last
    // tips stay in step if it is renamed.
    case E::snowForest:
        return {"Snow Forests are full of Yetis", "The Snow Horse lives in the Snow biome",
                "Snow Forests contain " + itemName<ResourceItem>(ResourceItemType::iceCrystal)};
    case E::snowMountain:
        return {"Snow Mountains are full of Yetis",
                "Snow Mountains contain " + itemName<ResourceItem>(ResourceItemType::iceCrystal)};
    case E::snowShrubbery:
        return {"Snow shrubs are full of Creepers", "Snow shrubberies contain lots of snow shrubs"};
    case E::university:
        return {"Universities allow you to read Fan Fiction about Vandry Quest.",
                "Universities can be found in The Beyond & The Infinite.",
                "Universities in The Infinite have music rooms that allow you to listen to Vandry Quest music on the go!"};
    // The five oversupply tips pair a village with a commodity in fixed text. marketHints() hints
    // at three of the same pairs in other words: birds for Feathers in Avalon, dentists for Teeth
    // in Barncombe and rats for Tails in Clearburn. A change to one of those three pairs has to be
    // made in both places.
    case E::village:
        return {"Each village sells different items",
                "Villages are full of Thugs",
                "Villages are full of corrupt Soldiers",
                "Villages allow you to sell items",
                "Villages provide markets for buying commodities",
                "Each village has different deals on commodities",
                "Avalon Village has an oversupply of Feathers",
                "Barncombe Village has an oversupply of Teeth",
                "Clearburn Village has an oversupply of Tails",
                "Damerel Village has an oversupply of Tusks",
                "Everwarn Village has an oversupply of Bear Claws",
                "To see The Aristocracy make sure the game network is active",
                "To join the Aristocracy, earn enough " + coinsName(),
                "Different villages sell different resources"};
    case E::volcano:
        return {"Volcanoes contain gatherable obsidian rocks", "Volcanoes are home to more aggressive lava monsters"};
    // Leaves the switch for the empty list. environHints() turns none away before it gets here, so
    // this case mainly keeps the switch complete.
    case E::none: break;
    }
    return {};
}

}

// Both arguments are taken by value and moved into the members, so a caller that hands over a
// finished list does not pay for a second copy. Inside the parentheses the names mean the
// parameters; code added to the body would see those moved-from parameters too, not the members.
HintGroup::HintGroup(std::vector<kit::AttributedString> hints, std::string groupName)
    : hints(std::move(hints))
    , groupName(std::move(groupName))
{
}

// The colour applies to each line built later, in group() and in generalHints(). Groups already
// returned hold finished text and are not touched by the object afterwards.
Hints::Hints(kit::Color textColor)
    : textColor(textColor)
{
}

// Gives all lines of a group the same icon and keeps the order of the sentences. An empty list is
// accepted and yields a group with a title and no lines. A topic that needs an icon for each tip
// cannot use this and must build its lines itself, as generalHints() does.
HintGroup Hints::group(const std::string& groupName, const std::string& imageName,
                       const std::vector<std::string>& texts) const
{
    std::vector<kit::AttributedString> lines;
    // One line is made for each sentence, so the final size is known and the list need not grow
    // while it is filled.
    lines.reserve(texts.size());
    for (const auto& text : texts) {
        lines.push_back(AttributedStringFacade::iconText(imageName, text, textColor, std::nullopt, false));
    }
    return HintGroup(std::move(lines), groupName);
}

// The groups run alphabetically by their shown titles, not by method name: Academia to Hunting,
// then the titles that begin with "Map: ", then Market to Story Scrolls. General breaks the order
// and comes last. A new topic should be placed by its title, in the list before or after the map
// groups.
std::vector<HintGroup> Hints::allHintGroups() const
{
    std::vector<HintGroup> groups{academiaHints(), alchemyHints(),    clanHints(),     classHints(),
                                  dragonHints(),   enchantingHints(), enhancementHints(), eventHints(),
                                  fightingHints(), fishingHints(),    gatheringHints(), huntingHints()};
    // Within the map groups the order is that of the enum table, not the alphabet, so reordering
    // the kinds of square reorders these groups.
    for (const auto type : kit::allCases<MapEnvironType>()) {
        // Without this test environHints() would add its "Error 29" group to the player's list.
        if (type == MapEnvironType::none) continue;
        groups.push_back(environHints(MapEnviron(type)));
    }
    // The braces form an initializer list that lives until the loop ends, so referring to its
    // elements is sound. Those elements are const, so the push_back below copies each group;
    // writing std::move there would still copy.
    for (auto&& later : {marketHints(), nightHints(), pvpHints(), questHints(), rollForRichesHints(), sleepHints(),
                         storyScrollHints(), generalHints()}) {
        groups.push_back(later);
    }
    return groups;
}

HintGroup Hints::eventHints() const
{
    // Looked up once and used in all four tips. The sentences put "a" or "new" before it, so they
    // read well only while the item's name is a singular that starts with a consonant.
    const auto ticket = itemName<SpecialItem>(SpecialItemType::eventTicket);
    return group("Events", "eventTicket",
                 {"You can buy a " + ticket + " in Gem Shop when event countdowns start.",
                  "Buying a " + ticket + " automatically gives access to next or current event.",
                  "You need a new " + ticket + " for each individual event.",
                  "Used " + ticket + " will have uses in the future."});
}

HintGroup Hints::nightHints() const
{
    // The hours and percentages are part of the sentences and are not read from the rules of the
    // game. A change to the length of the night or to its bonuses has to be repeated here by hand.
    return group("Night", "smallNight",
                 {"Night runs from 8pm to 6am", "At night the app will experience a Dark theme",
                  "At night enemies attack with 5% more ferocity", "At night killed enemies produce 20% more resources"});
}

// Pairs each sentence with an image name and builds the lines directly, since group() knows only
// one icon. An icon may be used more than once, as "map" is.
HintGroup Hints::generalHints() const
{
    // The one group whose tips each carry their own icon.
    const std::vector<std::pair<std::string, std::string>> tips{
        {"achievement", "Each achievement crystal gives you 3 Health boost"},
        {"tab_actions", "Most of the Actions page can be selected. Try it."},
        {"health", "Health replenishes over time unless starving/thirsty"},
        {"meat", "Hold down the eat button to eat more quickly"},
        {"map", "You can hold down a travel direction to speed things up"},
        {"map", "Select map squares to learn about locations"},
        {"bed", "When knocked unconscious enemies will steal low level items"},
    };
    std::vector<kit::AttributedString> lines;
    for (const auto& [imageName, text] : tips) {
        // The arguments after the text are the same as in group(), which keeps these lines looking
        // like those of the other topics. Change both calls together.
        lines.push_back(AttributedStringFacade::iconText(imageName, text, textColor, std::nullopt, false));
    }
    return HintGroup(std::move(lines), "General");
}

HintGroup Hints::alchemyHints() const
{
    // Only the names of the potions and of the shrine are looked up; what each potion does is
    // fixed text. Swapping the effects of two potions would leave these tips correct in name but
    // wrong in meaning, so edit them together. The potion names open their sentences, so the
    // capital letter comes from the item.
    return group("Alchemy", "alchemy",
                 {"Each potion effect lasts for 60 minutes.",
                  "Potions can be created using recipes from the Realm's Alchemists.",
                  "Alchemy stations are at any " + environName(MapEnvironType::shrine) + " within The Beyond.",
                  itemName<PotionItem>(PotionItemType::potion1) + " stops enemies blocking more than 2 times in a row.",
                  itemName<PotionItem>(PotionItemType::potion2) + " keeps your food & water levels full.",
                  itemName<PotionItem>(PotionItemType::potion3) + " stops enemies randomly attacking you."});
}

HintGroup Hints::questHints() const
{
    // The last two literals have no comma between them, so the compiler joins them into one tip.
    // The blank at the end of the first keeps the words apart, and a comma there would split the
    // sentence into two lines with two icons.
    return group("Quests", "quests",
                 {"Daily Quests are available from Player Level 3 onwards",
                  "Create additional items for Delivery quests, by toggling 'Hide Owned Items' crafting page switch.",
                  "Delivery Quests will ignore any items of higher quality you own to stop you accidentally delivering "
                  "your rare items"});
}

HintGroup Hints::dragonHints() const
{
    // The distances belong together: a dragon 4 spaces away that moves its full 2 towards a player
    // is still 2 away, or 1 if the player also stepped one space towards it. If the dragon's reach
    // changes, check the advised distance as well.
    return group("Dragon", "dragonMap",
                 {"The Dragon is visible on the Map.", "Dragons move up to 2 spaces each time you do.",
                  "Avoid Dragons by staying at least 4 spaces away.", "Dragons travel in a random direction.",
                  "Dragons are deadly to all but true warriors.", "Own a Dragon by defeating it in The Beyond.",
                  "Dragon slaying is a great way to make coins."});
}

HintGroup Hints::marketHints() const
{
    const auto coins = coinsName();
    // The word for coins is spliced in as a plural, with "More" before it and "mean" after it, so
    // a singular name would break the grammar. The limit of 100 for each commodity is fixed text.
    return group("Market", "coinMarket",
                 {"Certain villages sell unique items in their Market",
                  "Higher Quality items sell for more than Simple Quality items",
                  "Commodities are ONLY used for trading to make " + coins + " profit",
                  "You can only carry 100 of each Commodity",
                  "More " + coins + " mean more Commodities to buy & sell for profits",
                  "Buy commodities cheap and sell them high to make " + coins,
                  "Avalon Village has lots of birds. This could affect commodity prices",
                  "Barncombe Village has lots of backstreet dentists. This could affect commodity prices",
                  "Clearburn Village has a rat infestation. This could affect commodity prices"});
}

HintGroup Hints::rollForRichesHints() const
{
    // The bonus falls by 4 for each pip, from 20 for a 6 to 16 for a 5, and "and so on" leaves the
    // reader to carry on with 12 for a 4. The sentence suits only a bonus that keeps this even
    // step.
    return group("Roll for Riches", "rollForRiches",
                 {"Hold all 5 dice if you get what you want early.", "A new Game will be offered every hour.",
                  "Games are offered at any Skull Castle in The Infinite",
                  "A 6 gives you 20 bonus points, a 5 gives you 16 and so on.",
                  "Only dice used to win a hand give bonus points.",
                  "Roll for Riches can be played roughly hourly from Castles in The Infinite."});
}

HintGroup Hints::academiaHints() const
{
    // These tips tie difficulty to a realm and then loot and experience to difficulty. The realm
    // names are typed out here, unlike the item names elsewhere, so renaming a realm means editing
    // the sentences.
    return group("Academia", "academia",
                 {"Play the Academia Game at any University", "Visit The Infinite to Play the hardest Academia Games",
                  "Visit Zozarudad to Play the easiest Academia Games", "The harder the Academia Game the greater the loot",
                  "The harder the Academia Game the greater the XP gained"});
}

HintGroup Hints::fishingHints() const
{
    // Only the name of the food is looked up. It stands at the end of its sentence after "the much
    // loved", so it needs no article and may be singular or plural.
    return group("Fishing", "fishing",
                 {"Deeper fish provide more food", "Bigger fish provide more food", "Faster fish provide more food",
                  "Deeper fish take longer to reel in",
                  "The Infinite fish provide the much loved " + itemName<FoodItem>(FoodItemType::sashimi)});
}

HintGroup Hints::gatheringHints() const
{
    // The numbers in the last four tips count the item itself as well as its neighbours: left and
    // right make 2 + 1 = 3, as do above and below, while the cross and the X shape each make 4 + 1
    // = 5. Each name must stay with the shape it describes, because the shape is fixed text and
    // only the name follows the item.
    return group(
        "Gathering", "gather",
        {"Trees are gathered quicker in forests", "Rocks are gathered quicker in mountains",
         "Gather items surrounded by same items for bonuses", "Unlock items to increase the speed of gathering",
         magicName(MagicItemType::gatherLine) +
             " allows auto-gathering of matching items on either side of an item, if all 3 match",
         magicName(MagicItemType::gatherPole) + " allows auto-gathering of matching items above & below an item, if all 3 match",
         magicName(MagicItemType::gatherCross) +
             " allows auto-gathering of matching items above, below, left & right of item, if all 5 match",
         magicName(MagicItemType::gatherX) +
             " allows auto-gathering of matching items forming an X shape around an item, if all 5 match"});
}

HintGroup Hints::huntingHints() const
{
    // No names are looked up here, so these tips are the same at each call apart from the colour.
    return group("Hunting", "hunt",
                 {"The longer you hunt, the more stamina you lose", "Stronger types of enemies drop more resources",
                  "Shrubs are home to the weakest prey", "Early on, toads provide good leather without high risks"});
}

HintGroup Hints::fightingHints() const
{
    // The biome's words as players know them; its case name is older than the name.
    const auto neverdora = camelCaseToWords("videvazuzland");
    // The last two tips form a chain: Mongrel kills raise the chance of Crossbreeds to at least 1
    // in 50, and Crossbreed kills bring Purebreds to 1 in 100. Both carry the same exception, so
    // the biome's name is worked out once above and closes both sentences.
    return group(
        "Fighting", "fight",
        {"Each Boss is hurt more by a specific weapon group (e.g. Staffs) depending upon their level",
         "Each type of Minion (e.g. Imps) is hurt more by a specific weapon group (e.g. Staffs)",
         "Get an XP bonus chime by defeating enemies using the weapon group they are relatively weakest to.",
         "Obtaining high level weaponry & armour will unlock higher level enemies, giving more resources.",
         "War Hammers do more damage, but are slower & easier to block.",
         "Staffs do less damage, but are faster & harder to block.",
         "Swords do average damage & have average speed.",
         "As your player's health reduces in battle, their hits sounds will change.",
         "Fleeing from an enemy costs significant stamina",
         "Keep fleeing from an enemy to increase success likelihood",
         "Eat from Inventory during a fight to regain health",
         "Stock up on plenty of food for the Boss Fights",
         "Select stats during a fight to learn their impact",
         "Farms, Shrines, Ports & Homes are havens from Enemies",
         "Looting an enemy that attacks you first, returns x2.0 resources",
         "You cannot flee from Sharks",
         "Bridge trolls attack frequently",
         "Gold beats Metal beats Stone beats Wood in strength",
         "Enemies you haven't yet defeated, are announced as Undefeated & have different music",
         "Infinite Enemies are stronger & rarer but give more resources in more difficult biomes",
         "Purebred Infinite Enemies have only one ancestor enemy type",
         "Crossbreed Infinite Enemies have two different ancestor enemy types",
         "Mongrels Infinite Enemies have three different ancestor enemy types",
         "There is a chance of landing a Critical Hit when hitting enemy with the correct weapon",
         "Purebred Infinite Enemies prefer Forest & Mountainous areas",
         "Crossbreed Infinite Enemies prefer flat & shrubbery areas",
         "Mongrel Infinite Enemies can be found throughout the infinite",
         "Kill 100 of every Mongrel in a biome to make Crossbreeds have at least a 1 in 50 chance of appearing, except in " +
             neverdora,
         "Kill 50 of every Crossbreed in a biome to make Purebreds have a 1 in 100 chance of appearing, except in " +
             neverdora});
}

HintGroup Hints::enchantingHints() const
{
    // The three names match the three activities in order: fighting, fishing and gathering. Each
    // is used twice below, once for where the enchantment is found and once for the critical it
    // helps with, so swapping two of them would make four tips wrong.
    const auto melee = itemName<EnchantmentItem>(EnchantmentItemType::enchant1);
    const auto rod = itemName<EnchantmentItem>(EnchantmentItemType::enchant2);
    const auto hand = itemName<EnchantmentItem>(EnchantmentItemType::enchant3);
    // The tips on charges depend on each other. By their rules a full enchantment of 100 charges
    // helps with 100 criticals, and a critical that comes naturally costs none. The factor of 3
    // appears separately for hits, casts and gathers, so a change to all of them takes three
    // edits.
    return group(
        "Enchanting", "enchanting",
        {melee + " can be occasionally looted from any defeated enemies.",
         rod + " can be occasionally looted from caught fish.",
         hand + " can be occasionally looted when gathering.",
         "Enchantments can be purchased from the Gem Shop.",
         "You can own multiple of each Enchantment type, at a time.",
         "Critical hits are unusually strong battle hits made by your player.",
         "Critical casts are unusually expert rod casts, made when fishing.",
         "Critical gathers are unusually expert gathering motions, made when gathering resources.",
         melee + " with high power have more chance of landing a Critical Hit.",
         rod + " with high power have more chance of landing a Critical Cast.",
         hand + " with high power have more chance of landing a Critical Gather.",
         "Enchantment charges will not be used if a natural critical is achieved.",
         "Enchantments have a maximum of 100 charges.",
         "Each time an Enchantment helps achieve a Critical, one charge is used up.",
         "When an Enchantment's charges are all used up, it will no longer help the player, until re-charged.",
         "Re-charge Echantments at the Enchanting section of Infinite Shrines.",
         "If your Enchantment has a poor Power rating, you can sell it & hunt for another.",
         "Only your best Enchanted item of each type counts. No cumulative effect.",
         "Enchantments with higher Power rating, sell for more in Markets.",
         "Enchantments have a maximum of 100 power.",
         "Critical hits deal 3 times the usual damage to enemies.",
         "Critical casts deliver 3 times the usual food from hooked fish.",
         "Critical gathers provide 3 times as many resources when gathering.",
         "Criticals make a distinctive whoosh sound when they occur.",
         "Criticals hits only occur when using the weapon type an enemy has a weakness to."});
}

HintGroup Hints::enhancementHints() const
{
    // The first and last tips have near twins in classHints(), about where to make the change and
    // how a ticket is used. Keep the wording of both groups in step.
    return group("Enhancements", "enhancements",
                 {"Player Enhancements can be changed in the Personalization section of Homes.",
                  "Player enhancements boost the items you receive for different activities",
                  "When you change an enhancement you are Marked with that new type of skill",
                  "Player enhancements give you a 20% boost to items gained",
                  "You can safely use a ticket to change Enhancement as soon as you have purchased the ticket"});
}

HintGroup Hints::clanHints() const
{
    // One skill is named through its item, while Clan Fight Award and Clan Travel Award are typed
    // out. Renaming those two means editing the sentences here.
    return group("Clans", "clans",
                 {"Larger clans unlock more Clan Skills",
                  "Get game network friends to play Vandry Quest to enlarge clan",
                  "Clan Fight Award speeds up fighting dramatically",
                  itemName<SpecialItem>(SpecialItemType::clanSkill2) +
                      " allows you to gather by selecting rather than holding items",
                  "Clan Travel Award improves travelling speeds significantly",
                  "Clan Fight Award automatically deactivates when health is low"});
}

HintGroup Hints::classHints() const
{
    // The icon is named "knight", not after the group, so the title and the image can be changed
    // independently.
    return group("Classes", "knight",
                 {"Player Classes can be changed in the Personalization section of Homes.",
                  "You can safely use a ticket to change Class as soon as you have purchased the ticket"});
}

HintGroup Hints::sleepHints() const
{
    // The bed is a magic item, so its name comes through magicName(). It opens both of the last
    // two tips, without an article.
    const auto bed = magicName(MagicItemType::bed);
    return group("Sleep", "sleep",
                 {"Try to sleep before stamina reaches zero.", "Allowing stamina to empty fully, slows down sleep.",
                  "More sleep means more stamina replenished.", "Sleep action only appears when stamina is low.",
                  bed + " can be found in the Hidden City of Atlantis.", bed + " allows you to sleep automatically."});
}

HintGroup Hints::storyScrollHints() const
{
    // The start square of the first realm, in the player's current way of saying squares.
    const auto start = MapQueries::shared().coordinatesText(6, 6);
    return group("Story Scrolls", "scroll",
                 {"Find Scrolls throughout Zozarudad to help your memory.",
                  "Search for Scrolls by matching pairs of identical items.",
                  "Harder Search Areas will reward you with great XP.",
                  "Last scroll number in a series is always labelled with 'Final'",
                  "Go back to game start if you lose Intro Scroll at " + start + "."});
}

// Titles the group with the name the player sees, but picks the icon by the raw name of the kind.
// A new kind of square thus needs an image under its raw name, and changing a raw name changes the
// image asked for.
HintGroup Hints::environHints(const MapEnviron& environ) const
{
    const auto type = environ.mapEnvironType;
    // allHintGroups() skips none, so only a direct call gets this empty group. Returning early
    // also avoids asking for an icon named after none.
    if (type == MapEnvironType::none) return HintGroup({}, "Error 29");
    return group("Map: " + environ.displayName(), std::string(kit::rawValue(type)), environTexts(type));
}

HintGroup Hints::pvpHints() const
{
    const auto coins = coinsName();
    // The three tames are matched with their sources: trees, fishing and a defeated enemy. The
    // names are looked up but the sources are fixed text, as is the fee of 10 coins. The enemy's
    // name comes from camelCaseToWords() and not from enemyName(), so it would not follow a change
    // to that enemy's display name.
    return group("PvP", "pvp",
                 {"PvP matches require the game network, 10 " + coins + " & at least 1 tame",
                  "Gather from trees for a chance of finding a " + itemName<TameItem>(TameItemType::tame1),
                  "Go fishing for a chance of finding a " + itemName<TameItem>(TameItemType::tame2),
                  "Kill a " + camelCaseToWords("demon") + " to get a " + itemName<TameItem>(TameItemType::tame3),
                  "Find tames to play PvP",
                  "Tames have Health between 1 & 20",
                  "Tames have Strength between 1 & 20",
                  "You can only own one of each type of tame, at a time",
                  "Not happy with your Tame's stats? Sell it & hunt for another",
                  "Water puts out Fire. Fire burns Wood. Wood floats on Water",
                  "Base damage done will be a max of 0.5% of your tame's strength",
                  "Element damage bonus range from 5 to 10 points"});
}

}
