#pragma once
#include "world/Location.hpp"

#include <cstdint>

namespace tarnix {

// The respawn square, kept in the settings store: where the knocked-out player wakes.
class PlayerSavedLocation {
public:
    static void saveLocation(std::int64_t mapIndex, std::int64_t row, std::int64_t column);
    // The saved square; when none is saved, row 6, column 6 of the stored realm (else the
    // first realm) is saved first. A stored realm index outside 0 to 2 reads as the first realm.
    static Location loadLocation();

    static constexpr const char* lastSavedLocationRowKey = "lastSavedLocationRowKey";
    static constexpr const char* lastSavedLocationColumnKey = "lastSavedLocationColumnKey";
    static constexpr const char* lastSavedLocationMapIndexKey = "lastSavedLocationMapIndexKey";
};

}
