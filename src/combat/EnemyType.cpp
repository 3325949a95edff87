/*
 * Answers questions about a kind of enemy from one constant table, found by the kind's position
 * instead of a search. That works only while the enum, the name table and the figures share one
 * order, so two checks at compile time stop the build when they differ.
 */
#include "combat/EnemyType.hpp"

#include <cassert>

namespace tarnix {

namespace {

struct KindFigures {
    EnemyType type;
    std::int64_t baseStat;
    EnemyRarity rarity;
};

// A new kind needs a row here at the same place as in the enum, and the array size must grow with
// it.
constexpr std::array<KindFigures, 29> kindFigures{{
    {EnemyType::none, 100, EnemyRarity::common},
    {EnemyType::imp, 75, EnemyRarity::veryCommon},
    {EnemyType::giantToad, 85, EnemyRarity::common},
    {EnemyType::goblin, 95, EnemyRarity::veryCommon},
    {EnemyType::troll, 100, EnemyRarity::common},
    {EnemyType::thug, 100, EnemyRarity::rare},
    {EnemyType::treeOrc, 105, EnemyRarity::veryCommon},
    {EnemyType::soldier, 105, EnemyRarity::rare},
    {EnemyType::shark, 115, EnemyRarity::common},
    {EnemyType::creeper, 110, EnemyRarity::veryCommon},
    {EnemyType::yeti, 120, EnemyRarity::veryCommon},
    {EnemyType::snowGhoul, 125, EnemyRarity::veryCommon},
    {EnemyType::iceDeath, 130, EnemyRarity::veryCommon},
    {EnemyType::sandSnake, 135, EnemyRarity::veryCommon},
    {EnemyType::scorpion, 145, EnemyRarity::veryCommon},
    {EnemyType::sandWarrior, 150, EnemyRarity::veryCommon},
    {EnemyType::desertZombie, 155, EnemyRarity::veryCommon},
    {EnemyType::lavaCritter, 160, EnemyRarity::veryCommon},
    {EnemyType::lavaSlob, 170, EnemyRarity::veryCommon},
    {EnemyType::lavaSwarmer, 175, EnemyRarity::veryCommon},
    {EnemyType::lavaCultist, 180, EnemyRarity::veryCommon},
    {EnemyType::proceduralEnemy, 100, EnemyRarity::veryCommon},
    {EnemyType::demon, 125, EnemyRarity::common},
    {EnemyType::snowQueen, 145, EnemyRarity::common},
    {EnemyType::sandLord, 175, EnemyRarity::common},
    {EnemyType::argus, 205, EnemyRarity::common},
    {EnemyType::dragon, 240, EnemyRarity::common},
    {EnemyType::demonShark, 250, EnemyRarity::rare},
    {EnemyType::dragonElite, 260, EnemyRarity::rare},
}};

// Row 1 must be imp, row 2 giantToad, and so on. A row left out at the end is caught too, because
// the empty entry reads as none, whose value is 0.
constexpr bool figuresInCaseOrder()
{
    for (std::size_t index = 0; index < kindFigures.size(); ++index) {
        if (static_cast<std::size_t>(kindFigures[index].type) != index) return false;
    }
    return true;
}
static_assert(figuresInCaseOrder(), "the figures must list the kinds in case order");

const KindFigures& figuresOf(EnemyType type)
{
    // Guards against a value outside the table, but only in builds that keep assertions.
    assert(kit::casePosition(type) < kindFigures.size());
    return kindFigures[kit::casePosition(type)];
}

// Positions are saved with an unfinished fight, so a changed order would make an old index name
// another kind.
constexpr bool tableInCaseOrder()
{
    const auto& table = kit::EnumTraits<EnemyType>::table;
    for (std::size_t index = 0; index < table.size(); ++index) {
        if (static_cast<std::size_t>(table[index].first) != index) return false;
    }
    return true;
}
static_assert(tableInCaseOrder(), "the enemy table must list the kinds in case order");
}

bool isOrdinaryEnemyType(EnemyType type)
{
    // Depends on order alone: a kind placed after proceduralEnemy, at 21, counts as a boss, as
    // demon does at 22.
    return kit::casePosition(type) <= kit::casePosition(EnemyType::proceduralEnemy);
}

std::int64_t enemyIndexOf(EnemyType type)
{
    return static_cast<std::int64_t>(kit::casePosition(type));
}

std::int64_t baseStatOf(EnemyType type)
{
    return figuresOf(type).baseStat;
}

EnemyRarity rarityOf(EnemyType type)
{
    return figuresOf(type).rarity;
}

}
