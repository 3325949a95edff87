#pragma once
// The player's class and enhancement. Both are saved as positions in their case lists, so
// the order of the cases is part of the saved game.
#include "kit/EnumTable.hpp"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace tarnix {

enum class PlayerClass { knight, guardian, healer, berserker, ranger };

enum class PlayerEnhancement { undecided, fighter, gatherer, enchanter, fishCatcher, academic };

// The case at a saved position. A position that names no case (a damaged or foreign save)
// reads as the new player's choice: a knight, with no enhancement decided.
PlayerClass playerClassAt(std::int64_t classIndex);
PlayerEnhancement playerEnhancementAt(std::int64_t enhancementIndex);

// What the player reads of a class or enhancement: its raw value in words ("Fish Catcher"),
// a one-line description and, for an enhancement, its picture (a class's picture is named by
// its raw value).
std::string playerClassName(PlayerClass playerClass);
std::string_view playerClassDescription(PlayerClass playerClass);
std::string playerEnhancementName(PlayerEnhancement enhancement);
std::string_view playerEnhancementDescription(PlayerEnhancement enhancement);
std::string_view playerEnhancementImageName(PlayerEnhancement enhancement);

// How a class scales the bonus of each skill column.
struct ClassMultipliers {
    double melee;
    double ranged;
    double defence;
    double stealth;
};
ClassMultipliers classMultipliers(PlayerClass playerClass);

}

template <>
struct kit::EnumTraits<tarnix::PlayerClass> {
    using C = tarnix::PlayerClass;
    static constexpr std::array<std::pair<C, std::string_view>, 5> table{{
        {C::knight, "knight"},
        {C::guardian, "guardian"},
        {C::healer, "healer"},
        {C::berserker, "berserker"},
        {C::ranger, "ranger"},
    }};
};

template <>
struct kit::EnumTraits<tarnix::PlayerEnhancement> {
    using E = tarnix::PlayerEnhancement;
    static constexpr std::array<std::pair<E, std::string_view>, 6> table{{
        {E::undecided, "undecided"},
        {E::fighter, "fighter"},
        {E::gatherer, "gatherer"},
        {E::enchanter, "enchanter"},
        {E::fishCatcher, "fishCatcher"},
        {E::academic, "academic"},
    }};
};
