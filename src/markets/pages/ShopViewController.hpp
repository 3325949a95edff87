#pragma once
// The gem shop: the packs for sale in four sections, each bought with Golden Gems after the
// Spirit Guide confirms it. Read from the top: the header, the gems owned, the strip of
// section names, then each section's packs (title, description, contents, buy button).
#include "kit/TableView.hpp"
#include "kit/ViewController.hpp"
#include "markets/ShopContents.hpp"
#include "markets/ShopPackDetail.hpp"
#include "markets/pages/ShopTableViewCell.hpp"
#include "ui/SpiritGuideFacade.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace tarnix {

class CustomLabel;
class Item;
class ItemAnimator;
class SectionNavigationView;

class ShopViewController final : public kit::ViewController,
                                 public kit::TableViewDataSource,
                                 public kit::TableViewDelegate,
                                 public SpiritGuideFacadeDelegate,
                                 public ShopTableViewCellDelegate {
public:
    ShopViewController();
    ~ShopViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Lays the list out, so that the strip holds its section names before it is read.
    void viewDidAppear(bool animated) override;

    void setUp();
    void setUpAppearance();
    void reloadShopContents();
    void refreshGemsOwned();
    // The pack shown at the index path; none outside the four sections and their rows.
    const ShopPackDetail* packForRow(kit::IndexPath indexPath) const;
    void addBoughtItems(const std::vector<std::shared_ptr<Item>>& items);

    // The first step of a purchase: asks to confirm, or says the gems are too few.
    void purchasePressed(CustomButton& sender) override;
    // The second: buys the pack the confirmation showed, once the gems are counted again.
    void spiritGuideActionPressed(const SpiritGuideInfo& info) override;

    int numberOfSections(kit::TableView& table) override;
    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<std::string> titleForHeaderInSection(kit::TableView& table, int section) override;
    std::optional<double> heightForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    // The first complete display sets up the strip and makes the one requested scroll.
    void willDisplay(kit::TableView& table, kit::TableViewCell& cell, kit::IndexPath indexPath) override;

    CustomLabel* headerLabel = nullptr;                  // outlets: owned by the page's view
    kit::TableView* tableView = nullptr;
    CustomLabel* gemsOwnedLabel = nullptr;
    SectionNavigationView* sectionNavigationView = nullptr;
    std::optional<ShopSection> scrollToSection;          // set by whoever opens the shop
    std::optional<int> scrollToRow;
    std::unique_ptr<ItemAnimator> itemAnimator;
    std::shared_ptr<SpiritGuideFacade> spiritGuideConfirmPurchase;
    std::shared_ptr<SpiritGuideFacade> spiritGuideNotEnoughGems;
    ShopPackDetail lastSelectedPackage;                  // whose buy button was pressed last
    bool isInitialScrollingComplete = false;
    std::optional<ShopContents> shopContents;
    std::vector<ShopPackDetail> generalPacksForSale;
    std::vector<ShopPackDetail> gatheringPacksForSale;
    std::vector<ShopPackDetail> combatPacksForSale;
    std::vector<ShopPackDetail> travelPacksForSale;

    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "ShopViewController";
    static constexpr double smallRowHeight = 125;
    static constexpr double rowHeight = 180;

private:
    void buildPacksForSale();
    const std::vector<ShopPackDetail>* packsOf(ShopSection section) const;
    void configure(ShopTableViewCell& cell, const ShopPackDetail& pack);
    void showNotEnoughGems();

    // The pack the confirmation shows, while it is up: what the player agreed to buy,
    // whatever button is pressed afterwards.
    std::optional<ShopPackDetail> packToConfirm;
};

}
