#include "state/PlayerClass.hpp"

namespace tarnix {
namespace {

template <class E>
E caseAt(std::int64_t index, E fallback)
{
    const auto& table = kit::EnumTraits<E>::table;
    if (index < 0 || static_cast<std::uint64_t>(index) >= table.size()) return fallback;
    return table[static_cast<std::size_t>(index)].first;
}

}

PlayerClass playerClassAt(std::int64_t classIndex)
{
    return caseAt(classIndex, PlayerClass::knight);
}

PlayerEnhancement playerEnhancementAt(std::int64_t enhancementIndex)
{
    return caseAt(enhancementIndex, PlayerEnhancement::undecided);
}

ClassMultipliers classMultipliers(PlayerClass playerClass)
{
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
