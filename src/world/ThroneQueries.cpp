#include "world/ThroneQueries.hpp"

namespace tarnix {

namespace {

ThroneType zozarudadThrone(std::int64_t column, std::int64_t row)
{
    // The west is decided by row alone.
    if (column <= 21) {
        if (row < 17) return ThroneType::a;
        if (row <= 30) return ThroneType::b;
        return ThroneType::e;
    }
    if (column <= 31 && row >= 17 && row <= 30) return ThroneType::c;
    if (column >= 31 && row < 17) return ThroneType::d;
    // What is left: the southern desert, and open ocean east of the middle band.
    return row >= 30 ? ThroneType::e : ThroneType::a;
}

ThroneType beyondThrone(std::int64_t column, std::int64_t row)
{
    if (row < 21) return ThroneType::g;
    if (row <= 33) return ThroneType::f;
    return column <= 21 ? ThroneType::i : ThroneType::h;
}

}

ThroneType ThroneQueries::throneType(MapType mapType, std::int64_t column, std::int64_t row)
{
    switch (mapType) {
    case MapType::map1: return zozarudadThrone(column, row);
    case MapType::map2: return beyondThrone(column, row);
    case MapType::mapInfinite: return ThroneType::z;
    }
    return ThroneType::z;
}

}
