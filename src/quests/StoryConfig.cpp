/*
 * Builds the adventure page's texts by joining fixed prose with names looked up at the moment of
 * the call. Bosses, realms, the throne and the portal item come from their own lookups, while the
 * castle and the book are named by constants here. The functions keep no state and do not depend
 * on one another, so they can be called in any order.
 */
#include "quests/StoryConfig.hpp"

#include "combat/Enemy.hpp"
#include "items/MagicItem.hpp"
#include "world/MapType.hpp"
#include "world/ThroneType.hpp"

namespace tarnix {
namespace {

// As char pointers, these two join a text only where the other side of the + is already a
// std::string; a pointer and a literal cannot be added.
constexpr const char* skullCastle = "Skull Castle";
constexpr const char* vandryBook = "Vandry Book";
// Three texts open indented by eight blanks, as the game has always shown them.
const std::string indent(8, ' ');

// Makes a short-lived Enemy only to read its name. The realm goes into the constructor too, so
// pass the one where the boss is fought.
std::string bossName(EnemyType type, MapType realm)
{
    return Enemy(type, realm, false).displayName;
}

// Returning a std::string lets the result stand beside a literal in a + chain.
std::string realm(MapType type)
{
    return realmName(type);
}

}

// The demon, snow queen and sand lord texts end with newScrollSentence; this one and the last
// three do not.
std::string StoryConfig::castleRevisitedText(const std::string& playerName)
{
    // Neighbouring literals merge before any + is applied, so quoted lines without a + between
    // them are one piece.
    return "Well done " + playerName +
           "! You stormed the castle once more and struck down the evil that had crept back into its halls.\n\n"
           "Word of your victory will travel from here to " +
           skullCastle +
           " and beyond, but your adventure is far from over. Keep going, and look for your next task at the start "
           "of the Actions page.";
}

std::string StoryConfig::demonKilledText(const std::string& playerName)
{
    // indent is built when the program starts, so do not ask for this text from another file's
    // static initialiser.
    return indent + "Congratulations " + playerName + "! The dark halls of " + skullCastle +
           " are quiet at last, for the " + bossName(EnemyType::demon, MapType::map1) +
           " is dead.\n\n"
           "Before you move on, plunder the castle again and again to upgrade your weapons, armour and clothing. "
           "You will need every bit of it.\n\n"
           "Then head north-east into the snow biome, where the throne of " +
           name(ThroneType::d) + " waits to be freed from the cold grip of its ruler.\n\n" + newScrollSentence;
}

std::string StoryConfig::snowQueenKilledText(const std::string& playerName)
{
    return "The " + bossName(EnemyType::snowQueen, MapType::map1) +
           " has fallen, and the frozen north is conquered. The people of the snow lands will sing of " + playerName +
           " for years to come.\n\n"
           "Now prepare for the very opposite of the cold. Far to the south-east lies a desert island, where the "
           "heat will test your water, your food and your will.\n\n" +
           newScrollSentence;
}

std::string StoryConfig::sandLordKilledText(const std::string& playerName)
{
    // The text opens with the name itself, so the caller must hand in one that is not empty.
    return playerName + ", you have done what few believed possible: the " +
           bossName(EnemyType::sandLord, MapType::map1) +
           " lies buried in his own sand.\n\n"
           "Upgrade your weapons once more, then travel west through the portal to " +
           realm(MapType::map2) + ". A new land waits there, with new quests and far stronger foes.\n\n" +
           newScrollSentence;
}

std::string StoryConfig::argusKilledText(const std::string& playerName)
{
    // Looked up once because the text names this realm four times.
    const auto infinite = realm(MapType::mapInfinite);
    return "The " + bossName(EnemyType::argus, MapType::map2) +
           " is no more. Forge obsidian weapons while you can, for they will serve you well against the Dragon.\n\n"
           "Gather enough Silver Coins and you may yet rule as a monarch of " +
           realm(MapType::map2) +
           ": visit its towers and collect quests to earn your crown.\n\n"
           "Further still lies " +
           infinite + ". With the magic " + displayName(MagicItemType::portablePortal) + " you can step into " +
           infinite + " from anywhere. Its islands change with every visit, and the creatures of " + infinite +
           " are purer and stranger than any you have met. Whatever waits for you in " + infinite +
           ", go well, " + playerName + ".";
}

std::string StoryConfig::demonSharkKilledText(const std::string& playerName)
{
    // Kept in a variable because the name appears both at the start and at the end.
    const auto shark = bossName(EnemyType::demonShark, MapType::map2);
    return indent + "Legendary work " + playerName + "! The " + shark +
           ", terror of the deep, is slain.\n\n"
           "Your " +
           vandryBook +
           " has a new page to be proud of, yet many of its pages are still empty. Keep hunting every enemy in the "
           "bestiary: few of them can frighten someone who has beaten the " +
           shark + ".";
}

std::string StoryConfig::dragonEliteKilledText(const std::string& playerName)
{
    // With the name Mira the text opens with eight blanks and then "Mira, your Vandry Quest".
    return indent + playerName +
           ", your Vandry Quest has reached heights that no one else has seen. The secret hive is conquered and the " +
           bossName(EnemyType::dragonElite, MapType::map2) +
           " is dead.\n\n"
           "Complete your " +
           vandryBook +
           " by hunting every enemy still missing from it. There is more to do in all three realms: " +
           realm(MapType::map1) + ", " + realm(MapType::map2) + " and " + realm(MapType::mapInfinite) +
           " all keep secrets yet.";
}

}
