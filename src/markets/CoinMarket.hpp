#pragma once
// The coin market's rules, shared by its buying and selling pages: what a good costs and
// what an owned item fetches, how many of a good the player may buy, and the two trades.
// Prices are in Silver Coins, the stacked special item "coin".
#include "items/ItemFamily.hpp"
#include "items/ItemUseCategory.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace tarnix {

class Item;
class PlayerInventory;

// Which quantity buttons the buying page offers for a good, and how.
struct BuyOptions {
    bool buy1Shown = false;
    bool buy1Prioritised = false;   // the one button of goods bought one at a time
    bool buy10Shown = false;
    bool buyMaxShown = false;
    std::int64_t maximum = 0;       // what the third button buys: 100, or a good's maximum
    bool atCarryLimit = false;      // the player carries all the goods of that kind allowed
};

class CoinMarket {
public:
    // The coins owned: the first coin entry's count, 0 without one.
    static std::int64_t ownedCoins(const PlayerInventory& inventory);
    // What one unit costs to buy here: a good's regional price, anything else its own price.
    static std::int64_t unitPrice(const Item& item);
    // What one unit of an owned entry fetches: a good's regional price, anything else its
    // own sell price plus a coin for each point of quality above 100.
    static std::int64_t offer(const Item& entry);

    // The buttons for a good, from the coins and the owned count of its kind.
    static BuyOptions buyOptions(const Item& item, std::int64_t coins, std::int64_t owned);
    // The most of a good one can buy: what the coins pay for, up to the carrying limit.
    static std::int64_t commodityMaximum(std::int64_t coins, std::int64_t unitPrice, std::int64_t owned);

    // Pays `price` coins and adds `count` of the item, once the coins are counted again and
    // suffice; answers whether the purchase happened. A price of 0 takes no coins.
    static bool purchase(PlayerInventory& inventory, const std::shared_ptr<Item>& item, std::int64_t count,
                         std::int64_t price);
    // Sells up to `count` of the entry and pays for what left the inventory, at the entry's
    // offer; answers the units sold (0: nothing changed, nothing paid).
    static std::int64_t sale(PlayerInventory& inventory, const std::shared_ptr<Item>& entry, std::int64_t count);

    // The section titles: "General items" ... "Trading items" when buying, the family in
    // words when selling ("Food items", "Commodities items").
    static std::string buySectionTitle(ItemUseCategory category);
    static std::string sellSectionTitle(ItemFamily family);
    // An owned entry's name on the selling page: a ring by its kind and power, and anything
    // of quality above 100 with its quality ("Sword (130%)").
    static std::string sellName(const Item& entry);

    static constexpr std::int64_t commodityCarryLimit = 100;
    static constexpr std::int64_t bulkCount = 100;      // what the third button buys of food or resources
    static constexpr const char* coinItemId = "coin";
};

}
