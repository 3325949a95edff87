#pragma once
// The hunting-ground page: nine places on the player's square, drawn from its land (shrubs,
// trees, rocks, shallows, ...), three to a row. Choosing one picks the prey that lives
// there and starts the hunt on the fight page, which opens on top of this one.
#include "kit/CollectionView.hpp"
#include "kit/Geometry.hpp"
#include "kit/ViewController.hpp"
#include "world/GatherHuntEnvironType.hpp"

#include <vector>

namespace tarnix {

class CustomLabel;

class HuntLocationViewController final : public kit::ViewController,
                                         public kit::CollectionViewDataSource,
                                         public kit::CollectionViewDelegate {
public:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;

    int numberOfSections(kit::CollectionView& collection) override;
    int numberOfItemsInSection(kit::CollectionView& collection, int section) override;
    std::shared_ptr<kit::CollectionViewCell> cellForItemAt(kit::CollectionView& collection, kit::IndexPath indexPath) override;
    void didSelectItemAt(kit::CollectionView& collection, kit::IndexPath indexPath) override;
    std::optional<kit::Size> sizeForItemAt(kit::CollectionView& collection, kit::CollectionViewLayout& layout,
                                           kit::IndexPath indexPath) override;
    std::optional<kit::EdgeInsets> insetForSectionAt(kit::CollectionView& collection, kit::CollectionViewLayout& layout,
                                                     int section) override;
    std::optional<double> minimumLineSpacingForSectionAt(kit::CollectionView& collection,
                                                         kit::CollectionViewLayout& layout, int section) override;

    // Picks the enemy of the place and opens its fight; nothing without a stack to push on.
    void startHunt(kit::IndexPath indexPath);

    // The header's words for these places: shrubs are where the weakest prey lives.
    static std::string headerText(const std::vector<GatherHuntEnvironType>& places);

    // Outlets, owned by the page's view.
    CustomLabel* headerLabel = nullptr;
    kit::CollectionView* collectionView = nullptr;
    static constexpr int itemsPerRow = 3;
    static constexpr kit::EdgeInsets sectionInsets{20, 20, 20, 20};
    std::vector<GatherHuntEnvironType> huntingEnvironments;   // filled when the view loads

    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "HuntLocationViewController";
};

}
