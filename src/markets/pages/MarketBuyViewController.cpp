/*
 * Runs a purchase from a tapped row to the paid goods. Selecting an item sets the header and the
 * buttons, and a button hands its quantity to ask, which prices it, refuses it, pays at once or
 * goes through confirm. Both routes to payment end in pay, which reloads the goods and redraws the
 * page from the new counts. The selected item and the basket awaiting an answer are kept apart, so
 * changing the selection does not change what is being confirmed.
 */
#include "markets/pages/MarketBuyViewController.hpp"

#include "core/ActionType.hpp"
#include "core/SaturatingArithmetic.hpp"
#include "items/BuyableItems.hpp"
#include "items/Item.hpp"
#include "items/PlayerInventory.hpp"
#include "markets/CoinMarket.hpp"
#include "markets/pages/MarketBuySellTableViewCell.hpp"
#include "online/AchievementsFacade.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Player.hpp"
#include "state/SharedCataloguePlayer.hpp"
#include "state/Stats.hpp"
#include "ui/AlertFacade.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/VibrationFacade.hpp"

#include <string>

namespace tarnix {
namespace {

constexpr const char* marketImage = "coinMarket";

PlayerInventory& buyInventory()
{
    return *Player::shared().inventory;
}

std::int64_t coins()
{
    return CoinMarket::ownedCoins(buyInventory());
}

std::string buyTitle(std::int64_t count)
{
    return "Buy " + std::to_string(count);
}

}

MarketBuyViewController::MarketBuyViewController() = default;
MarketBuyViewController::~MarketBuyViewController() = default;

void MarketBuyViewController::viewDidLoad()
{
    const auto buttons = layOutPage();
    buy1Button = buttons[0];
    buy10Button = buttons[1];
    buyMaxButton = buttons[2];
    buy1Button->onTap = [this] { buttonBuy1Pressed(); };
    buy10Button->onTap = [this] { buttonBuy10Pressed(); };
    buyMaxButton->onTap = [this] { buttonBuyMaxPressed(); };
    setTitle("Buy Items");
    spiritGuideConfirmPurchase = std::make_shared<SpiritGuideFacade>(this);
    loadGoods();
    buy1Button->configure(false, std::nullopt, buyTitle(1), false);
    buy10Button->configure(false, std::nullopt, buyTitle(10), false);
    buyMaxButton->configure(false, std::nullopt, buyTitle(CoinMarket::bulkCount), false);
    showHeader(marketImage, "Select an item in the list to buy");
    showCoins();
    achievementFacade = std::make_unique<AchievementsFacade>(this);
}

void MarketBuyViewController::loadGoods()
{
    buyableItemsSplitByUse = BuyableItems().groupedItems(sharedCataloguePlayer(), false);
}

const ItemLists& MarketBuyViewController::itemLists() const
{
    return listsOrNone(buyableItemsSplitByUse);
}

std::string MarketBuyViewController::sectionTitle(const Item& firstItem) const
{
    return CoinMarket::buySectionTitle(firstItem.useCategory());
}

void MarketBuyViewController::fillCell(MarketBuySellTableViewCell& cell, const Item& item)
{
    const auto price = std::to_string(CoinMarket::unitPrice(item));
    const auto owned = std::to_string(buyInventory().ownedCount(item));
    fillRow(cell, item, {item.displayName(), price, "Cost " + price + " Silver Coins each", owned, "You own " + owned});
}

bool MarketBuyViewController::selectItem(const std::shared_ptr<Item>& item)
{
    lastItemSelected = item;
    // The order matters: at the carrying limit setButtons replaces the header written here with
    // its own message.
    showSelectedHeader();
    setButtons();
    return true;
}

void MarketBuyViewController::showSelectedHeader()
{
    if (!lastItemSelected) return;
    const auto& item = *lastItemSelected;
    std::string suffix;
    // The owned count is added to the header for owned goods other than commodities.
    if (buyInventory().ownsItem(item.itemId) && item.family() != ItemFamily::commodities) {
        suffix = " (own " + std::to_string(buyInventory().ownedCount(item)) + ")";
    }
    showHeader(item.imageName(), "Buy '" + item.displayName() + "'" + suffix);
}

void MarketBuyViewController::setButtons()
{
    if (!lastItemSelected) return;
    const auto& item = *lastItemSelected;
    const auto options = CoinMarket::buyOptions(item, coins(), buyInventory().ownedCount(item));
    if (options.atCarryLimit) {
        showHeader(marketImage, "Can only carry 100 of each commodity");
    }
    buy1Button->hidden = !options.buy1Shown;
    buy10Button->hidden = !options.buy10Shown;
    buyMaxButton->hidden = !options.buyMaxShown;
    if (options.buy1Shown) buy1Button->configure(options.buy1Prioritised, std::nullopt, std::nullopt, false);
    // The title carries the quantity on offer, so a maximum of 37 reads "Buy 37".
    if (options.buyMaxShown) buyMaxButton->configure(false, std::nullopt, buyTitle(options.maximum), false);
}

void MarketBuyViewController::buttonBuy1Pressed()
{
    ask(1);
}

void MarketBuyViewController::buttonBuy10Pressed()
{
    ask(10);
}

void MarketBuyViewController::buttonBuyMaxPressed()
{
    if (!lastItemSelected) return;
    const auto family = lastItemSelected->family();
    if (family == ItemFamily::food || family == ItemFamily::resources) {
        ask(CoinMarket::bulkCount);
    } else if (family == ItemFamily::commodities) {
        // Worked out again at the tap from the current coins and owned count, not read from the
        // button's title. A result below 1 is dropped by ask.
        ask(CoinMarket::commodityMaximum(coins(), CoinMarket::unitPrice(*lastItemSelected),
                                         buyInventory().ownedCount(*lastItemSelected)));
    }
}

void MarketBuyViewController::ask(std::int64_t quantity)
{
    // Recorded even when the request is then dropped for want of a selection or a quantity; the
    // price keeps its earlier value in that case.
    lastBasketItemCount = quantity;
    if (!lastItemSelected || quantity < 1) return;
    // Saturating, because a product that wrapped round could come out small or negative and pass
    // the coin check below. At 25 coins each, 10 cost 250: 249 coins are refused and 250 go on.
    lastBasketPrice = saturatingProduct(CoinMarket::unitPrice(*lastItemSelected), quantity);
    const Basket basket{lastItemSelected, quantity, lastBasketPrice};
    if (coins() < basket.price) {
        refuse(basket.price);
        return;
    }
    // Compared by item id, and only the kind last asked about is remembered. Buying A, then B,
    // then A again therefore asks three times, while A twice in a row asks once, even for a
    // different quantity.
    if (lastItemPurchaseConfirmationReceivedFor && lastItemPurchaseConfirmationReceivedFor->itemId == basket.item->itemId) {
        pay(basket);
        return;
    }
    confirm(basket);
}

void MarketBuyViewController::confirm(const Basket& basket)
{
    const auto& item = *basket.item;
    const auto price = std::to_string(basket.price);
    SpiritGuideInfo info;
    std::string summary = "Buy " + std::to_string(basket.count) + " " + item.displayName() + ", for " + price +
                          " Silver Coins" + "\n\n" + item.itemDescription();
    if (buyInventory().ownsItem(item.itemId)) summary += "\n\n(You already own this item)";
    info.summaryText = summary;
    info.actionButtonTitle = "Buy (" + price + " Silver Coins)";
    info.actionButtonImageName = "coin";
    info.narrationType = SpiritMessageType::generic;
    spiritGuideConfirmPurchase->delegate = this;
    spiritGuideConfirmPurchase->show(std::move(info));
    // Keeps the item, count and price just shown, so the action button pays for exactly these even
    // if another row is selected meanwhile.
    confirmedBasket = basket;
    // Asked once per kind: closing the guide without buying still counts.
    lastItemPurchaseConfirmationReceivedFor = basket.item;
}

void MarketBuyViewController::spiritGuideActionPressed(const SpiritGuideInfo&)
{
    if (!confirmedBasket) return;
    const auto basket = *confirmedBasket;
    // Cleared before paying, so a repeated press finds no basket and cannot buy twice. The copy
    // above keeps the values alive for pay.
    confirmedBasket.reset();
    pay(basket);
}

void MarketBuyViewController::pay(const Basket& basket)
{
    // The coins are counted again here: the guide may have waited while they changed.
    if (!CoinMarket::purchase(buyInventory(), basket.item, basket.count, basket.price)) {
        refuse(basket.price);
        return;
    }
    // A copy and not a reference, since loadGoods replaces the lists and refreshTable needs the
    // ones from before the purchase.
    const auto previous = itemLists();
    loadGoods();
    refreshTable(previous);
    showCoins();
    showSelectedHeader();
    Player::shared().journal->addEntry("Purchased x" + std::to_string(basket.count) + " " + basket.item->displayName(),
                                       ActionType::coinMarket);
    // One point for each completed purchase, whatever its quantity.
    Player::shared().stats->addXp(1);
    AudioSoundEffectsFacade::shared().playSound("sonavel_good", false);
    VibrationFacade().vibrateOnce();
    // Coins and owned count have both changed, so the choices are worked out again. It follows
    // showSelectedHeader so that a carrying limit just reached keeps its message.
    setButtons();
    achievementFacade->unlockAchievement(Achievement::trader);
    // Has to come after setButtons, which could show the buttons again. A bought story leaves no
    // header text and nothing to press.
    if (basket.item->family() == ItemFamily::stories) {
        headerLabel->setAttributedText(std::nullopt);
        buy1Button->hidden = buy10Button->hidden = buyMaxButton->hidden = true;
    }
}

void MarketBuyViewController::refuse(std::int64_t price)
{
    AlertFacade::showAlert(*this, "Not enough Silver Coins",
                           "You need " + std::to_string(price) + " Silver Coins, but only have " + std::to_string(coins()),
                           "OK");
}

}
