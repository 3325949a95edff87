/*
 * Turns class and enhancement indexes into enum values, and gives those values their names,
 * descriptions, picture names and multipliers. An index is a position in the kit::EnumTraits
 * table, and one outside it falls back to a neutral value instead of failing. The functions keep
 * no state and can be called in any order.
 */
#include "state/PlayerClass.hpp"

#include "core/TextUtilities.hpp"

namespace tarnix {
namespace {

// Reads by position in the table, not by the enum's numeric value, so reordering the table would
// give the same index another meaning.
template <class E>
E caseAt(std::int64_t index, E fallback)
{
    const auto& table = kit::EnumTraits<E>::table;
    // The sign is checked before the cast to unsigned. An index equal to the table's size is
    // already outside: with five entries, 4 is the last valid one and 5 gives the fallback.
    if (index < 0 || static_cast<std::uint64_t>(index) >= table.size()) return fallback;
    return table[static_cast<std::size_t>(index)].first;
}

}

PlayerClass playerClassAt(std::int64_t classIndex)
{
    // An index out of range becomes a knight, whose multipliers are all 1, so it brings neither
    // gain nor loss.
    return caseAt(classIndex, PlayerClass::knight);
}

PlayerEnhancement playerEnhancementAt(std::int64_t enhancementIndex)
{
    return caseAt(enhancementIndex, PlayerEnhancement::undecided);
}

std::string playerClassName(PlayerClass playerClass)
{
    // The shown name is made from the case's raw value, so changing that value changes the text
    // the player reads.
    return camelCaseToWords(kit::rawValue(playerClass));
}

std::string_view playerClassDescription(PlayerClass playerClass)
{
    // Only the first ends with a full stop, as the game has always written them.
    switch (playerClass) {
    case PlayerClass::knight: return "This default Player class is a Jack of all Trades.";
    case PlayerClass::guardian: return "A Tank role with enhanced defence but reduced melee";
    case PlayerClass::healer: return "Gain Health when landing Critical Hits, but slightly weaker attacks";
    case PlayerClass::berserker: return "A Glass Cannon role with superior melee, but inferior defence";
    case PlayerClass::ranger: return "Highly tuned sneak & ranged attacks but slightly weaker defence";
    }
    return "";
}

std::string playerEnhancementName(PlayerEnhancement enhancement)
{
    return camelCaseToWords(kit::rawValue(enhancement));
}

std::string_view playerEnhancementDescription(PlayerEnhancement enhancement)
{
    // Without a default label a compiler can warn when a new case has no text. The return after
    // the switch serves a value outside the enum.
    switch (enhancement) {
    case PlayerEnhancement::undecided: return "Players have no enhancement by default.";
    case PlayerEnhancement::fighter: return "You will loot more enemy resources with this enhancement";
    case PlayerEnhancement::gatherer: return "You will gather more resources with this enhancement";
    case PlayerEnhancement::enchanter: return "You are likely to find more enchants with this enhancement";
    case PlayerEnhancement::fishCatcher: return "You will gather more food from caught fish, with this enhancement";
    case PlayerEnhancement::academic: return "Academia will pay out bigger returns, with this enhancement";
    }
    return "";
}

std::string_view playerEnhancementImageName(PlayerEnhancement enhancement)
{
    switch (enhancement) {
    case PlayerEnhancement::undecided: return "bad";
    case PlayerEnhancement::fighter: return "fight";
    case PlayerEnhancement::gatherer: return "gather";
    case PlayerEnhancement::enchanter: return "enchanting";
    case PlayerEnhancement::fishCatcher: return "fishing";
    case PlayerEnhancement::academic: return "academia";
    }
    return "";
}

ClassMultipliers classMultipliers(PlayerClass playerClass)
{
    // The values fill the fields by position, so they must follow the order in which
    // ClassMultipliers declares them. A 1 changes nothing; a figure of 50 becomes 40 with the
    // guardian's first multiplier of 0.8 and 60 with its third of 1.2.
    switch (playerClass) {
    case PlayerClass::knight: return {1, 1, 1, 1};
    case PlayerClass::guardian: return {0.8, 1, 1.2, 1};
    case PlayerClass::healer: return {0.9, 0.9, 1, 1};
    case PlayerClass::berserker: return {1.2, 1, 0.8, 1};
    case PlayerClass::ranger: return {1, 1.2, 0.9, 1.2};
    }
    return {1, 1, 1, 1};
}

}
