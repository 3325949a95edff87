#pragma once
// The kinds of enemy, in their fixed order. Their case names key the encounter records,
// so they must never change. Everything up to proceduralEnemy is an ordinary enemy;
// the kinds after it are the bosses.
#include "kit/EnumTable.hpp"

#include <array>
#include <string_view>
#include <utility>

namespace tarnix {

enum class EnemyType {
    none,
    imp,
    giantToad,
    goblin,
    troll,
    thug,
    treeOrc,
    soldier,
    shark,
    creeper,
    yeti,
    snowGhoul,
    iceDeath,
    sandSnake,
    scorpion,
    sandWarrior,
    desertZombie,
    lavaCritter,
    lavaSlob,
    lavaSwarmer,
    lavaCultist,
    proceduralEnemy,
    demon,
    snowQueen,
    sandLord,
    argus,
    dragon,
    demonShark,
    dragonElite,
};

// An enemy of the ordinary kinds (none to proceduralEnemy), not a boss.
bool isOrdinaryEnemyType(EnemyType type);

}

template <>
struct kit::EnumTraits<tarnix::EnemyType> {
    using E = tarnix::EnemyType;
    static constexpr std::array<std::pair<E, std::string_view>, 29> table{{
        {E::none, "none"},
        {E::imp, "imp"},
        {E::giantToad, "giantToad"},
        {E::goblin, "goblin"},
        {E::troll, "troll"},
        {E::thug, "thug"},
        {E::treeOrc, "treeOrc"},
        {E::soldier, "soldier"},
        {E::shark, "shark"},
        {E::creeper, "creeper"},
        {E::yeti, "yeti"},
        {E::snowGhoul, "snowGhoul"},
        {E::iceDeath, "iceDeath"},
        {E::sandSnake, "sandSnake"},
        {E::scorpion, "scorpion"},
        {E::sandWarrior, "sandWarrior"},
        {E::desertZombie, "desertZombie"},
        {E::lavaCritter, "lavaCritter"},
        {E::lavaSlob, "lavaSlob"},
        {E::lavaSwarmer, "lavaSwarmer"},
        {E::lavaCultist, "lavaCultist"},
        {E::proceduralEnemy, "proceduralEnemy"},
        {E::demon, "demon"},
        {E::snowQueen, "snowQueen"},
        {E::sandLord, "sandLord"},
        {E::argus, "argus"},
        {E::dragon, "dragon"},
        {E::demonShark, "demonShark"},
        {E::dragonElite, "dragonElite"},
    }};
};
