#pragma once
#include "world/MapEnviron.hpp"
#include "world/ThroneType.hpp"

#include <memory>
#include <optional>

namespace tarnix {

// A settlement's kingdom and square, as the search-area puzzle is handed them.
struct SettlementLocation {
    std::optional<ThroneType> throneType;
    std::shared_ptr<MapEnviron> mapEnviron;   // null for none
};

}
