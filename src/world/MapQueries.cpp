/*
 * Answers what stands on a square, how far the player may go in one hop and what blocks the way,
 * and words positions for the player. The fixed realms' squares are built at first use and kept
 * here, while the generated realm's map belongs to the player's location. Kill counts choose the
 * environment of two squares of the second realm; that choice is stored apart from the layout, so
 * it can be made before the layout exists and laid over it later.
 */
#include "world/MapQueries.hpp"

#include "kit/Reset.hpp"
#include "kit/UserDefaults.hpp"
#include "core/TextUtilities.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "world/MapSpeechSettings.hpp"
#include "world/PlayerLocation.hpp"
#include "world/RealmLayouts.hpp"
#include "world/ThroneQueries.hpp"
#include "world/WorldPlayer.hpp"

#include <cstdlib>
#include <iterator>
#include <fmt/format.h>
#include <utility>
#include <vector>

namespace tarnix {

namespace {

// Stored once the three-boss achievement is won; its presence opens the portals.
const std::string triBossKillerFlag = "triBossKiller";

// Kills of either realm's kind that open a hidden square.
constexpr std::int64_t unlockingKills = 1000;

std::unique_ptr<MapQueries>& sharedInstance()
{
    static std::unique_ptr<MapQueries> instance;
    return instance;
}

MapQueries::KillCounter& installedKillCounter()
{
    static MapQueries::KillCounter counter;
    // The static makes the hook register once, however often the counter is fetched. After a reset
    // empties the counter, the next MapQueries starts from noKills unless another is installed
    // first.
    static const bool hooked = [] {
        kit::ResetHooks::add("tarnix.MapQueries.killCounter", [] { installedKillCounter() = nullptr; });
        return true;
    }();
    (void)hooked;
    return counter;
}

// Used while no counter is installed, so killedCount can be called without a test; zero kills keep
// the hidden squares closed.
std::int64_t noKills(const std::string&, MapType)
{
    return 0;
}

// First held item of the list decides the range; nothing held gives 1.
std::int64_t rangeByItems(const WorldPlayer& player, const std::vector<std::pair<std::string_view, std::int64_t>>& ranges)
{
    for (const auto& [itemId, range] : ranges) {
        if (player.holdsItem(itemId)) return range;
    }
    return 1;
}

bool ownsRaft(const WorldPlayer& player)
{
    return player.holdsItem("raft") || player.holdsItem("raftB") || player.holdsItem("raftC");
}

}

MapQueries& MapQueries::shared()
{
    auto& instance = sharedInstance();
    if (!instance) {
        static const bool hooked = [] {
            kit::ResetHooks::add("tarnix.MapQueries", [] { sharedInstance().reset(); });
            return true;
        }();
        (void)hooked;
        // Kept before the kill patches run: the enemies they make may ask for the shared instance.
        instance.reset(new MapQueries());
        // Settles the hidden squares' environments before the caller gets the instance, as
        // building the second realm reads them.
        instance->applyKillUnlocks();
    }
    return *instance;
}

MapQueries::MapQueries()
    : killedCount(installedKillCounter() ? installedKillCounter() : KillCounter(noKills))
{
}

void MapQueries::installKillCounter(KillCounter counter)
{
    // Stored first for instances still to come; one that already exists gets the new counter too,
    // and its hidden squares are worked out again at once.
    installedKillCounter() = counter ? std::move(counter) : KillCounter(noKills);
    if (auto& instance = sharedInstance()) {
        instance->killedCount = installedKillCounter();
        instance->applyKillUnlocks();
    }
}

std::shared_ptr<MapEnviron> MapQueries::mapEnviron(MapType mapType, std::int64_t row, std::int64_t column)
{
    const MapLayout& layout = layoutOf(mapType);
    // Negative numbers must be turned away before the cast to an unsigned index, where -1 would
    // become a huge one. The column is tested against its own row, so rows may differ in length.
    if (row < 0 || column < 0 || row >= static_cast<std::int64_t>(layout.size())) {
        return std::make_shared<MapEnviron>(MapEnvironType::none);
    }
    const auto& squares = layout[static_cast<std::size_t>(row)];
    if (column >= static_cast<std::int64_t>(squares.size())) return std::make_shared<MapEnviron>(MapEnvironType::none);
    return squares[static_cast<std::size_t>(column)];
}

std::int64_t MapQueries::columnCount(MapType mapType)
{
    const MapLayout& layout = layoutOf(mapType);
    return layout.empty() ? 0 : static_cast<std::int64_t>(layout.front().size());
}

const MapLayout& MapQueries::layoutOf(MapType mapType)
{
    switch (mapType) {
    case MapType::map1: return originalMapLayout();
    case MapType::map2: return secondMapLayout();
    case MapType::mapInfinite: break;
    }
    return infiniteMapLayout();
}

MapLayout& MapQueries::originalMapLayout()
{
    if (!zozarudadSquares) zozarudadSquares = makeLayout(Map1Layout::grid());
    return *zozarudadSquares;
}

MapLayout& MapQueries::secondMapLayout()
{
    if (!beyondSquares) {
        // The grid has to be stored before the hidden squares are laid over it, since
        // placeHiddenSquares writes into beyondSquares.
        beyondSquares = makeLayout(Map2Layout::grid());
        placeHiddenSquares();
    }
    return *beyondSquares;
}

std::int64_t MapQueries::rowCount(MapType mapType)
{
    switch (mapType) {
    // Counting a fixed realm's rows doesn't build its squares, whereas asking for the generated
    // realm's count makes its map if there is none.
    case MapType::map1: return zozarudadSquares ? static_cast<std::int64_t>(zozarudadSquares->size()) : std::ssize(zozarudadRows);
    case MapType::map2: return beyondSquares ? static_cast<std::int64_t>(beyondSquares->size()) : std::ssize(beyondRows);
    case MapType::mapInfinite: break;
    }
    return static_cast<std::int64_t>(infiniteMapLayout().size());
}

MapLayout& MapQueries::infiniteMapLayout()
{
    auto& infinite = *WorldPlayer::current().location().infiniteLocation;
    // The map stays with the player's location, so a new MapQueries finds the same one.
    // generateMap must fill mapLayout, which the next line dereferences.
    if (!infinite.mapLayout) infinite.generateMap(std::nullopt);
    return *infinite.mapLayout;
}

namespace {

struct HiddenSquare {
    const char* enemyKind;
    MapEnvironType opened;
    MapEnvironType closed;
    std::size_t row;
    std::size_t column;
};
// The position in this table is also the index into hiddenSquareEnvirons, so the two must stay in
// step. Row and column count from 0 in the second realm.
constexpr HiddenSquare hiddenSquares[] = {
    {"shark", MapEnvironType::atlantis, MapEnvironType::ocean, 33, 38},
    {"dragon", MapEnvironType::dragonHive, MapEnvironType::snowField, 12, 27},
};

}

void MapQueries::applyKillUnlocks()
{
    // Both realms' counts are read for every square, even when the first already opens it:
    // each makes an enemy, which draws from the game's seeded random numbers, and a seeded
    // game must draw them when it always has.
    for (std::size_t index = 0; index < std::size(hiddenSquares); ++index) {
        const auto& square = hiddenSquares[index];
        const std::int64_t first = killedCount(square.enemyKind, MapType::map1);
        const std::int64_t second = killedCount(square.enemyKind, MapType::map2);
        auto environ = square.closed;
        // The realms' counts are not added: 600 and 600 leave the square closed, 1000 in either
        // opens it.
        if (first >= unlockingKills || second >= unlockingKills) {
            environ = square.opened;
            // Only the kill that crosses the threshold asks the map page to redraw.
            if (first == unlockingKills || second == unlockingKills) {
                WorldPlayer::current().setAtlantisOrHiveMapSectionRefreshNeeded();
            }
        }
        hiddenSquareEnvirons[index] = environ;
    }
    if (beyondSquares) placeHiddenSquares();
}

void MapQueries::placeHiddenSquares()
{
    for (std::size_t index = 0; index < std::size(hiddenSquares); ++index) {
        const auto& square = hiddenSquares[index];
        // A new square replaces the old one because squares are shared and never changed; a caller
        // still holding the old pointer keeps seeing the former environment. The at calls throw if
        // the grid has no such square.
        beyondSquares->at(square.row).at(square.column) = std::make_shared<MapEnviron>(hiddenSquareEnvirons[index]);
    }
}

std::string MapQueries::coordinatesText(std::int64_t column, std::int64_t row) const
{
    const auto& words = coordinateWords();
    // Positions count from 0 inside, and only these copies move up. Column 4, row 2 with the words
    // Row and Column, starting at one and vertical first, gives "Row 3, Column 5".
    if (words.startsAtOne) {
        ++row;
        ++column;
    }
    if (words.saysVerticalFirst) return fmt::format("{} {}, {} {}", words.vertical, row, words.horizontal, column);
    return fmt::format("{} {}, {} {}", words.horizontal, column, words.vertical, row);
}

const MapQueries::CoordinateWords& MapQueries::coordinateWords() const
{
    // Taken before reading: a change made while the settings are read is read at the next call.
    const auto changeCount = kit::UserDefaults::changeCount();
    // The cached words serve until the settings' change count moves, which spares four lookups for
    // each position worded. The returned reference shows new words once they are read again, so it
    // isn't for keeping.
    if (readWords && readWords->settingsChangeCount == changeCount) return *readWords;
    using namespace MapSpeechSettings;
    CoordinateWords words;
    words.settingsChangeCount = changeCount;
    // A settings file from before the field was capped may hold a descriptor of any length.
    words.vertical = cappedPrintableText(
        UserDefaultsFacade::stringValue(verticalMapDescriptorKey, verticalDescriptorDefault), descriptorMaximumLength);
    words.horizontal = cappedPrintableText(
        UserDefaultsFacade::stringValue(horizontalMapDescriptorKey, horizontalDescriptorDefault), descriptorMaximumLength);
    words.startsAtOne = UserDefaultsFacade::boolValue(mapStartsAtZeroOrOneKey, startsAtOneDefault);
    words.saysVerticalFirst = UserDefaultsFacade::boolValue(mapSaysVerticalFirstKey, saysVerticalFirstDefault);
    readWords = std::move(words);
    return *readWords;
}

std::string MapQueries::directionText(const Location& from, const Location& to) const
{
    // Rows count southwards, so a smaller row is further north. An empty word means the same row,
    // which the tests below detect by its first character. From row 10, column 10 to row 8, column
    // 12 gives "North East".
    const char* northOrSouth = to.rowIndex < from.rowIndex ? "North" : to.rowIndex > from.rowIndex ? "South" : "";
    if (to.columnIndex == from.columnIndex) return *northOrSouth ? northOrSouth : "Same location";
    const char* eastOrWest = to.columnIndex > from.columnIndex ? "East" : "West";
    return *northOrSouth ? fmt::format("{} {}", northOrSouth, eastOrWest) : eastOrWest;
}

std::int64_t MapQueries::travelRange()
{
    auto& player = WorldPlayer::current();
    const auto& location = player.location();
    // Rafts count only while the player stands on ocean; there a land mount adds nothing, so a
    // player with landMount4 alone has range 1.
    if (mapEnviron(location.mapType(), location.rowIndex, location.columnIndex)->mapEnvironType == MapEnvironType::ocean) {
        return rangeByItems(player, {{"dragonMount", 50}, {"raftC", 7}, {"raftB", 5}, {"raft", 3}});
    }
    // The lists run from the longest range down because the first held item wins: with landMount3
    // and landMount1 the range is 7, not 3.
    return rangeByItems(player, {{"dragonMount", 50}, {"landMount4", 9}, {"landMount3", 7}, {"landMount2", 5},
                                 {"landMount1", 3}});
}

TravelStatus MapQueries::travelStatus(const Location& target)
{
    return travelStatus(target, travelRange());
}

TravelStatus MapQueries::travelStatus(const Location& target, std::int64_t range)
{
    auto& player = WorldPlayer::current();
    const auto& location = player.location();
    // Rows and columns are measured apart, so the reach is a square: with range 3 a target 3 rows
    // and 3 columns away passes and one 4 rows away doesn't. As this test comes first, an off-map
    // square beyond the range reports outOfRange.
    if (range < std::abs(location.rowIndex - target.rowIndex) || range < std::abs(location.columnIndex - target.columnIndex)) {
        return TravelStatus::outOfRange;
    }
    const auto allowedUnless = [](bool allowed, TravelStatus blocked) { return allowed ? TravelStatus::allowed : blocked; };
    using E = MapEnvironType;
    // Squares outside the realm come back as none and end as offMap. The lookup uses the player's
    // realm, whatever realm the target names.
    switch (mapEnviron(location.mapType(), target.rowIndex, target.columnIndex)->mapEnvironType) {
    case E::ocean:
    case E::videvazuzOcean:
    case E::atlantis:
        return allowedUnless(ownsRaft(player) || player.holdsItem("dragonMount"), TravelStatus::seaBlocked);
    case E::desert:
    case E::desertForest:
    case E::desertMountain:
    case E::desertShrubbery:
        return allowedUnless(player.holdsItem("coolSource"), TravelStatus::desertBlocked);
    case E::snowField:
    case E::snowForest:
    case E::snowMountain:
    case E::snowShrubbery:
        return allowedUnless(player.holdsItem("heatSource"), TravelStatus::snowBlocked);
    case E::lava:
        return allowedUnless(player.holdsItem("dragonMount"), TravelStatus::lavaBlocked);
    case E::portal:
        // Only the flag's presence counts, not its value.
        return allowedUnless(UserDefaultsFacade::hasValue(triBossKillerFlag), TravelStatus::portalBlocked);
    case E::none:
        return TravelStatus::offMap;
    case E::lavaFlats:
    case E::lavaShrubbery:
    case E::lavaForest:
    case E::volcano:
    case E::videvazuzForest:
    case E::neverdoraland:
    case E::videvazuzMountain:
    case E::videvazuzShrubbery:
        // These need no item and skip the kingdom's climate check below.
        return TravelStatus::allowed;
    case E::bridge:
    case E::castle:
    case E::dragonHive:
    case E::farm:
    case E::forest:
    case E::grassland:
    case E::home:
    case E::lake:
    case E::membersArea:
    case E::mountain:
    case E::seaport:
    case E::shrine:
    case E::shrubbery:
    case E::university:
    case E::village:
        // Kinds that leave the switch here still face the climate: a forest in kingdom d needs
        // heatSource, one in e needs coolSource, and one elsewhere needs nothing.
        break;
    }
    // Settled and plain land takes the climate of its kingdom; only Zozarudad's snowy and
    // desert kingdoms ask for it.
    switch (ThroneQueries::throneType(target.mapType, target.columnIndex, target.rowIndex)) {
    case ThroneType::d: return allowedUnless(player.holdsItem("heatSource"), TravelStatus::snowBlocked);
    case ThroneType::e: return allowedUnless(player.holdsItem("coolSource"), TravelStatus::desertBlocked);
    default: return TravelStatus::allowed;
    }
}

bool MapQueries::isTravellingMounted()
{
    auto& player = WorldPlayer::current();
    // A dragon counts on land and sea alike, so the square needn't be looked up.
    if (player.holdsItem("dragonMount")) return true;
    const auto& location = player.location();
    const bool atSea = mapEnviron(location.mapType(), location.rowIndex, location.columnIndex)->mapEnvironType
        == MapEnvironType::ocean;
    // Other mounts don't count on ocean, in line with travelRange, which gives land mounts no
    // reach there.
    return !atSea && player.holdsMount();
}

}
