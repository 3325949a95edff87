/*
 * Works out who belongs to a clan and hands out the awards its size has earned. It keeps no state:
 * the inventory alone tells what was given before, and the caller passes in the clan's size.
 */
#include "online/ClanAwards.hpp"

#include "items/PlayerInventory.hpp"
#include "items/SpecialItem.hpp"

#include <algorithm>
#include <set>

namespace tarnix {

// Each call makes new objects, so ownership is checked by itemId and not by pointer.
std::vector<std::shared_ptr<SpecialItem>> ClanAwards::clanSkills()
{
    return {std::make_shared<SpecialItem>(SpecialItemType::clanSkill1, 1),
            std::make_shared<SpecialItem>(SpecialItemType::clanSkill2, 1),
            std::make_shared<SpecialItem>(SpecialItemType::clanSkill3, 1)};
}

std::int64_t ClanAwards::clanSizeNeeded(const Item& item)
{
    const auto& id = item.itemId;
    if (id == "clanSkill1") return 2;
    if (id == "clanSkill2") return 5;
    if (id == "clanSkill3") return 10;
    return unreachableClanSize;
}

std::vector<kit::LeaderboardEntry> ClanAwards::clanMembers(const std::vector<kit::LeaderboardEntry>& friendsScores,
                                                           const std::string& localPlayerId)
{
    // A friend listed twice or the player's own score must not make the clan look larger.
    std::vector<kit::LeaderboardEntry> members;
    std::set<std::string> seen;
    for (const auto& score : friendsScores) {
        if (!score.isTwoWayFriend || score.player.teamPlayerId == localPlayerId) continue;
        // insert reports false for an id already seen, so a friend's first entry is kept and the
        // list's order stays.
        if (seen.insert(score.player.teamPlayerId).second) members.push_back(score);
    }
    return members;
}

void ClanAwards::grantEarnedAwards(PlayerInventory& inventory, std::int64_t clanScore)
{
    for (const auto& award : clanSkills()) {
        // A clan of 5 earns the awards needing 2 and 5 but not the one needing 10. The ownership
        // check lets this run repeatedly without adding duplicates.
        if (clanScore >= clanSizeNeeded(*award) && !inventory.ownsItem(award->itemId)) inventory.addItem(award, 1);
    }
}

bool ClanAwards::ownsAllAwards(const PlayerInventory& inventory)
{
    const auto awards = clanSkills();
    return std::all_of(awards.begin(), awards.end(),
                       [&inventory](const auto& award) { return inventory.ownsItem(award->itemId); });
}

}
