#pragma once
// The bestiary, "Vandry Book": every enemy the game can make, grouped by realm and, in The
// Infinite, by breed, each with how often the player saw and beat it. Enemies never met
// stay outlines behind a numbered placeholder. Each group's header jumps to the next group
// and can collapse the group; the choice is kept. Opening an entry shows its pop-up.
#include "combat/pages/EnemyPopupViewController.hpp"
#include "kit/CollectionView.hpp"
#include "kit/ViewController.hpp"

#include <memory>
#include <string>
#include <vector>

namespace tarnix {

class AchievementsFacade;
class CustomLabel;
class Enemy;
class PagePresenter;

class EnemyBookViewController final : public kit::ViewController,
                                      public EnemyPopupViewControllerDelegate,
                                      public kit::CollectionViewDataSource,
                                      public kit::CollectionViewDelegate {
public:
    EnemyBookViewController();
    ~EnemyBookViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    void loadEnemyGroups();
    void updateHeading();
    void configureCell(kit::CollectionViewCell& cell, kit::IndexPath indexPath);
    std::shared_ptr<kit::CollectionReusableView> sectionHeaderView(kit::CollectionView& collection, kit::IndexPath indexPath);
    void updateExpandButtonTitle(kit::Button& button, int section);
    void toggleSection(kit::Button& sender);
    std::string expandedStateKey(int section) const;
    void headerPrimaryButtonPressed(kit::View& sender);
    void showPopupForItem(kit::IndexPath indexPath);

    void enemyPopupClosed(EnemyPopupViewController& popup) override;

    int numberOfSections(kit::CollectionView&) override;
    int numberOfItemsInSection(kit::CollectionView& collection, int section) override;
    std::shared_ptr<kit::CollectionViewCell> cellForItemAt(kit::CollectionView& collection, kit::IndexPath indexPath) override;
    std::shared_ptr<kit::CollectionReusableView> viewForSupplementaryElementOfKind(kit::CollectionView& collection,
                                                                                  const std::string& kind,
                                                                                  kit::IndexPath indexPath) override;
    void didSelectItemAt(kit::CollectionView& collection, kit::IndexPath indexPath) override;
    std::optional<kit::Size> sizeForItemAt(kit::CollectionView&, kit::CollectionViewLayout&, kit::IndexPath) override;
    std::optional<kit::EdgeInsets> insetForSectionAt(kit::CollectionView&, kit::CollectionViewLayout&, int) override;
    std::optional<double> minimumLineSpacingForSectionAt(kit::CollectionView&, kit::CollectionViewLayout&, int) override;
    std::optional<kit::Size> referenceSizeForHeaderInSection(kit::CollectionView& collection, kit::CollectionViewLayout&,
                                                             int) override;

    // The entry's words: what it shows and what a screen reader says, by the enemy's
    // counts and its place (from 0) in its group.
    struct EntryText {
        std::string text;
        std::string accessibilityLabel;
    };
    static EntryText entryText(const Enemy& enemy, std::size_t row);
    // The outline picture of an enemy never seen.
    static std::string outlineImageName(const Enemy& enemy);

    // Outlets, owned by the page's view.
    kit::CollectionView* collectionView = nullptr;
    CustomLabel* headingLabel = nullptr;
    std::unique_ptr<AchievementsFacade> achievementFacade;
    std::vector<std::vector<std::shared_ptr<Enemy>>> enemyGroups;   // rebuilt on every appearance
    std::unique_ptr<PagePresenter> pagePresenter;

    static constexpr const char* storyboardName = "More";
    static constexpr const char* storyboardIdentifier = "EnemiesKilledViewController";
    static constexpr const char* expandedKeySuffix = "SectionIdEnemiesExpandedCollapsedKey";

private:
    bool isExpanded(int section) const;
};

}
