#pragma once
// The kinds of enemy, in their fixed order. Their case names key the encounter records,
// so they must never change. Everything up to proceduralEnemy is an ordinary enemy;
// the kinds after it are the bosses.
#include "combat/EnemyRarity.hpp"
#include "kit/EnumTable.hpp"

#include <array>
#include <cstdint>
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
// The kind's position in case order: the index that saves an unfinished fight.
std::int64_t enemyIndexOf(EnemyType type);
// What the kind's stats grow from, before level and family.
std::int64_t baseStatOf(EnemyType type);
// How rarely the kind is met. Enemies built from body parts have their own rarity; the
// kind alone counts as very common.
EnemyRarity rarityOf(EnemyType type);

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
