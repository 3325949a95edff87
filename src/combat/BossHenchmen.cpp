/*
 * Turns a boss kind into the enemies that fight beside it, from one table of kinds with an
 * optional realm for each. Both makers go through that table, so a kind without a row there gives
 * an empty list from either. The numbering of the bosses is a separate list of the same six kinds,
 * and a new boss has to be entered in both.
 */
#include "combat/BossHenchmen.hpp"

#include "combat/Enemy.hpp"
#include "core/RandomInt.hpp"

#include <array>
#include <utility>

namespace tarnix {
namespace {

using E = EnemyType;

struct Henchman {
    EnemyType type;
    std::optional<MapType> realm;   // none: the realm the boss is fought in
};

std::vector<Henchman> henchmenOf(EnemyType bossType)
{
    switch (bossType) {
    case E::demon: return {{E::imp, {}}, {E::giantToad, {}}, {E::goblin, {}}, {E::treeOrc, {}}};
    case E::snowQueen: return {{E::creeper, {}}, {E::yeti, {}}, {E::snowGhoul, {}}, {E::iceDeath, {}}};
    case E::sandLord: return {{E::sandSnake, {}}, {E::scorpion, {}}, {E::sandWarrior, {}}, {E::desertZombie, {}}};
    case E::argus: return {{E::lavaCritter, {}}, {E::lavaSlob, {}}, {E::lavaSwarmer, {}}, {E::lavaCultist, {}}};
    case E::demonShark: return {{E::giantToad, {}}, {E::giantToad, {}}, {E::shark, {}}, {E::shark, {}}};
    case E::dragonElite:
        return {{E::dragon, MapType::map1}, {E::dragon, MapType::map1}, {E::dragon, MapType::map2}, {E::dragon, MapType::map2}};
    default: return {};
    }
}

}

std::vector<std::shared_ptr<Enemy>> bossHenchmen(EnemyType bossType, MapType mapType)
{
    std::vector<std::shared_ptr<Enemy>> enemies;
    for (const auto& henchman : henchmenOf(bossType)) {
        // For dragonElite the table's realms win: fought on mapInfinite, it still gets two dragons
        // of map1 and two of map2.
        enemies.push_back(std::make_shared<Enemy>(henchman.type, henchman.realm.value_or(mapType), false));
    }
    return enemies;
}

std::vector<std::shared_ptr<Enemy>> randomBossHenchmen(EnemyType bossType, MapType mapType)
{
    std::vector<std::shared_ptr<Enemy>> enemies;
    for (int draw = 0; draw < 4; ++draw) {
        // Building the pool again for every draw makes a kind drawn twice two separate enemies,
        // each with its own health.
        auto pool = bossHenchmen(bossType, mapType);
        if (pool.empty()) break;
        enemies.push_back(pool[static_cast<std::size_t>(randomInt(static_cast<std::int64_t>(pool.size())))]);
    }
    return enemies;
}

std::optional<int> bossIndex(EnemyType type)
{
    // The position is the number handed out, so argus is 3; reordering would renumber the bosses.
    static constexpr std::array<EnemyType, 6> bosses{E::demon, E::snowQueen, E::sandLord, E::argus, E::demonShark, E::dragonElite};
    for (std::size_t index = 0; index < bosses.size(); ++index) {
        if (bosses[index] == type) return static_cast<int>(index);
    }
    return std::nullopt;
}

}
