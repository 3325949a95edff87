#pragma once
// A player's clan: the player and the two-way friends on the game network who play the
// game. The clan's size unlocks three awards (battles, gathering, travel); once given they
// stay, however the clan changes later.
#include "kit/GameNetwork.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tarnix {

class Item;
class PlayerInventory;
class SpecialItem;

class ClanAwards {
public:
    // Any item that is not a clan award needs a clan this large, which no clan reaches.
    static constexpr std::int64_t unreachableClanSize = 999;

    // The three awards in order (fight, gather, travel), one of each.
    static std::vector<std::shared_ptr<SpecialItem>> clanSkills();
    static std::int64_t clanSizeNeeded(const Item& item);
    // The friends who belong to the clan: two-way friends only, each once, never the player.
    static std::vector<kit::LeaderboardEntry> clanMembers(const std::vector<kit::LeaderboardEntry>& friendsScores,
                                                          const std::string& localPlayerId);
    // Adds each award the clan size has earned and the inventory lacks.
    static void grantEarnedAwards(PlayerInventory& inventory, std::int64_t clanScore);
    static bool ownsAllAwards(const PlayerInventory& inventory);
};

}
