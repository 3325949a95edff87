#pragma once
// The coin market's selling page: what the player carries, by family, each with the coins
// it fetches here. The player picks an entry and sells one, half or all of its kind. The
// most basic boots and raft are refused.
#include "markets/pages/MarketListViewController.hpp"

#include <cstdint>
#include <memory>
#include <optional>

namespace tarnix {

class MarketSellViewController final : public MarketListViewController {
public:
    void viewDidLoad() override;

    void buttonSellOnePressed();
    void buttonSellHalfPressed();   // half the owned count, rounded down
    void buttonSellAllPressed();

    CustomButton* sellOneButton = nullptr;       // outlets: owned by the page's view
    CustomButton* sellHalfButton = nullptr;
    CustomButton* sellAllButton = nullptr;
    std::shared_ptr<Item> lastItemSelected;      // the inventory entry last tapped
    std::optional<ItemLists> sellableItemsSplitByFamily;

    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "MarketSellViewController";

protected:
    const ItemLists& itemLists() const override;
    std::string sectionTitle(const Item& firstItem) const override;
    void fillCell(MarketBuySellTableViewCell& cell, const Item& item) override;
    bool selectItem(const std::shared_ptr<Item>& item) override;

private:
    void loadInventory();
    void showInstructions();
    void setButtonTitles();
    void sell(std::int64_t count);
    std::int64_t ownedOfSelectedKind() const;
};

}
