#pragma once
#include "world/Location.hpp"
#include "world/TravelStatus.hpp"

namespace tarnix {

// Picks the square of one auto-travel hop toward a target: up to the player's travel range
// of passes, each a step of one row and then one column toward the target, a step onto a
// square the player may not travel to being skipped. The map page makes one per hop.
class MapAutoTraveller {
public:
    virtual ~MapAutoTraveller() = default;

    // The target itself once it is reached; the player's own square when no step was possible.
    virtual Location nextSquare(const Location& target);

    TravelStatus lastNotedTravelStatus = TravelStatus::allowed;   // of the last square tested
    MapType mapType = MapType::map1;                              // the realm the map page shows
};

}
