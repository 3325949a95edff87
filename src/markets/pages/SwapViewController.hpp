#pragma once
// The swap page: one catalogue (crafting, magic, potions, home upgrades, port goods or
// mounts) whose items are made from their recipe of resources or bought with Golden Gems
// after the Spirit Guide confirms. Read from the top: the header, the strip of section
// names, each section's rows (name, description, recipe, buttons), then the switch that
// hides kinds already owned.
#include "core/ActionType.hpp"
#include "kit/TableView.hpp"
#include "kit/ViewController.hpp"
#include "markets/SwapFacade.hpp"
#include "markets/pages/SwapTableViewCell.hpp"
#include "quests/TaskGenerator.hpp"
#include "ui/SpiritGuideFacade.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit { class Switch; }

namespace tarnix {

class AchievementsFacade;
class CustomImageView;
class CustomLabel;
class Item;
class ItemGroups;
class PagePresenter;
class SectionNavigationView;

class SwapViewController final : public kit::ViewController,
                                 public kit::TableViewDataSource,
                                 public kit::TableViewDelegate,
                                 public SpiritGuideFacadeDelegate,
                                 public SwapTableViewCellDelegate {
public:
    SwapViewController();
    ~SwapViewController() override;

    // Called once, before the view loads.
    void configureForAction(const std::string& title, ActionType action);

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void hideOwnedItemsSwitchPressed();
    void gotoActionsPage();
    void popToRootViewController();
    void reloadList();

    std::string swapButtonTitle() const;
    std::string swapButtonImageName() const;
    std::vector<std::shared_ptr<Item>> missingRequirements(const Item& item) const;
    std::string missingRequirementsText(const Item& item) const;
    // The item of the row, none outside the list.
    std::shared_ptr<Item> itemAt(kit::IndexPath indexPath) const;

    void craftButtonPressed(CustomButton& sender) override;
    void gemButtonPressed(CustomButton& sender) override;
    void trackButtonPressed(CustomButton& sender) override;
    void spiritGuideActionPressed(const SpiritGuideInfo& info) override;

    int numberOfSections(kit::TableView& table) override;
    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<std::string> titleForHeaderInSection(kit::TableView& table, int section) override;
    std::optional<double> heightForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    void willDisplay(kit::TableView& table, kit::TableViewCell& cell, kit::IndexPath indexPath) override;
    void didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath) override;

    CustomImageView* titleImageView = nullptr;           // outlets: owned by the page's view
    kit::TableView* tableView = nullptr;
    CustomLabel* headerLabel = nullptr;
    kit::Switch* hideOwnedItemsSwitch = nullptr;
    SectionNavigationView* sectionNavigationView = nullptr;
    std::optional<std::vector<std::vector<std::shared_ptr<Item>>>> swapableItems;
    std::string navigationBarTitle;
    std::string titleImageName;
    std::string headerText;
    std::optional<ActionType> actionType;
    std::optional<SwapFacade> swapFacade;
    std::unique_ptr<AchievementsFacade> achievementFacade;
    std::optional<bool> isTrackingPadOwned;
    std::shared_ptr<SpiritGuideFacade> spiritGuideNotEnoughResources;
    std::shared_ptr<SpiritGuideFacade> spiritGuideNotEnoughGems;
    std::shared_ptr<SpiritGuideFacade> spiritGuideItemLocked;
    std::shared_ptr<SpiritGuideFacade> spiritGuideConfirmSwap;
    std::shared_ptr<SpiritGuideFacade> spiritGuideConfirmGemPurchase;
    std::shared_ptr<SpiritGuideFacade> spiritGuideExplainResourceTracker;
    std::shared_ptr<Item> lastItemSelected;              // whose row button was pressed last
    std::unique_ptr<PagePresenter> pagePresenter;
    TaskGenerator taskGenerator;

    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "SwapViewController";
    static constexpr double lockedRowHeight = 60;
    static constexpr double rowHeight = 235;

private:
    // A new catalogue each time, so that an item just traded for, which now belongs to the
    // inventory, is never offered again as the same object.
    std::unique_ptr<ItemGroups> makeCatalogue() const;
    void configure(SwapTableViewCell& cell, const Item& item);
    // Fills the recipe; answers whether every resource is owned in full.
    bool configureRecipe(SwapTableViewCell& cell, const Item& item);
    std::shared_ptr<Item> itemOfButton(CustomButton& sender);
    void showNotEnoughResources(const Item& item);
    void showNotEnoughGems(const Item& item);
    void showConfirmation(const std::shared_ptr<Item>& item, bool gems);
    void swapItem(const std::shared_ptr<Item>& item, bool gems);
    void scrollToNextTaskItem();
    void refuse();

    // What the open confirmation shows, while it is up: the item and how it is paid.
    std::shared_ptr<Item> itemToConfirm;
    bool isConfirmingGems = false;
    bool isSectionNavigationSetUp = false;
};

}
