#pragma once
#include "world/Location.hpp"
#include "world/MapEnviron.hpp"
#include "world/TravelStatus.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tarnix {

// The one service that answers for any square of any realm: what stands there, how wide a
// realm is, whether and how far the player may travel, and how squares and directions are
// spoken. The generated realm's layout is not held here but in the player's location.
class MapQueries {
public:
    // Made on first use, with the kill patches; each hand-made layout is built when first asked for.
    static MapQueries& shared();

    // The square of a realm, shared with every caller. Off the grid on any side (a
    // negative row or column too) it is a new none square that is stored nowhere.
    std::shared_ptr<MapEnviron> mapEnviron(MapType mapType, std::int64_t row, std::int64_t column);
    // The length of the realm's first row; 0 for a generated layout with no rows.
    std::int64_t columnCount(MapType mapType);
    // The player's generated map, made first (for a random biome) when there is none. An
    // empty layout, read from a damaged save, is answered as it is.
    MapLayout& infiniteMapLayout();
    // Opens or closes the two hidden squares of The Beyond by the shark and dragon kills.
    void applyKillUnlocks();

    // Spoken position in the player's chosen words. Note the order: column, then row.
    std::string coordinatesText(std::int64_t column, std::int64_t row) const;
    // The four map settings as last read. A grid speaks dozens of positions at a time, so the
    // settings are read again only once they have changed.
    struct CoordinateWords {
        std::uint64_t settingsChangeCount = 0;
        std::string vertical;
        std::string horizontal;
        bool startsAtOne = true;
        bool saysVerticalFirst = true;
        // Whether every position is spoken alike under both.
        bool speaksAlike(const CoordinateWords& other) const
        {
            return vertical == other.vertical && horizontal == other.horizontal && startsAtOne == other.startsAtOne
                && saysVerticalFirst == other.saysVerticalFirst;
        }
    };
    const CoordinateWords& coordinateWords() const;
    // Compass direction from one square to another; realms are not compared.
    std::string directionText(const Location& from, const Location& to) const;

    // How many squares the player may move in one step, in rows and columns separately.
    std::int64_t travelRange();
    TravelStatus travelStatus(const Location& target);
    // The same with the range already worked out, for a caller that asks of many squares.
    TravelStatus travelStatus(const Location& target, std::int64_t range);
    // Whether a move made now counts as made on a mount.
    bool isTravellingMounted();

    double mapCellSize = 40.0;   // points a side of one square on the map page
    MapLayout& originalMapLayout();  // Zozarudad
    MapLayout& secondMapLayout();    // The Beyond, its hidden squares as the kill patches left them
    // Rows of a realm; the hand-made realms answer without building their squares.
    std::int64_t rowCount(MapType mapType);

    // How many enemies of a kind ("shark", "dragon") built for a realm the player has
    // killed: the installed counter, or 0 while none is installed.
    using KillCounter = std::function<std::int64_t(const std::string& enemyKind, MapType mapType)>;
    KillCounter killedCount;

    // The game's counter, which reads the encounter records that the rules above the world
    // keep. A shared instance already made takes it at once and opens its squares again;
    // one made later starts with it. Resetting the shared instances removes it.
    static void installKillCounter(KillCounter counter);

    // The squares of a realm: a fixed map, or the player's generated one.
    const MapLayout& layoutOf(MapType mapType);

private:
    MapQueries();

    mutable std::optional<CoordinateWords> readWords;

    // Built on first use: the start asks for the map's cell size long before any square.
    std::optional<MapLayout> zozarudadSquares;
    std::optional<MapLayout> beyondSquares;
    // What the kill patches opened or closed, for The Beyond's squares whenever they are built.
    std::array<MapEnvironType, 2> hiddenSquareEnvirons {MapEnvironType::ocean, MapEnvironType::snowField};
    void placeHiddenSquares();
};

}
