/*
 * Moves the dragon about the player's realm, reading and writing its square through the settings
 * store on every step. Each move tests for the player both before and after the step, and once an
 * attack has begun the dragon's square is simply set to the player's. The attack flag stays up
 * until the dragon is placed away again, so a finished fight has to lead there.
 */
#include "combat/Dragon.hpp"

#include "core/RandomInt.hpp"
#include "core/SaturatingArithmetic.hpp"
#include "kit/SharedInstance.hpp"
#include "kit/UserDefaults.hpp"
#include "world/MapQueries.hpp"
#include "world/PlayerLocation.hpp"
#include "world/WorldPlayer.hpp"

#include <memory>

namespace tarnix {
namespace {

// The stored square and the player's are both read from saved data, so the distance is
// worked out without overflowing.
bool isWithinOne(std::int64_t first, std::int64_t second)
{
    const auto distance = saturatingDifference(first, second);
    return distance >= -1 && distance <= 1;
}

}

Dragon& Dragon::shared()
{
    return kit::sharedInstance<Dragon>("tarnix.Dragon", [] { return std::make_unique<Dragon>(); });
}

Location Dragon::currentLocation()
{
    auto& defaults = kit::UserDefaults::standard();
    // Placing the dragon saves both row and column, so the reads below find values. Testing the
    // row is enough because the two are written together.
    if (!defaults.hasValue(dragonLocationRowKey)) placeAwayFromPlayer();
    return {defaults.integerForKey(dragonLocationRowKey), defaults.integerForKey(dragonLocationColumnKey),
            WorldPlayer::current().location().mapType()};
}

void Dragon::saveLocation(const Location& location)
{
    auto& defaults = kit::UserDefaults::standard();
    defaults.setInteger(location.rowIndex, dragonLocationRowKey);
    defaults.setInteger(location.columnIndex, dragonLocationColumnKey);
    defaults.synchronize();
}

void Dragon::placeAwayFromPlayer()
{
    // While this flag is up, the next check would bring the dragon straight back to the player's
    // square.
    isAttacking = false;
    const auto& player = WorldPlayer::current().location();
    const MapType realm = player.mapType();
    const std::int64_t rows = MapQueries::shared().rowCount(realm);
    const std::int64_t columns = MapQueries::shared().columnCount(realm);
    // On 100 rows, a player on row 70 sends the dragon to row 3, and one on row 20 or exactly 50
    // sends it to row 97.
    saveLocation({player.rowIndex > rows / 2 ? 3 : rows - 3, player.columnIndex > columns / 2 ? 3 : columns - 3, realm});
}

void Dragon::move()
{
    const MapType realm = WorldPlayer::current().location().mapType();
    const std::int64_t rows = MapQueries::shared().rowCount(realm);
    const std::int64_t columns = MapQueries::shared().columnCount(realm);
    // Only a damaged save leaves The Infinite without squares.
    if (rows < 1 || columns < 1) return;

    const auto dragon = currentLocation();
    // The player may have just arrived beside the dragon, so it is tested where it stands before
    // it can wander off.
    checkAttack(dragon);
    if (isAttacking) {
        followPlayer();
        return;
    }
    const auto& player = WorldPlayer::current().location();
    std::int64_t rowStep = 0;
    std::int64_t columnStep = 0;
    if (randomInt(10) != 0) {
        // Draws of 0 to 4 become -2 to 2, so the dragon may also stay where it is.
        rowStep = randomInt(5) - 2;
        columnStep = randomInt(5) - 2;
    } else {
        // An equal row or column counts as ahead and gives +2.
        rowStep = player.rowIndex >= dragon.rowIndex ? 2 : -2;
        columnStep = player.columnIndex >= dragon.columnIndex ? 2 : -2;
    }
    // A step off the grid turns back inside: onto row 2 past the top, two rows back past
    // the bottom, and the same for columns.
    auto row = saturatingSum(dragon.rowIndex, rowStep);
    auto column = saturatingSum(dragon.columnIndex, columnStep);
    if (row < 0) {
        row = 2;
    } else if (row >= rows) {
        // On 100 rows, a step from 99 to 101 comes back to 99, and one to 100 comes back to 98.
        row -= 2;
    }
    if (column < 0) {
        column = 2;
    } else if (column > columns - 1) {
        column -= 2;
    }
    const Location moved{row, column, realm};
    saveLocation(moved);
    // A step that ends beside the player starts the attack at once, and the square just saved is
    // replaced by the player's.
    checkAttack(moved);
}

void Dragon::checkAttack(const Location& location)
{
    const auto& player = WorldPlayer::current().location();
    if (isWithinOne(player.rowIndex, location.rowIndex) && isWithinOne(player.columnIndex, location.columnIndex)) {
        isAttacking = true;
        followPlayer();
    } else if (isAttacking) {
        // Distance no longer matters once the attack has begun, so travelling far away does not
        // shake the dragon off.
        followPlayer();
    }
}

void Dragon::followPlayer()
{
    const auto& player = WorldPlayer::current().location();
    saveLocation({player.rowIndex, player.columnIndex, player.mapType()});
}

}
