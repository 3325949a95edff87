#pragma once
// The gathering page: a grid of tiles (rocks, shrubs, trees, shallows, ...) on the player's
// square. Holding a tile mines it; its neighbours of the same kind that the player's gather
// shape reaches are then collected one every half second. A tile by hand and its neighbours
// are a wave, which ends with experience, a little stamina and a journal line. Once nothing
// is left the Spirit Guide lists the totals and sends the player back to the action page.
#include "activities/GatherShapeFacade.hpp"
#include "activities/GatheredRareItems.hpp"
#include "activities/pages/GatheringPieceView.hpp"
#include "kit/ViewController.hpp"
#include "ui/SpiritGuideFacade.hpp"
#include "world/GatherHuntEnvironType.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace kit { class Timer; }

namespace tarnix {

class CustomButton;
class CustomLabel;
class GatherEnvironGenerator;
class Item;
class ItemAnimator;
class MapEnviron;
class TabBarFacade;

class GatheringViewController final : public kit::ViewController,
                                      public GatheringPieceViewDelegate,
                                      public SpiritGuideFacadeDelegate {
public:
    GatheringViewController();
    ~GatheringViewController() override;

    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    void closePage();
    void gatherNearbyTile();
    void tileManuallyGathered(GatherHuntEnvironType kind, std::int64_t row, std::int64_t column) override;
    void spiritGuideActionPressed(const SpiritGuideInfo& info) override;
    void spiritGuideClosed(const SpiritGuideInfo& info) override;

    // The first layout, which the kit leaves to the page: it sizes the tiles and builds
    // the grid once.
    void layOutGrid();
    GatheringPieceView* tileAt(std::int64_t row, std::int64_t column) const;

    std::int64_t columnCount = 5;             // +1 with a gathering bag
    std::int64_t rowCount = 5;
    kit::View* gatherAreaView = nullptr;      // outlets: owned by the page's view
    CustomLabel* gatherTitleLabel = nullptr;
    std::shared_ptr<CustomButton> closeButton;
    std::shared_ptr<ItemAnimator> itemAnimator;
    std::shared_ptr<MapEnviron> currentEnviron;
    bool isMapBuilding = false;               // the layout runs once
    std::shared_ptr<kit::Timer> gatherBonusTimer;   // the 0.5 s ticks of the current wave
    GatherShape currentGatherShape = GatherShape::none;
    std::int64_t gatherShapeTilesToCollect = 0;
    std::int64_t lastManuallyGatheredRow = 0;
    std::int64_t lastManuallyGatheredColumn = 0;
    GatherHuntEnvironType lastManuallyGatheredTileType = GatherHuntEnvironType::grass;
    GatheringPieceView* lastGatheredTileView = nullptr;
    std::vector<std::vector<std::shared_ptr<GatheringPieceView>>> viewGrid;
    bool isJustManuallyGathered = false;      // until the next tick of the bonus timer
    std::shared_ptr<SpiritGuideFacade> spiritGuideHungry;
    std::shared_ptr<SpiritGuideFacade> spiritGuideClearedArea;
    double tileSize = 5.0;
    bool isPlayerRecentlyHungry = false;
    std::unique_ptr<GatherEnvironGenerator> gatherEnvironGenerator;
    std::int64_t tileCount = 0;
    std::unique_ptr<TabBarFacade> tabUnlocks;
    std::vector<std::shared_ptr<Item>> itemsGatheredRecently;   // of the current wave
    bool isGatherEventLive = false;
    bool isValentinesEventLive = false;
    bool isVandryBirthdayEventLive = false;
    bool isAnnualEnchantsEventActive = false;
    bool isEnchantDropsEventActive = false;
    std::vector<std::shared_ptr<Item>> itemsGatheredInCurrentPage;   // of the finished waves
    std::optional<GatheredRareItems> rareItemFoundInCurrentWave;
    std::vector<SuperFoodTiming> superFoodTimings;
    bool hasViewBeenLeftSinceLoading = false;

    static constexpr double bonusInterval = 0.5;
    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "GatheringViewController";

private:
    void setUpPage();
    void setUpTitleAndMusic();
    void showCloseButton(bool shown);
    void showHungryGuide();
    void updateHeader();
    void checkRecentHunger();
    void buildGrid();
    void rebuildGrid();
    void bonusTimerFired();
    void gatherNextShapeTile(GatherShape shape);
    void tileGathered(GatherHuntEnvironType kind, std::int64_t row, std::int64_t column, bool isBonus);
    std::vector<std::shared_ptr<Item>> rareItems() const;
    void finishWave();
    void addGatherJournalEntry(const std::vector<std::shared_ptr<Item>>& items);
    void checkAreaCleared();
    void playGatherFeedback(bool isBonus, bool isCritical, std::optional<GatheredRareItems> rareFind, bool isLastOfWave);
    void animateGatheredItems(const std::vector<std::shared_ptr<Item>>& items);
    void stopBonusTimer();
    // Whether the location still holds the grid this page shows, as its tiles stand.
    bool isStoredGridOurs() const;
};

}
