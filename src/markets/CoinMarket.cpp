/*
 * Prices goods and owned items, decides which quantity buttons a good gets, and moves items and
 * coins in and out of a player's inventory. No state is kept here: each call works from its
 * arguments, and coins are an ordinary inventory entry. The button rules only advise the caller; a
 * purchase checks the coins again but not the carrying limit, so the caller must keep the count
 * within the maximum.
 */
#include "markets/CoinMarket.hpp"

#include "core/SaturatingArithmetic.hpp"
#include "items/CommodityItem.hpp"
#include "items/EnchantmentItem.hpp"
#include "items/PlayerInventory.hpp"
#include "items/SpecialItem.hpp"
#include "markets/CommodityPrices.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace tarnix {
namespace {

constexpr std::int64_t standardQuality = 100;
// What "Buy 10" buys; a good offers it only while ten more still fit.
constexpr std::int64_t tenCount = 10;

// The rings' kinds as the selling page names them, in case order.
constexpr std::array<const char*, 3> enchantmentKindNames{"Melee Enchant", "Rod Enchant", "Hand Enchant"};

}

std::int64_t CoinMarket::ownedCoins(const PlayerInventory& inventory)
{
    const auto coins = inventory.firstOwnedItem(coinItemId);
    return coins ? coins->count() : 0;
}

std::int64_t CoinMarket::unitPrice(const Item& item)
{
    if (const auto* good = dynamic_cast<const CommodityItem*>(&item)) return CommodityPrices().price(*good);
    return item.buyPrice();
}

std::int64_t CoinMarket::offer(const Item& entry)
{
    // Tested first, so quality never changes what a commodity fetches. For other items, a sell
    // price of 50 at quality 130 gives 50 + 30 = 80.
    if (const auto* good = dynamic_cast<const CommodityItem*>(&entry)) return CommodityPrices().price(*good);
    if (entry.quality > standardQuality) return saturatingSum(entry.sellPrice(), entry.quality - standardQuality);
    return entry.sellPrice();
}

std::int64_t CoinMarket::commodityMaximum(std::int64_t coins, std::int64_t unitPrice, std::int64_t owned)
{
    const std::int64_t room = std::max<std::int64_t>(0, commodityCarryLimit - owned);
    // A free good is bounded by room alone; this also keeps the division below from a zero price.
    // With 250 coins, a price of 30 and 95 owned, the coins pay for 8 but the room is 5, so 5.
    if (unitPrice <= 0) return room;
    return std::max<std::int64_t>(0, std::min(coins / unitPrice, room));
}

BuyOptions CoinMarket::buyOptions(const Item& item, std::int64_t coins, std::int64_t owned)
{
    BuyOptions options;
    switch (item.family()) {
    case ItemFamily::food:
    case ItemFamily::resources:
        options.buy1Shown = options.buy10Shown = options.buyMaxShown = true;
        options.maximum = bulkCount;
        return options;
    case ItemFamily::commodities: {
        if (owned >= commodityCarryLimit) {
            options.atCarryLimit = true;
            return options;
        }
        const auto unit = unitPrice(item);
        options.buy1Shown = true;
        // Ten more fit up to 90 owned; at 91 the button goes, while the other two can stay.
        options.buy10Shown = owned <= commodityCarryLimit - tenCount && coins >= saturatingProduct(tenCount, unit);
        options.buyMaxShown = coins >= unit;
        options.maximum = commodityMaximum(coins, unit, owned);
        return options;
    }
    default:
        options.buy1Shown = options.buy1Prioritised = true;
        return options;
    }
}

bool CoinMarket::purchase(PlayerInventory& inventory, const std::shared_ptr<Item>& item, std::int64_t count,
                          std::int64_t price)
{
    // Everything is checked before the inventory changes, so a refusal leaves it untouched. The
    // price is the total for the whole count, not per unit.
    if (!item || count < 1 || price < 0 || ownedCoins(inventory) < price) return false;
    if (price != 0) inventory.removeItem(std::make_shared<SpecialItem>(SpecialItemType::coin, price), price);
    inventory.addItem(item, count);
    return true;
}

std::int64_t CoinMarket::sale(PlayerInventory& inventory, const std::shared_ptr<Item>& entry, std::int64_t count)
{
    if (!entry) return 0;
    const auto unitOffer = offer(*entry);
    // Counted before the removal, since the difference afterwards is what gets paid: 8 before and
    // 7 after pays for 1, even if 5 were asked.
    const auto before = inventory.ownedCount(*entry);
    if (!inventory.removeItem(entry, count, false)) return 0;
    // Paid for what left: a piece of equipment goes one at a time, whatever was asked.
    const auto sold = std::max<std::int64_t>(0, before - inventory.ownedCount(*entry));
    const auto coins = saturatingProduct(sold, unitOffer);
    // Units that fetch nothing still count as sold, but add no coin entry.
    if (coins > 0) inventory.addItem(std::make_shared<SpecialItem>(SpecialItemType::coin, coins), coins);
    return sold;
}

std::string CoinMarket::buySectionTitle(ItemUseCategory category)
{
    return std::string(kit::rawValue(category)) + " items";
}

std::string CoinMarket::sellSectionTitle(ItemFamily family)
{
    std::string name(kit::rawValue(family));
    // The cast matters: toupper is undefined for a negative char.
    if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    return name + " items";
}

std::string CoinMarket::sellName(const Item& entry)
{
    // Comes before the ring test, so a ring above 100 shows its quality, not its kind and power.
    if (entry.quality > standardQuality) return entry.displayName() + " (" + std::to_string(entry.quality) + "%)";
    if (const auto* ring = dynamic_cast<const EnchantmentItem*>(&entry); ring && ring->enchantmentItemType()) {
        // A kind without an entry in the names array makes at() throw.
        return std::string(enchantmentKindNames.at(kit::casePosition(*ring->enchantmentItemType()))) + " " +
               std::to_string(ring->power) + " power";
    }
    return entry.displayName();
}

}
