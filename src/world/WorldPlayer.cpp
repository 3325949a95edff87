/*
 * Holds the one link through which the world rules reach the player. The installed player is kept
 * in a shared slot; current() fills an empty slot with a standalone player, and install() replaces
 * whatever is there, so a game should install its own before the rules write anything worth
 * keeping.
 */
#include "world/WorldPlayer.hpp"

#include "kit/SharedInstance.hpp"
#include "world/PlayerLocation.hpp"

#include <algorithm>
#include <array>

namespace tarnix {

namespace {

std::shared_ptr<WorldPlayer>& worldInstalledPlayer()
{
    return kit::installedInstance<WorldPlayer>("tarnix.WorldPlayer");
}

// The mount kinds; the game's inventory answers by item family instead.
constexpr std::array<std::string_view, 5> mountItemIds{"landMount1", "landMount2", "landMount3", "landMount4",
                                                      "dragonMount"};

}

WorldPlayer& WorldPlayer::current()
{
    auto& player = worldInstalledPlayer();
    // Made once and then stored, so later calls see the same location and marks. Installing null
    // empties the slot, and the next call here starts a fresh standalone player.
    if (!player) player = std::make_shared<StandaloneWorldPlayer>();
    return *player;
}

void WorldPlayer::install(std::shared_ptr<WorldPlayer> player)
{
    worldInstalledPlayer() = std::move(player);
}

StandaloneWorldPlayer::StandaloneWorldPlayer()
    : playerLocation(std::make_shared<PlayerLocation>())
{
}

PlayerLocation& StandaloneWorldPlayer::location()
{
    return *playerLocation;
}

bool StandaloneWorldPlayer::holdsItem(std::string_view itemId) const
{
    return std::find(itemIds.begin(), itemIds.end(), itemId) != itemIds.end();
}

bool StandaloneWorldPlayer::holdsMount() const
{
    // Each mount kind is looked up in the same plain list of ids, so one match is enough and an
    // empty list gives false.
    return std::any_of(mountItemIds.begin(), mountItemIds.end(), [this](auto id) { return holdsItem(id); });
}

void StandaloneWorldPlayer::setInfiniteMapRefreshNeeded()
{
    isInfiniteMapRefreshNeeded = true;
}

void StandaloneWorldPlayer::setAtlantisOrHiveMapSectionRefreshNeeded()
{
    isAtlantisOrHiveMapSectionRefreshNeeded = true;
}

}
