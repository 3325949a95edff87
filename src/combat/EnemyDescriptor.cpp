/*
 * Turns an enemy's kind, or the body parts it was built from, into the words a player hears.
 * fillTexts copies the kind's fixed words from the table and draws an adjective and a phrase into
 * the descriptor's string fields; displayName, habitatText and encounterText then read those
 * fields, so it has to run before them. An enemy of body parts takes another path: its name and
 * description come from the shared ProceduralEnemy, and fillTexts gives it only a riddle chosen by
 * purity. Both paths meet in habitatText and encounterText, which join the pieces into sentences.
 */
#include "combat/EnemyDescriptor.hpp"

#include "combat/EnemyAppearances.hpp"
#include "combat/ProceduralEnemy.hpp"
#include "core/RandomInt.hpp"
#include "core/TextUtilities.hpp"

#include <array>
#include <string_view>

namespace tarnix {
namespace {

using E = EnemyType;

// A row that lists four adjectives or phrases leaves the fifth slot null, because aggregate
// initialisation zeroes what is not given. drawn() relies on that null to find the end, so entries
// have to be filled from the front without gaps.
struct KindWords {
    EnemyType type;
    const char* baseName;
    std::array<const char*, 5> adjectives;   // argus alone has a fifth
    std::array<const char*, 5> phrases;
    const char* riddle;
};

// The kinds' words as the game has always had them, spellings included ("icey").
constexpr std::array<KindWords, 27> kindWords{{
    {E::imp, "Imp", {"A devilish", "A mischievous", "A cunning", "A small but dangerous"},
     {"scampering erratically", "snickering under its breath", "darting between rocks", "vanishing and reappearing"},
     "Often found eating berries."},
    {E::giantToad, "Giant Toad", {"A slimy", "A warty", "A massive", "A glistening"},
     {"jumping around", "croaking deeply", "lurking in the water", "snapping at flies"},
     "Prefer a more liquid lifestyle."},
    {E::goblin, "Goblin", {"A cunning", "A greedy", "A scrappy", "A formidable"},
     {"pacing up and down", "polishing stolen loot", "plotting mischief", "eyeing you suspiciously"},
     "Rocks are its staple."},
    {E::troll, "Troll", {"An angry", "A hulking", "A foul-smelling", "A bridge-dwelling"},
     {"clambering on the bridge", "growling at passersby", "blocking the path", "snarling menacingly"},
     "Under bridges is the preferred environment."},
    {E::thug, "Thug", {"An aggressive", "A brutish", "A scowling", "A rough-looking"},
     {"looking menacing", "cracking his knuckles", "out for a fight", "looking for trouble"},
     "Enjoy upsetting communities."},
    {E::treeOrc, "Tree Orc", {"A ferocious", "A bark-covered", "A towering", "A leaf-crowned"},
     {"snapping its branches angrily", "bellowing through the forest", "shaking leaves to intimidate",
      "stomping through the undergrowth"},
     "Like shouting in forests."},
    {E::soldier, "Soldier", {"A disgruntled", "A battle-worn", "A disciplined", "A stern"},
     {"preparing for something", "marching with purpose", "adjusting armour", "watching for enemies"},
     "Protect communities."},
    {E::shark, "Shark", {"A terrifying", "A sleek", "A razor-toothed", "A relentless"},
     {"hunting for its next meal", "circling ominously", "darting through the waves",
      "waiting just below the surface"},
     "Make a nice soup when out at sea."},
    {E::creeper, "Creeper", {"A hostile", "A cold-hearted", "A gliding", "An eyeless"},
     {"floating in the cold", "sliding silently", "stalking unseen", "drifting closer"}, "Hate the heat."},
    {E::yeti, "Yeti", {"A bright white", "A towering", "A frost-covered", "A shaggy"},
     {"growling", "beating its chest", "lurking in the blizzard", "watching from a snowy ridge"},
     "Related to Big Foot, but colder."},
    {E::snowGhoul, "Snow Ghoul", {"An eerie", "A ghostly", "A frostbitten", "A pale"},
     {"floating effortlessly", "drifting through the snow", "emitting an icy whisper", "hovering silently"},
     "Will scare you frozen."},
    {E::iceDeath, "Ice Death", {"A chilling", "A heartless", "An icy", "A merciless"},
     {"striking fear into everything", "exhaling a freezing mist", "moving with deadly grace",
      "draining the warmth around"},
     "Cold blooded killer."},
    {E::sandSnake, "Sand Snake", {"A slippery", "A sun-baked", "A venomous", "A coiled"},
     {"hunting for prey", "slithering silently", "burrowing under the sand", "waiting to strike"},
     "Likes the warmth for such a cold blooded killer."},
    {E::scorpion, "Giant Scorpion", {"A well-armoured", "A venomous", "A desert-dwelling", "A quick-striking"},
     {"preparing its deadly sting", "clicking its pincers", "skittering over rocks", "hiding in the shadows"},
     "So deadly, it has a zodiac sign named after it."},
    {E::sandWarrior, "Sand Warrior", {"A battle-torn", "A sun-scorched", "A scarred", "A sand-covered"},
     {"flexing its huge muscles", "polishing its horn", "standing guard", "watching the horizon"},
     "Likes to be dry & hot."},
    {E::desertZombie, "Desert Zombie", {"A deathly", "A sand-caked", "A decaying", "A hollow-souled"},
     {"lurking mindlessly", "stumbling forward", "dragging its limbs", "wandering the dunes"},
     "Undead and dehydrated."},
    {E::lavaCritter, "Lava Critter", {"A fast-paced", "A leather-skinned", "A nimble", "A scorching"},
     {"sneaking around", "skittering across hot rocks", "darting between magma pools", "leaving a trail of sparks"},
     "Likes volcanic actions."},
    {E::lavaSlob, "Lava Slob", {"A germ-ridden", "A sluggish", "An oozing", "A crusted"},
     {"drudging around", "sliding slowly", "bubbling lazily", "resting in a lava pool"}, "The lazy lava enemy."},
    {E::lavaSwarmer, "Lava Swarmer", {"An insect-like", "A scuttling", "A chittering", "A lava-armoured"},
     {"snapping its claws", "buzzing angrily", "crawling in numbers", "swarming over rocks"}, "The lava insect."},
    {E::lavaCultist, "Lava Cultist", {"A brainwashed", "A fire-worshipping", "A hooded", "A chanting"},
     {"praying to its master", "throwing embers into the air", "chanting in an unknown tongue",
      "bowing to unseen forces"},
     "Just don't join their group."},
    {E::demon, "Demon", {"A gruesome", "A horned", "A winged", "A snarling"},
     {"flapping its ginormous wings", "emerging from the shadows", "breathing angrily", "roaring from the depths"},
     "Straight from the Underworld."},
    {E::snowQueen, "Snow Queen", {"A spine-chilling", "A regal", "A frosty", "An ice-clad"},
     {"laughing at your assumed fate", "gliding across the snow", "casting icey glares at you",
      "staring with cold eyes"},
     "As cold as Ice."},
    {E::sandLord, "Sand Lord", {"An unnerving", "A towering", "A sand-armoured", "A battle-hardened"},
     {"brandishing his mighty sword", "standing tall over the dunes", "watching from his throne of sand",
      "commanding respect from all"},
     "The Desert Ruler."},
    {E::argus, "Argus", {"A rare", "A mysterious", "An unpredictable", "An ancient", "A formidable"},
     {"with all eyes on you", "and has you in its gaze", "from nowhere looking intently", "with all its eyes on you",
      "with its many eyes watching"},
     "All Eyes are on this Boss."},
    {E::dragon, "Dragon", {"A hugely intimidating", "A fire-breathing", "A scale-armoured", "A strong-willed"},
     {"grinning arrogantly at its own strength", "taking flight", "roaring to shake the skies",
      "guarding its treasure hoard"},
     "Slayers needed for this creature."},
    {E::demonShark, "Quorvane Demon Shark", {"A humongous terrifying", "A fire-tailed", "A wave-crashing", "A monstrous"},
     {"surrounded by fire and water", "emerging from boiling seas", "smashing through waves",
      "snapping at anything that moves"},
     "Kill a lot of their finned counterparts to unlock their Home"},
    {E::dragonElite, "Dragon Elite", {"An awe-inspiring", "A ferocious", "A scaley", "A battle-scarred"},
     {"flying more powerful than many more of its kind", "soaring above the clouds",
      "breathing fire over the battlefield", "circling high above"},
     "Kill a lot of their winged counterparts to unlock their Home"},
}};

// Returns null for a kind without a row, which fillTexts takes as nothing to fill. The pointer
// leads into the constant table, so it stays valid for the whole run. A kind listed twice would be
// answered by its first row.
const KindWords* wordsOf(EnemyType type)
{
    for (const auto& words : kindWords) {
        if (words.type == type) return &words;
    }
    return nullptr;
}

// One of the filled entries, drawn evenly.
std::string drawn(const std::array<const char*, 5>& entries)
{
    // Counts up to the first null, or to 5 when there is none. Imp's adjectives give 4, so the
    // index drawn is 0 to 3; argus gives 5, and the size check stops the loop before it reads past
    // the array.
    std::int64_t count = 0;
    while (count < std::ssize(entries) && entries[static_cast<std::size_t>(count)]) ++count;
    // At least one entry has to be filled, since a null pointer cannot be turned into a string.
    return entries[static_cast<std::size_t>(randomInt(count))];
}

// Enemies of body parts have no row in the word table, so their riddle hangs on purity alone and
// names the infinite realm by whatever realmName calls it.
std::string riddleOf(EnemyPurity purity)
{
    const auto infinite = realmName(MapType::mapInfinite);
    switch (purity) {
    case EnemyPurity::Purebred:
        return "The rarest of " + infinite + " enemies. Hard to find. Hard to kill. Hard to carry home all the loot.";
    case EnemyPurity::Crossbreed: return "The generals of " + infinite + " enemies. Look around and you will find them.";
    case EnemyPurity::Mongrel:
        return "Found throughout " + infinite + ", you can't go far without bumping into this enemy.";
    }
    // Reached only with a value that is none of the three purities.
    return {};
}

}

// Only stores its arguments; the four text fields stay empty until fillTexts is called. The parts
// may be null, and the methods below check for that before they use them.
EnemyDescriptor::EnemyDescriptor(EnemyType enemyType, std::shared_ptr<const ProceduralEnemy> proceduralEnemy)
    : enemyType(enemyType)
    , proceduralEnemy(std::move(proceduralEnemy))
{
}

// For a kind named Imp the families give "Imp", "Imp Wraith" and "Flame Imp". The procedural
// family ignores baseName, which fillTexts does not set for enemies of body parts, and falls back
// to "Enemy" when there are no parts to name.
std::string EnemyDescriptor::displayName(EnemyFamily family) const
{
    switch (family) {
    case EnemyFamily::normal: return baseName;
    case EnemyFamily::wraith: return baseName + " Wraith";
    case EnemyFamily::flame: return "Flame " + baseName;
    case EnemyFamily::procedural: return proceduralEnemy ? proceduralEnemy->name : "Enemy";
    }
    return baseName;
}

// Parts decide first: when they are present the map argument is not looked at, and the sentence
// names purity and biome instead.
std::string EnemyDescriptor::habitatText(MapType mapType) const
{
    std::string where;
    if (proceduralEnemy) {
        // A breed that belongs to no biome leaves the place empty.
        if (const auto biome = biomeOfBreed(proceduralEnemy->breed)) {
            where = "This " + std::string(kit::rawValue(proceduralEnemy->purity)) + " is found in the " +
                    camelCaseToWords(kit::rawValue(*biome)) + " Biome, within " + realmName(MapType::mapInfinite) +
                    ".";
        }
    } else if (mapType != MapType::mapInfinite) {
        where = "Found in " + realmName(mapType) + ".";
    }
    // The line breaks are added even when no place was found, for instance for a kind from the
    // word table met in the infinite realm, so the text then starts with them.
    return where + "\n\n" + riddle;
}

// For an unbeaten imp of level 3 the pieces can join as "Undefeated: A cunning Imp (Level 3)
// appears darting between rocks." The family changes only the name in the middle; whether the
// enemy has parts decides how the sentence ends.
std::string EnemyDescriptor::encounterText(bool isDefeated, std::int64_t level, EnemyFamily family) const
{
    const std::string prefix = isDefeated ? "" : "Undefeated: ";
    const auto levelText = " (Level " + std::to_string(level) + ") appears";
    if (proceduralEnemy) {
        // The parts' description is a sentence of its own ("With its Feral Werewolf head. ..."):
        // it continues this one without a second "with".
        auto appearance = appearanceText();
        // With an empty or all-blank description find_first_not_of returns npos, and erase then
        // clears the whole string, so one test for emptiness covers both cases below.
        appearance.erase(0, appearance.find_first_not_of(' '));
        // The space in the tested prefix keeps a word such as "Without" from matching.
        if (appearance.starts_with("With ")) {
            appearance[0] = 'w';
        } else if (!appearance.empty()) {
            // A description that starts otherwise gets the joining word here and keeps its own
            // first letter as it is.
            appearance = "with " + appearance;
        }
        // The space goes in only together with a description, so that none is left hanging after
        // "appears".
        return withFullStop(prefix + displayName(family) + levelText + (appearance.empty() ? "" : " " + appearance));
    }
    // The table's adjectives carry their own article and its phrases have no full stop, which is
    // why only the spaces and the stop are added here.
    return prefix + adjective + " " + displayName(family) + levelText + " " + encounterPhrase + ".";
}

// Each call draws again, so a second one would change words the player may already have heard. The
// order of the draws matters too: swapping them would hand the same random numbers to different
// words.
void EnemyDescriptor::fillTexts()
{
    if (enemyType == EnemyType::none) {
        baseName = "None";
        return;
    }
    // The name, adjective and phrase are not set here, since displayName and encounterText use the
    // parts' own name and description instead.
    if (enemyType == EnemyType::proceduralEnemy) {
        if (proceduralEnemy) riddle = riddleOf(proceduralEnemy->purity);
        return;
    }
    const auto* words = wordsOf(enemyType);
    // A kind missing from the table keeps its fields as they were, and no random number is used
    // up.
    if (!words) return;
    adjective = drawn(words->adjectives);
    baseName = words->baseName;
    encounterPhrase = drawn(words->phrases);
    riddle = words->riddle;
}

// The kind, not the pointer, picks the source here, so a procedural kind without parts gives an
// empty text. For other kinds the view from appearanceOf is copied into a string that the caller
// owns.
std::string EnemyDescriptor::appearanceText() const
{
    if (enemyType == EnemyType::proceduralEnemy) return proceduralEnemy ? proceduralEnemy->enemyPartsDescription : "";
    return std::string(appearanceOf(enemyType));
}

}
