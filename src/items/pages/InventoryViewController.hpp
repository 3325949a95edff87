#pragma once
// The inventory tab's page: everything the player owns as a grid, three pictures a row,
// one section a family. Food opens the eating pop-up, potions the potion pop-up, story
// scrolls their pop-up and gems the gem shop; any other item tells what it is in the
// heading. Each section's header says where it stands and jumps to the next section, and
// collapses or expands its section, which is remembered. Until the player owns a berry
// the page is covered and says how to unlock it.
#include "kit/CollectionView.hpp"
#include "kit/ViewController.hpp"
#include "quests/pages/StoryPopupView.hpp"
#include "items/pages/PotionPopupView.hpp"
#include "state/pages/EatFoodPopupView.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tarnix {

class AchievementsFacade;
class CustomButton;
class CustomLabel;
class FoodItem;
class Item;
class LockedViewPresenter;
class PagePresenter;
class StoryItem;

class InventoryViewController final : public kit::ViewController,
                                      public kit::CollectionViewDataSource,
                                      public kit::CollectionViewDelegate,
                                      public EatFoodPopupViewDelegate,
                                      public PotionPopupViewDelegate,
                                      public StoryPopupViewDelegate {
public:
    InventoryViewController();
    ~InventoryViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

    int numberOfSections(kit::CollectionView& collection) override;
    int numberOfItemsInSection(kit::CollectionView& collection, int section) override;
    std::shared_ptr<kit::CollectionViewCell> cellForItemAt(kit::CollectionView& collection, kit::IndexPath indexPath) override;
    std::shared_ptr<kit::CollectionReusableView> viewForSupplementaryElementOfKind(kit::CollectionView& collection,
                                                                                  const std::string& kind,
                                                                                  kit::IndexPath indexPath) override;
    std::optional<kit::Size> referenceSizeForHeaderInSection(kit::CollectionView& collection,
                                                             kit::CollectionViewLayout& layout, int section) override;
    void didSelectItemAt(kit::CollectionView& collection, kit::IndexPath indexPath) override;

    // The back button: the action tab.
    void gotoActionsPage();
    void showActionsTab();
    // The section header's buttons: the next section, and collapsing or expanding this one.
    void headerPrimaryButtonPressed(kit::View& sender);
    void headerSecondaryButtonPressed(kit::Button& sender);
    // Whether tapping the item opens something; with perform, also opens it.
    bool interactWithItem(const std::shared_ptr<Item>& item, bool perform);

    void reloadInventory() override;
    void eatFoodPopupClosed(bool isConsumed) override;
    void potionPopupClosed() override;
    void storyPopupClosed() override;

    // Outlets, owned by the page's view tree.
    kit::CollectionView* collectionView = nullptr;
    CustomLabel* headingLabel = nullptr;
    static constexpr int itemsPerRow = 3;
    std::shared_ptr<LockedViewPresenter> lockedView;   // made when the view loads
    // The pop-ups, made on first use and kept in the page's view.
    EatFoodPopupView* eatFoodView = nullptr;
    PotionPopupView* potionView = nullptr;
    StoryPopupView* storyView = nullptr;
    std::vector<std::vector<std::shared_ptr<Item>>> itemsOwnedSplitByFamily;   // one list a shown section
    // The cells of each section: the first of the entries a cell stands for, and the others
    // alike (positions in the section's list).
    struct ShownEntry {
        std::size_t first = 0;
        std::vector<std::size_t> others;
    };
    std::vector<std::vector<ShownEntry>> shownBySection;
    std::unique_ptr<AchievementsFacade> achievementFacade;
    std::optional<kit::Color> defaultHeadingTextColor;
    std::unique_ptr<PagePresenter> pagePresenter;
    CustomButton* closePageButton = nullptr;           // owned by the navigation item's bar button

    static constexpr const char* storyboardName = "Main";
    static constexpr const char* storyboardIdentifier = "InventoryViewController";
    static constexpr const char* expandedKeySuffix = "InventoryExpandedCollapsedKey";
    static constexpr const char* readKeySuffix = "_read";

private:
    void rebuildItems();
    void refreshWithInteraction();
    void refreshWithoutInteraction();
    void setHeadingToDefault();
    void showItemDetail(const Item& item);
    void convertOldEnchantment();
    void clearTabBadge();
    void openEatFood(const std::shared_ptr<FoodItem>& food);
    void openPotion(PotionItemType type);
    void openStory(const StoryItem& story);
    void focus(kit::View* element) const;
};

}
