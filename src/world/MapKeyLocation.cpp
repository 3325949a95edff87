/*
 * Lists the places of a realm that the player can pick for travel, and puts such lists in order.
 * Both searches walk the realm's live layout and share out the kinds between them: a key place
 * kind gives an entry for every square, another kind only its nearest square, and none gives
 * nothing. Each entry measures the player's distance as it is made and sorting uses that stored
 * number, so a list sorted after the player has moved still follows the old position.
 */
#include "world/MapKeyLocation.hpp"

#include "world/MapEnviron.hpp"
#include "world/MapQueries.hpp"
#include "world/PlayerLocation.hpp"
#include "world/ThroneQueries.hpp"
#include "world/WorldPlayer.hpp"

#include <algorithm>
#include <limits>
#include <map>
#include <string_view>
#include <tuple>

namespace tarnix {
namespace {

std::uint64_t gap(std::int64_t first, std::int64_t second)
{
    // Unsigned subtraction can hold any gap: from the smallest to the largest 64-bit number it is
    // 2^64 - 1, which would overflow a signed result.
    const auto a = static_cast<std::uint64_t>(first);
    const auto b = static_cast<std::uint64_t>(second);
    return first < second ? b - a : a - b;
}

Location playerSquare()
{
    const auto& location = WorldPlayer::current().location();
    return {location.rowIndex, location.columnIndex, location.mapType()};
}

// Calls the visitor with each square of the realm, row by row from the north.
template <class Visit>
void walkSquares(MapType mapType, Visit visit)
{
    // The loop keeps a reference to the layout, so the visitor must not cause that realm's map to
    // be replaced.
    const MapLayout& layout = MapQueries::shared().layoutOf(mapType);
    for (std::size_t row = 0; row < layout.size(); ++row) {
        for (std::size_t column = 0; column < layout[row].size(); ++column) {
            visit(Location{static_cast<std::int64_t>(row), static_cast<std::int64_t>(column), mapType}, layout[row][column]);
        }
    }
}

std::string_view keyLocationEnvironName(const MapKeyLocation& place)
{
    // This is the case name, not the shown one, so neverdoraland sorts under n although pages call
    // it "The Fields".
    return place.mapEnviron ? kit::rawValue(place.mapEnviron->mapEnvironType) : std::string_view("a");
}

std::string_view throneLetter(const MapKeyLocation& place)
{
    return place.throne ? kit::rawValue(*place.throne) : std::string_view("a");
}

}

MapKeyLocation::MapKeyLocation(Location location, std::shared_ptr<MapEnviron> mapEnviron, std::optional<ThroneType> throne,
                               MapSignificantLocationType locationType)
    : location(location)
    , mapEnviron(std::move(mapEnviron))
    , throne(throne)
    , distanceFromPlayer(squaresBetween(playerSquare(), location))
    , locationType(locationType)
{
}

std::int64_t MapKeyLocation::currentDistanceFromPlayer() const
{
    return squaresBetween(playerSquare(), location);
}

std::int64_t squaresBetween(const Location& from, const Location& to)
{
    constexpr auto largest = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    const std::uint64_t rows = gap(from.rowIndex, to.rowIndex);
    const std::uint64_t columns = gap(from.columnIndex, to.columnIndex);
    // Rows are tested first because largest - rows would wrap round if rows were the bigger. From
    // row 2, column 3 to row 5, column 1 the result is 3 + 2 = 5.
    if (rows > largest || columns > largest - rows) return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(rows + columns);
}

bool isKeyPlaceKind(MapEnvironType type)
{
    using E = MapEnvironType;
    switch (type) {
    case E::atlantis:
    case E::castle:
    case E::dragonHive:
    case E::farm:
    case E::home:
    case E::membersArea:
    case E::portal:
    case E::seaport:
    case E::shrine:
    case E::university:
    case E::village:
        return true;
    // A new kind lands here until it is listed above, and then counts as ordinary land of which
    // only the closest square is offered.
    default:
        return false;
    }
}

std::vector<std::shared_ptr<MapKeyLocation>> importantLocations(MapType mapType)
{
    std::vector<std::shared_ptr<MapKeyLocation>> places;
    walkSquares(mapType, [&](const Location& square, const std::shared_ptr<MapEnviron>& environ) {
        if (!isKeyPlaceKind(environ->mapEnvironType)) return;
        // throneType takes the column before the row, the reverse of Location.
        places.push_back(std::make_shared<MapKeyLocation>(
            square, environ, ThroneQueries::throneType(mapType, square.columnIndex, square.rowIndex),
            MapSignificantLocationType::Important));
    });
    return places;
}

std::vector<std::shared_ptr<MapKeyLocation>> closestLocations(MapType mapType)
{
    // The first square met at the smallest distance, by kind.
    std::map<MapEnvironType, std::shared_ptr<MapKeyLocation>> closest;
    walkSquares(mapType, [&](const Location& square, const std::shared_ptr<MapEnviron>& environ) {
        const auto kind = environ->mapEnvironType;
        if (kind == MapEnvironType::none || isKeyPlaceKind(kind)) return;
        auto place = std::make_shared<MapKeyLocation>(square, environ, std::nullopt, MapSignificantLocationType::Nearest);
        // A kind met for the first time gets a null entry here, which the test below fills. The
        // strict comparison lets the earlier of two equal squares stay: forests at distances 4, 4
        // and 3 keep the first, then the third.
        auto& best = closest[kind];
        if (!best || place->distanceFromPlayer < best->distanceFromPlayer) best = std::move(place);
    });
    std::vector<std::shared_ptr<MapKeyLocation>> places;
    for (const auto kind : kit::allCases<MapEnvironType>()) {
        if (const auto found = closest.find(kind); found != closest.end()) places.push_back(found->second);
    }
    return places;
}

void orderByDistance(std::vector<std::shared_ptr<MapKeyLocation>>& locations)
{
    std::stable_sort(locations.begin(), locations.end(),
                     [](const auto& first, const auto& second) { return first->distanceFromPlayer < second->distanceFromPlayer; });
}

void orderAlphabetically(std::vector<std::shared_ptr<MapKeyLocation>>& locations)
{
    std::stable_sort(locations.begin(), locations.end(), [](const auto& first, const auto& second) {
        // The kingdom decides first and the name only breaks ties: ("a", "forest") comes before
        // ("b", "castle").
        return std::tuple(throneLetter(*first), keyLocationEnvironName(*first)) < std::tuple(throneLetter(*second), keyLocationEnvironName(*second));
    });
}

}
