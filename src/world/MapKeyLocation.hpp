#pragma once
#include "world/Location.hpp"
#include "world/MapEnvironType.hpp"
#include "world/MapSignificantLocationType.hpp"
#include "world/ThroneType.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tarnix {

class MapEnviron;

// A place the player can auto-travel to: a key place, the closest square of a kind of land,
// or the dragon. It remembers how far the player stood from it when it was made.
class MapKeyLocation {
public:
    MapKeyLocation(Location location, std::shared_ptr<MapEnviron> mapEnviron, std::optional<ThroneType> throne,
                   MapSignificantLocationType locationType);
    virtual ~MapKeyLocation() = default;

    // Rows plus columns between the player's square now and this one; realms are not compared.
    virtual std::int64_t currentDistanceFromPlayer() const;

    Location location;
    std::shared_ptr<MapEnviron> mapEnviron;   // null for the dragon
    std::optional<ThroneType> throne;         // the kingdom of a key place only
    std::int64_t distanceFromPlayer = 0;      // as it was when the entry was made
    MapSignificantLocationType locationType;
};

// Rows plus columns between two squares, stopping at the largest number rather than
// overflowing (saved squares are untrusted).
std::int64_t squaresBetween(const Location& from, const Location& to);

// Castles, villages, portals and the other places worth a row of their own.
bool isKeyPlaceKind(MapEnvironType type);

// The key places of a realm, row by row from the north and each row from the west, with
// their kingdoms. The generated realm's map is made first when there is none.
std::vector<std::shared_ptr<MapKeyLocation>> importantLocations(MapType mapType);
// The closest square of every ordinary kind of land in the realm, one a kind, in the order of
// the kinds; a kind found nowhere has none. Among squares at the same distance the one met
// first walking the rows wins.
std::vector<std::shared_ptr<MapKeyLocation>> closestLocations(MapType mapType);

// Nearest first; entries at the same distance keep their order.
void orderByDistance(std::vector<std::shared_ptr<MapKeyLocation>>& locations);
// By kingdom letter, then by the environment's case name; an entry without either counts as
// "a" there, so the dragon comes first. Equal entries keep their order.
void orderAlphabetically(std::vector<std::shared_ptr<MapKeyLocation>>& locations);

}
