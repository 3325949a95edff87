#pragma once
// The developer menu: puts the game into any state needed for trying it out, working
// directly on the shared player and the settings, the same state the game saves. Its scene
// exists only in a debug build started with the developer's launch option.
#include "kit/TableView.hpp"
#include "kit/ViewController.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {
class NavigationController;
class SegmentedControl;
class Storyboards;
}

namespace tarnix {

class AchievementsFacade;
class CustomLabel;
class Enemy;

enum class DebugType {
    resetGame, showNextEvent,
    addAllItems, addQualityItem, addResources1000, add1PlayerLevel, add5PlayerLevels, addXp490, addXp1000,
    addXp100000, addGems1000, add1000DeadSharks, add1000DeadDragons, emptyAllPowerfulEnchantsCharges,
    addx10GatherRates, addCoins100000, addAllAchievementCrystals, addCoins1000, addJournalEntries1000000,
    addBoots, addMap, addMount, addDragon, addRaft, addMillions,
    unlockMagicTab, unlockBossKilled, unlockBossesKilled, unlockTriBossesKilled,
    grassBiomeDonkey, grassBiomeWoodenWeaponry, setupStartSnowBiome, setupStartDesertBiome, setupStartTheBeyond,
    setupFinishedLavaBiome,
    fightDragon, fightSoldier,
    statsAllMax, statsWater0, statsFood0, statsHealth5, statsStamina0, statsInvincible, statsStrongMan,
    travelToForest, travelToPort1, travelToPortal, travelToMap2, travelToSnowBiome, travelToDesertBiome,
    travelToTower1, travelToTower2, travelToTower3, travelToShrineB, travelToShrineE, travelToVillageA,
    travelToVillageB, travelToVillageC, travelToVillageD, travelToVillageE, travelToInfiniteVidevazuz,
    gamesMaster,
};

// The case's name, as the row shows it in words.
std::string debugTypeName(DebugType type);

class TestingHelper {
public:
    TestingHelper() = delete;
    // One of every kind of every family that is still handed out, then crafting unlocked.
    static void addAllItems();
};

class TestingViewController final : public kit::ViewController,
                                    public kit::TableViewDataSource,
                                    public kit::TableViewDelegate {
public:
    TestingViewController();
    ~TestingViewController() override;

    void viewDidLoad() override;

    int numberOfSections(kit::TableView& table) override;
    int numberOfRowsInSection(kit::TableView& table, int section) override;
    std::shared_ptr<kit::TableViewCell> cellForRowAt(kit::TableView& table, kit::IndexPath indexPath) override;
    std::optional<std::string> titleForHeaderInSection(kit::TableView& table, int section) override;
    void didSelectRowAt(kit::TableView& table, kit::IndexPath indexPath) override;

    void runDebugAction(DebugType type);

    // The buttons above the list.
    void closeViewButtonPressed();
    void strongVibrateButtonPressed();
    void mediumVibrateButtonPressed();
    void weakVibrateButtonPressed();
    void zeroStaminaButtonPressed();
    void zeroWaterButtonPressed();
    void healthMaxButtonPressed();
    void showDrinkViewButtonPressed(bool boosted);
    void timeOfDaySegControlSelected();

    // The action page's stack, where fights are pushed: the presenting page's, else the
    // first tab's.
    kit::NavigationController* mainNavigationController();
    CustomLabel* titleLabel = nullptr;                       // outlets
    kit::SegmentedControl* dayNightSegmentedControl = nullptr;
    kit::TableView* tableView = nullptr;
    std::optional<std::vector<std::vector<DebugType>>> allDebugTypes;
    std::unique_ptr<AchievementsFacade> achievementFacade;

    static constexpr const char* storyboardName = "Main";
    static constexpr const char* storyboardIdentifier = "DebugViewController";

private:
    void closeMenu();
    void runStage(DebugType stage);
    void travelTo(std::int64_t column, std::int64_t row, std::int64_t mapIndex);
};

// Registers the developer menu when this run may have it; otherwise the scene does not exist.
void registerDeveloperMenu(kit::Storyboards& storyboards);

}
