#pragma once
// What resting and recharging cost: the inn's price in each realm, and paying in Silver
// Coins or Golden Gems, taken only while that many are still owned.
#include "items/SpecialItem.hpp"

#include <cstdint>

namespace tarnix {

class PlayerInventory;

class RestPayments {
public:
    RestPayments() = delete;

    // 100 on the first realm, 1000 on the second, 10000 on the generated one.
    static std::int64_t innCoinCost(std::int64_t mapIndex);
    // The first stack's count, 0 without one.
    static std::int64_t owned(const PlayerInventory& inventory, SpecialItemType type);
    // Counts the stack again and takes the price only when it covers it: a short stack is
    // never dropped for a payment it could not make. A price of 0 takes nothing.
    static bool pay(PlayerInventory& inventory, SpecialItemType type, std::int64_t price);

    static constexpr std::int64_t rechargeCoinCost = 100000;
    static constexpr std::int64_t rechargeGemCost = 45;
};

}
