/*
 * Turns taps on inventory rows into sales. A tap passes through selectItem, which stores the entry
 * and shows the buttons; a button works out a count and passes it to sell, which trades, reloads
 * the lists and brings header, coins and buttons up to date. The lists are a snapshot taken by
 * loadInventory, while the button counts are asked of the inventory itself, so each sale must be
 * followed by a reload.
 */
#include "markets/pages/MarketSellViewController.hpp"

#include "core/ActionType.hpp"
#include "items/Item.hpp"
#include "items/PlayerInventory.hpp"
#include "kit/NumberFormat.hpp"
#include "markets/CoinMarket.hpp"
#include "markets/pages/MarketBuySellTableViewCell.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Player.hpp"
#include "state/Stats.hpp"
#include "ui/AlertFacade.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/CustomButton.hpp"
#include "ui/VibrationFacade.hpp"

#include <string>

namespace tarnix {
namespace {

PlayerInventory& sellInventory()
{
    return *Player::shared().inventory;
}

// The starting boots and raft: no vendor takes them.
bool isRefused(const Item& entry)
{
    return entry.itemId == "boots" || entry.itemId == "raft";
}

}

void MarketSellViewController::viewDidLoad()
{
    // The buttons and labels exist only after this call, so it comes before the handlers and the
    // texts.
    const auto buttons = layOutPage();
    sellOneButton = buttons[0];
    sellHalfButton = buttons[1];
    sellAllButton = buttons[2];
    sellOneButton->onTap = [this] { buttonSellOnePressed(); };
    sellHalfButton->onTap = [this] { buttonSellHalfPressed(); };
    sellAllButton->onTap = [this] { buttonSellAllPressed(); };
    setTitle("Sell items");
    loadInventory();
    showInstructions();
    showCoins();
}

void MarketSellViewController::loadInventory()
{
    sellableItemsSplitByFamily = sellInventory().itemsSplitByFamily({ItemFamily::special, ItemFamily::home});
}

const ItemLists& MarketSellViewController::itemLists() const
{
    return listsOrNone(sellableItemsSplitByFamily);
}

std::string MarketSellViewController::sectionTitle(const Item& firstItem) const
{
    return CoinMarket::sellSectionTitle(firstItem.family());
}

void MarketSellViewController::fillCell(MarketBuySellTableViewCell& cell, const Item& entry)
{
    const auto offer = std::to_string(CoinMarket::offer(entry));
    const auto count = kit::groupedNumber(entry.count());
    fillRow(cell, entry,
            {CoinMarket::sellName(entry), "Offer: " + offer, "Offer is Silver Coins. " + offer + " per item sold", count,
             "You own " + count + " of this item"});
}

void MarketSellViewController::showInstructions()
{
    sellOneButton->hidden = sellHalfButton->hidden = sellAllButton->hidden = true;
    showHeader("coinMarket", "Select an item in the list to sell");
}

bool MarketSellViewController::selectItem(const std::shared_ptr<Item>& entry)
{
    if (isRefused(*entry)) {
        // The choice stays as it was, so the buttons still sell what they sold before.
        AlertFacade::showAlert(*this, "Cannot sell " + entry->displayName(),
                               "The vendor laughs. They are not interested in such an old & basic item", "OK");
        return false;
    }
    lastItemSelected = entry;
    showHeader(entry->imageName(), "Sell how many " + entry->displayName() + "?");
    setButtonTitles();
    // With a count of 1, half rounds down to 0 and all equals one, so only the first button is of
    // use.
    const bool single = entry->count() == 1;
    sellOneButton->hidden = false;
    sellHalfButton->hidden = single;
    sellAllButton->hidden = single;
    return true;
}

// Counts the whole kind through the inventory, not just the tapped entry, and gives 0 before
// anything is chosen.
std::int64_t MarketSellViewController::ownedOfSelectedKind() const
{
    return lastItemSelected ? sellInventory().ownedCount(*lastItemSelected) : 0;
}

void MarketSellViewController::setButtonTitles()
{
    if (!lastItemSelected) return;
    const auto image = lastItemSelected->imageName();
    const auto owned = ownedOfSelectedKind();
    sellOneButton->configure(false, image, "Sell 1 ", false);
    sellHalfButton->configure(false, image, "Sell " + std::to_string(owned / 2), true);
    sellAllButton->configure(false, image, "Sell " + std::to_string(owned), true);
}

void MarketSellViewController::buttonSellOnePressed()
{
    sell(1);
}

void MarketSellViewController::buttonSellHalfPressed()
{
    // Integer division drops the remainder: of 7 owned, 3 are sold; the button's title is worked
    // out in the same way.
    sell(ownedOfSelectedKind() / 2);
}

void MarketSellViewController::buttonSellAllPressed()
{
    sell(ownedOfSelectedKind());
}

void MarketSellViewController::sell(std::int64_t count)
{
    if (!lastItemSelected) return;
    const auto entry = lastItemSelected;
    // The journal records the number that sale answers, not the number asked for. At 0 there is no
    // entry, experience, sound or vibration, but the page is still refreshed below.
    if (const auto sold = CoinMarket::sale(sellInventory(), entry, count); sold > 0) {
        Player::shared().journal->addEntry("Sold x" + std::to_string(sold) + " " + entry->displayName(),
                                           ActionType::coinMarket);
        Player::shared().stats->addXp(1);
        AudioSoundEffectsFacade::shared().playSound("sonavel_good", false);
        VibrationFacade().vibrateOnce();
    }
    // This must be a copy taken before loadInventory, which overwrites the lists that itemLists
    // refers to; with a reference, refreshTable would compare the new lists with themselves.
    const auto previous = itemLists();
    loadInventory();
    refreshTable(previous);
    showCoins();
    // An unstackable entry ends the choice after one sale, even if others of its kind remain. A
    // stack with some left stays chosen: after selling 1 of 5, the titles below become "Sell 2"
    // and "Sell 4".
    if (!entry->isStackable() || sellInventory().ownedCount(*entry) < 1) showInstructions();
    setButtonTitles();
}

}
