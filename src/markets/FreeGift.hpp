#pragma once
// The periodic free gift: what it holds, by the player's level and whether it is the
// golden gift of an annual event, and collecting it, which restarts its cooldown before
// anything is granted.
#include <cstdint>
#include <memory>
#include <vector>

namespace tarnix {

class Item;
class LootGenerator;

class FreeGift {
public:
    FreeGift() = delete;

    // A reward item (three for the golden gift), coins, for the golden gift a potion and a
    // ring, then gems; every draw through randomInt, in that order.
    static std::vector<std::shared_ptr<Item>> makeRewards(bool isGoldenGift, std::int64_t level, LootGenerator& loot);
    // Stamps the cooldown on the trusted clock, adds each reward with its own count,
    // journals the gift with its gains and gives the experience.
    static void collect(const std::vector<std::shared_ptr<Item>>& rewards);

    static constexpr double cooldownSeconds = 72000;
    static constexpr std::int64_t coinsPerLevel = 10;
    static constexpr std::int64_t experience = 10;
    static constexpr std::int64_t moreGemsFromLevel = 57;     // a regular gift may give two gems from here
};

}
