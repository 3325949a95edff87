#pragma once
// The coin market's buying page. The player picks one of the goods sold where they stand,
// asks for a quantity with one of up to three buttons, confirms once per kind of good with
// the Spirit Guide, and pays. At most 100 of each trade good can be carried.
#include "markets/pages/MarketListViewController.hpp"
#include "ui/SpiritGuideFacade.hpp"

#include <cstdint>
#include <memory>
#include <optional>

namespace tarnix {

class AchievementsFacade;

class MarketBuyViewController final : public MarketListViewController, public SpiritGuideFacadeDelegate {
public:
    MarketBuyViewController();
    ~MarketBuyViewController() override;

    void viewDidLoad() override;

    void buttonBuy1Pressed();
    void buttonBuy10Pressed();
    // 100 of food or resources, as many of a trade good as the coins and the carrying
    // limit allow; nothing for other goods.
    void buttonBuyMaxPressed();

    // Pays for what the confirmation showed, at the price it showed, once the coins are
    // counted again.
    void spiritGuideActionPressed(const SpiritGuideInfo& info) override;

    CustomButton* buy1Button = nullptr;          // outlets: owned by the page's view
    CustomButton* buy10Button = nullptr;
    CustomButton* buyMaxButton = nullptr;
    std::shared_ptr<Item> lastItemSelected;      // the catalogue item last tapped
    std::optional<ItemLists> buyableItemsSplitByUse;
    std::unique_ptr<AchievementsFacade> achievementFacade;
    std::shared_ptr<SpiritGuideFacade> spiritGuideConfirmPurchase;
    std::int64_t lastBasketPrice = 0;            // of the quantity last asked for
    std::int64_t lastBasketItemCount = 0;
    std::shared_ptr<Item> lastItemPurchaseConfirmationReceivedFor;   // the guide asks once per kind

    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "MarketBuyViewController";

protected:
    const ItemLists& itemLists() const override;
    std::string sectionTitle(const Item& firstItem) const override;
    void fillCell(MarketBuySellTableViewCell& cell, const Item& item) override;
    bool selectItem(const std::shared_ptr<Item>& item) override;

private:
    // What a shown confirmation offers to buy.
    struct Basket {
        std::shared_ptr<Item> item;
        std::int64_t count = 0;
        std::int64_t price = 0;
    };

    void loadGoods();
    void showSelectedHeader();
    void setButtons();
    void ask(std::int64_t quantity);
    void confirm(const Basket& basket);
    void pay(const Basket& basket);
    void refuse(std::int64_t price);

    std::optional<Basket> confirmedBasket;       // while the confirmation is up
};

}
