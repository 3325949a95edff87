/*
 * Works out how far the player gets toward a target in one journey, without moving the player. A
 * trial position starts at the player's square, and MapQueries is asked about each step before it
 * is taken. The status of the last step asked about stays in lastNotedTravelStatus.
 */
#include "world/MapAutoTraveller.hpp"

#include "world/MapQueries.hpp"
#include "world/PlayerLocation.hpp"
#include "world/WorldPlayer.hpp"

namespace tarnix {

Location MapAutoTraveller::nextSquare(const Location& target)
{
    auto& queries = MapQueries::shared();
    const auto& player = WorldPlayer::current().location();
    const Location start{player.rowIndex, player.columnIndex, player.mapType()};
    const std::int64_t passes = queries.travelRange();
    Location current = start;
    // One step along an axis, kept only when the player may travel to that square.
    const auto step = [&](Location candidate) {
        lastNotedTravelStatus = queries.travelStatus(candidate, passes);
        if (lastNotedTravelStatus == TravelStatus::allowed) current = candidate;
    };
    // A pass may step on both axes. With every step allowed and a range of 3, going from row 6,
    // column 6 to row 8, column 7 reaches 7,7 after one pass and 8,7 after two, and the third
    // returns the target.
    for (std::int64_t pass = 0; pass < passes; ++pass) {
        if (current.rowIndex == target.rowIndex && current.columnIndex == target.columnIndex) return target;
        if (current.rowIndex != target.rowIndex) {
            step({current.rowIndex + (target.rowIndex > current.rowIndex ? 1 : -1), current.columnIndex, mapType});
        }
        // Starts from wherever the row step left the position, so a refused row step still lets
        // the journey go on sideways.
        if (current.columnIndex != target.columnIndex) {
            step({current.rowIndex, current.columnIndex + (target.columnIndex > current.columnIndex ? 1 : -1), mapType});
        }
    }
    // The range ran out first, or steps were refused; with a range of zero this is the starting
    // square.
    return current;
}

}
