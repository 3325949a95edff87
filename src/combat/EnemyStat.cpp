/*
 * Keeps one stat's number, which reads as 0 while none is set.
 */
#include "combat/EnemyStat.hpp"

namespace tarnix {

EnemyStat::EnemyStat(std::int64_t value)
    : _currentValue(value)
{
}

std::int64_t EnemyStat::currentValue() const
{
    return _currentValue.value_or(0);
}

void EnemyStat::setCurrentValue(std::int64_t value)
{
    _currentValue = value;
}

}
