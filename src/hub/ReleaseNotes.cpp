/*
 * Supplies the text of the release history and the credits as plain strings compiled into the
 * game, so nothing is read from disk or the network and nothing can fail to load. Both functions
 * build their result anew at each call and hold no state, which leaves them free to be called in
 * any order. What binds the callers is the order of the vector:
 * ActionsViewController::checkReleaseNotes takes front() as the notes of the installed version,
 * without comparing the heading in the text with that version.
 */
#include "hub/ReleaseNotes.hpp"

namespace tarnix {

// Builds the whole list at every call: each literal becomes a std::string and is copied into the
// vector, so a caller that needs several entries does better to keep the result than to call again
// for each. The vector is never empty, which front() in checkReleaseNotes depends on. Patches
// share an entry with the release they mend, the patch on top: the first text holds 5.25.1 and
// then 5.25, so a player who skipped 5.25 still reads its notes.
std::vector<std::string> ReleaseNotes::allNotes()
{
    // The texts are raw string literals, so line breaks, indentation and quotation marks reach the
    // screen as typed, and the eight spaces before each line of the last three texts are part of
    // them. A closing bracket followed directly by a double quote ends a literal early. The comma
    // between entries matters too: without it the compiler joins two neighbouring literals into
    // one text and the list is silently one shorter. Headings do not share one form, as "Emergency
    // Patch 5.8.2:" and "Release 5.3 & 5.3.1:" show, so code should not search for a fixed prefix.
    return {
        R"(Release 5.25.1:
PATCH GOAL:
- Items won in "Roll for Riches" are now announced on screen and to screen readers.

Release 5.25:
RELEASE GOAL:
- A citadel at every throne: play the dice game without the hourly wait, with health and water perks.
FEATURES:
- Equipped items lead the weapons list.
- Bows are equipped like melee weapons; the best one is chosen automatically.
- Enchantments become a rare daily gift.
GAME BALANCE:
- Daily quests are harder but richer.
- Mini-game loot is set by level, game and progress.
USER INTERFACE:
- A new look for the active quests page.)",
        R"(Release 5.24.1:
EMERGENCY FIX:
- Fixed a fault that stopped some players from opening the game.

Release 5.24:
FEATURES:
- Regular quests return to the skull castles of The Beyond and The Infinite.
- Enemy details are a page of their own in the bestiary, linked from the top of every battle page.
- Every quest may give a rare quality weapon.
GAME BALANCE:
- Delivery quests count only simple-quality items of 100 %.
ACCESSIBILITY:
- More varied spoken enemy descriptions and full alternative texts.)",
        R"(Release 5.23:
FEATURES:
- The hourly dice game in the castles of The Infinite, with hints and an achievement crystal.
- Quests become daily quests, open to every player on every map, sometimes rewarding weapons of 101 % to 150 % quality.
GAME BALANCE:
- Better-quality items sell for more silver coins.
- More experience from quests.
GENERAL:
- Armour and clothing are stored as separate items.
SOUNDS:
- A new death sound.)",
        R"(Release 5.22.1:
BUG FIXES:
- Silver coins are paid again for items sold in village markets.

Release 5.22:
FEATURES:
- A craftable water flask lessens water use in hot climates.
GENERAL:
- Weapons begin to be stored as separate items.)",
        R"(Release 5.21:
SOUNDS:
- Ambient sounds that play at random once switched on, different by place.
- Ambient sounds have their own on/off switch and volume in the settings.)",
        R"(Release 5.20:
FEATURES:
- The help link leads to the players' community group.
- The gathering map changes at each entry, and a place can be gathered completely.
- Many leaderboards become weekly.
SOUNDS:
- A death sound for small enemies.
USABILITY:
- The destination can no longer be changed by selecting while travelling.)",
        R"(Release 5.19:
FEATURES:
- The healer class: critical hits heal the player with energy taken from the opponent, with its own battle animations.
- New names and looks for boats; the best boat is used for fishing.
USER INTERFACE:
- A clearer tab bar and headings for new players.
- A fuller knocked-out page.
GAME BALANCE:
- Faster gathering.)",
        R"(Release 5.18:
RELEASE GOAL:
- An easier start for new players.
USER INTERFACE:
- A clearer close button on story scrolls.
- Flashing images point at the task section.
- The craft page scrolls to the next needed item early in the game.
GENERAL:
- A longer intro scroll and shorter early texts.)",
        R"(Release 5.17.2:
GENERAL:
- Help section updated.

Release 5.17.1:
BUG FIXES:
- The academic achievement is given for a win at the first guess.
- A market exploit for silver coins is closed.

Release 5.17:
FEATURES:
- An achievement for winning Academia at the first guess.
GAME BALANCE:
- Harder search areas give more experience.)",
        R"(Release 5.16.2:
BUG FIXES:
- A misnamed annual event is named correctly.

Release 5.16.1:
EMERGENCY PATCH:
- Fixed a crash when travelling to settlements of The Beyond.
- More loot from harder search areas.

Release 5.16:
FEATURES:
- Five player enhancements, chosen in the home: marks of the fighter, gatherer, enchanter, fish catcher and academic.
- The search-area puzzle in The Infinite.
- Monthly super foods and a full year of annual events.
GAME BALANCE:
- An easier Academia in Zozarudad.)",
        R"(Release 5.15:
FEATURES:
- The Academia mini-game in universities, with screen-reader support and hints.
- Fish gives sashimi, a stronger dish that also gives a little water.)",
        R"(Release 5.14:
FEATURES:
- The ranger class, for stealth and ranged attacks.
- A food of Videvazuz that gives food, health and water.
GAME BALANCE:
- Classes weigh more on stats.)",
        R"(Release 5.13:
FEATURES:
- Three player classes: "The All Rounder", "The Tank" and "The Glass Cannon".
- A new fan-fiction chapter.
- Boss fights announce the minions left.
GAME BALANCE:
- An item unlocks at least every 5 levels up to level 100.
- Enchantment weekends drop twice as many enchantments.)",
        R"(Release 5.12:
ACCESSIBILITY:
- Screen-reader speed-ups in battles and for high-level players.
- A readable gods page.
GAME BALANCE:
- A dragon gives 0, 1 or 2 gems.
USER INTERFACE:
- Gathering can be played on wide screens.)",
        R"(Release 5.11.3:
BUG FIXES:
- Fight-page keyboard fix.

Release 5.11.2:
FEATURES:
- Enemy critical hits and their damage.
- Every enemy is weak to one of the three melee weapon kinds.

Release 5.11.1:
FEATURES:
- Dragons carry their owner over lava.
- The Dragon Elite gives 100 gems when first killed.

Release 5.11:
GAME BALANCE:
- Enemies steal 1 % of coins instead of 3 %.
- Enchantments are twice as common.
SOUNDS:
- Boss sounds.)",
        R"(Release 5.10.1:
GAME BALANCE:
- Enemies no longer gain health when hit.
- Enemies get different melee, stealth and defence values.
USER INTERFACE:
- A better Dragon Hive background.)",
        R"(Release 5.10:
FEATURES:
- The secret Dragon Hive, with dragon weapons and armour.
- The Dragon Elite, with its blood as a resource and an achievement.
GAME BALANCE:
- Annual events last as long as weekly events.)",
        R"(Release 5.9.1:
GAME BALANCE:
- Enchantments are ten times as likely (instead of three) during the Halloween event, and five times during later enchantment weekends.
- Dragons are no longer limited to levels 1 to 3.
USABILITY:
- Section navigation on market pages.)",
        R"(Release 5.9:
FEATURES:
- Player homes, upgraded for quicker access to alchemy, health regeneration and water.
- A new fan-fiction chapter and a poem.
USABILITY:
- Section navigation on crafting, magic and alchemy pages.
- Larger fonts and buttons.)",
        R"(Emergency Patch 5.8.2:
EMERGENCY FIX:
- Fixed a fault that cut hit chances to 1 %.

Release 5.8:
FEATURES:
- A choice of melee weapons in fights, with full sets of battle hammers and staffs in wood, stone, metal, gold and obsidian.
- Two fan-fiction stories.
- More seasonal superfoods.)",
        R"(Release 5.7.1:
BUG FIXES:
- Auto-fight stays on from battle to battle.
- Seasonal superfoods are no longer given by bosses.
- Fixed the screen reader pausing while loot is read.

Release 5.7:
FEATURES:
- Universities, with a library of fan fiction.)",
        R"(Release 5.6:
FEATURES:
- The fight page is rebuilt.
GAME BALANCE:
- More loot from enemies, dragons and demon sharks.
SOUNDS:
- Quieter songs, so that the screen reader is easier to hear.
ACCESSIBILITY:
- A more reliable spoken fight.)",
        R"(Release 5.5.2:
ACCESSIBILITY:
- Screen-reader fixes at the end of fights, and for fishing sounds after the page closes.
- Map settings: speak rows from 1 (the default) or from 0, and say the horizontal coordinate first.
SOUNDS:
- Fishing sounds: a splash for sharks, bubbles when reeling in.)",
        R"(Release 5.4:
FEATURES:
- Alchemists in The Beyond make battle potions (invisibility, gluttony).
- A weekly double-enchantment event and a Halloween event.
BUG FIXES:
- Auto-fight and bestiary count fixes.)",
        R"(Release 5.3 & 5.3.1:
FEATURES:
- Critical hits in battle, and sword enchantment rings that raise them.
- Enchanters in The Infinite recharge enchantments for silver coins.
- Boss quests with double rewards in the castles of The Infinite.
ACCESSIBILITY:
- Large numbers are spoken correctly in coin markets.
BUG FIXES:
- An enchantment damage fix.)",
        R"(Release 5.2:
FEATURES:
- Gods at the shrines of The Infinite.
- The hidden city of Atlantis in The Beyond, opened by a count of defeated sea enemies.
- A magical bed for sleeping automatically.
- A secret fifth boss.
- Quest rewards are named in the Spirit Guide message.)",
        R"(Release 5.1:
FEATURES:
- Player-against-player matches rebuilt into the rest of the game.
- Battle snacks to eat in fights, with their sounds.
- Stats and hints for each enemy in the bestiary.
ACCESSIBILITY:
- Screen-reader support for the new matches.)",
        R"(Release 5.0:
RELEASE GOAL:
- The realm The Infinite: over 1,000,000 maps covering every biome, and the new Videvazuz biome.
FEATURES:
- Over 100 new enemies.
- The bestiary, which logs the enemies found and defeated.
- Key places of The Infinite.)",
        R"(Release 4.7:
ACCESSIBILITY:
- Improvements asked for by players and video makers.
- Renamable vertical and horizontal coordinate words.
- Directions in auto-travel.
FEATURES:
- The daily free gift.
- Sharing a reached level.
USER INTERFACE:
- Craft, trade and create buttons are highlighted when affordable.)",
        R"(Release 4.6:
ACCESSIBILITY:
- Follow-ups from the last release.
- The screen reader no longer selects stats on the fight page.
- An accessible drink page.
FEATURES:
- Dragons are always given when defeated.
- Auto-travel places ordered alphabetically or by distance.)",
        R"(Release 4.5:
FEATURES:
- Fishing improvements, and all items gathered announced when an area is cleared.
- A full game reset in the settings.
- A dragon's lost health is kept when a fight is broken off.
- "You are here" among the auto-travel places.
ACCESSIBILITY:
- Grid positions spoken while gathering.)",
        R"(Release 4.4:
ACCESSIBILITY:
- Accessibility labels on switches and map corners.
GENERAL:
- Boss battles explained.)",
        R"(Release 4.3:
FEATURES:
- A random enemy attacks when the player leaves a fully gathered area (not on the home square).
- Customised names in more places.
ACCESSIBILITY:
- Environments confirmed while gathering.)",
        R"(Release 4.2.1:
EMERGENCY FIX:
- Fixed a crash caused by accessibility events.
ACCESSIBILITY:
- Screen-reader support for sleeping, player-against-player and the inventory.
SOUNDS:
- Sounds when an area is cleared and when no more food can be eaten.)",
        R"(Release 4.2:
FEATURES:
- Travel by holding the location marker.
ACCESSIBILITY:
- An accessible achievement pop-up, craft, trade and magic pages, and event details.
- The dragon's position is announced with the player's.)",
        R"(Release 4.1:
FEATURES:
- Map travel by choosing a destination instead of moving a cursor.
- A key places page on the map.
ACCESSIBILITY:
- No map lag with the screen reader.
- Fishing with the screen reader.
- The validity of a chosen square is spoken.)",
        R"(Release 4.0:
RELEASE GOAL:
- The first accessibility release.
ACCESSIBILITY:
- Labels and hints on the action page.
- Work on the map and travel pages.
- A vibration when sneaking up on enemies.
- Shorter speech for custom controls.)",
        R"(        Release 3.3.2:
        BUG FIXES:
        - Notifications arrive at midday instead of midnight.
        - An events-banner fix.

        Release 3.3 down to 3.0:
        FEATURES:
        * The levelling system, with gifts and unlocks for each level.
        * Weekly events (double enemy resources, double gathering, double experience, fast travel, double fish), with notifications.
        * The lava biome of The Beyond, with its boss, henchmen, obsidian weapons and a dragon that can be defeated.
        * The new map The Beyond, with its quests, a reworked gathering system and a new look.)",
        R"(        Release 2.11 down to 2.0:
        FEATURES:
        + Golden gems as a currency, found in fights, gathering and fishing.
        + Music and sound effects, with their settings.
        + Quest notifications, and the task section of the action page.
        + Clans and their perks.
        + Player-against-player reworked, with baby dragons.
        + The scroll storyline through Zozarudad, with an upgrade tree for swords, shields, cloaks and bows, and "Search the Area".
        GAME BALANCE:
        + Easier battles.
        BUG FIXES:
        + Orb crafting fixes for entering the snow and desert biomes.)",
        R"(        Release 1.23 down to 1.0:
        FEATURES:
        * The settings menu.
        * 3D effects and more Spirit Guide.
        * The desert biome, with scorpions, desert skulls, aloe vera and the Sand Lord.
        * The hidden bridge between the first two thrones.
        * Player-against-player, fishing, and a real-time day and night.
        * Haptic feedback.
        * Crafting, magic and trading trees by use.
        * The Snow Queen and the snow biome.
        * Player customisation, quests, and the hunting and fighting screens.
        GENERAL:
        * A simpler start, the first accessibility work, and crafting and interface fixes.
        * The first release.)",
    };
}

// Returns one string rather than a list, with its sections told apart only by their capital
// headings and the blank lines between them. There is no markup in it, so the layout rests wholly
// on the spaces and line breaks inside the text. It ends without a line break, so a caller that
// puts the releases below it has to add its own separator.
std::string ReleaseNotes::creditsText()
{
    // Neighbouring literals are joined by the compiler with nothing in between, so each line has
    // to bring its own "\n" and its own indent of seven spaces. With the break left out after
    // "screen reader," the next words would follow on the same line after a gap of seven spaces. A
    // double "\n\n" closes a section and makes the blank line before the next heading.
    return "       CREDITS:\n"
           "       Thanks to the first player who asked us to make the game work with a screen reader,\n"
           "       and who has tested every release by ear ever since.\n\n"
           "       PROMOTION:\n"
           "       Thanks to the video makers who play the game for their viewers and tell others about it.\n\n"
           "       STORYLINE:\n"
           "       Thanks to the storyteller of our team, who wrote the scrolls that lead you through\n"
           "       Zozarudad and The Beyond.\n\n"
           "       IMAGERY:\n"
           "       Thanks to our icon makers, and to the free image collections whose pictures we adapted.\n\n"
           "       SOUND EFFECTS & MUSIC:\n"
           "       Thanks to the free sound libraries and composers whose effects and music we play.";
}

}
