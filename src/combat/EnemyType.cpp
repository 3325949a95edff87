#include "combat/EnemyType.hpp"

namespace tarnix {

namespace {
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
    return kit::casePosition(type) <= kit::casePosition(EnemyType::proceduralEnemy);
}

}
