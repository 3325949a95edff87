#pragma once
// The gem shop's rules: the gems a player owns, paying for a pack once they are counted
// again, and handing the pack's items over with their journal line.
#include <cstdint>
#include <memory>
#include <vector>

namespace tarnix {

class Item;
class PlayerInventory;
class PlayerJournal;

class GemShop {
public:
    GemShop() = delete;

    // The first gem entry's count, 0 without one.
    static std::int64_t ownedGems(const PlayerInventory& inventory);
    // Takes the price in gems when the player still owns that many; answers whether it was
    // paid. A price of 0 takes nothing; a negative one is refused.
    static bool pay(PlayerInventory& inventory, std::int64_t price);
    // Adds each item with its own count, marks each kind as once obtained by trade (an
    // existing mark is kept), and journals the purchase with the items as gains.
    static void handOver(PlayerInventory& inventory, PlayerJournal& journal,
                         const std::vector<std::shared_ptr<Item>>& items);

    static constexpr const char* gemItemId = "gem";
};

}
