/*
 * Keeps the respawn square as three integers in the settings store. Loading first writes a start
 * square if none is there, so the result is read from the store in either case.
 */
#include "state/PlayerSavedLocation.hpp"

#include "kit/UserDefaults.hpp"

namespace tarnix {

void PlayerSavedLocation::saveLocation(std::int64_t mapIndex, std::int64_t row, std::int64_t column)
{
    auto& defaults = kit::UserDefaults::standard();
    defaults.setInteger(row, lastSavedLocationRowKey);
    defaults.setInteger(column, lastSavedLocationColumnKey);
    defaults.setInteger(mapIndex, lastSavedLocationMapIndexKey);
    defaults.synchronize();
}

Location PlayerSavedLocation::loadLocation()
{
    auto& defaults = kit::UserDefaults::standard();
    // The row key stands for the whole square: without it, a stored column is overwritten too.
    if (!defaults.hasValue(lastSavedLocationRowKey)) {
        // The stored realm index is written back unchecked; an index of 7 stays 7 in the store and
        // reads as map1 below.
        const std::int64_t storedMap =
            defaults.hasValue(lastSavedLocationMapIndexKey) ? defaults.integerForKey(lastSavedLocationMapIndexKey) : 0;
        saveLocation(storedMap, startLocation.rowIndex, startLocation.columnIndex);
    }
    Location location;
    location.rowIndex = defaults.integerForKey(lastSavedLocationRowKey);
    location.columnIndex = defaults.integerForKey(lastSavedLocationColumnKey);
    // No writer stores another realm index; a damaged one sends the player to the first realm.
    location.mapType = mapTypeFromIndex(defaults.integerForKey(lastSavedLocationMapIndexKey)).value_or(MapType::map1);
    return location;
}

}
