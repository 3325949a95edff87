#pragma once
#include "world/MapEnvironType.hpp"

#include <cstdint>

namespace tarnix {

// A key place of a generated realm waiting to be written into its layout. `mapType` is the
// place's environment, whatever the name says.
struct InfiniteLocation {
    MapEnvironType mapType = MapEnvironType::none;
    std::int64_t rowIndex = 0;
    std::int64_t columnIndex = 0;
};

}
