#pragma once
// The action page: the first page of the first tab and the hub of the game. Each time it is
// about to show it runs the hub checks in a fixed order (the dragon after a journey,
// level-up, stamina, tab unlocks, quests, attacks, scores, thirst and hunger, the next task)
// and offers, in a grid, the actions that fit the player's square; from its second showing
// on it saves the game. A tap on an action opens its page, its tab, or nothing.
#include "activities/pages/FishingViewController.hpp"
#include "hub/ActionGenerator.hpp"
#include "hub/DeepLink.hpp"
#include "hub/PagePresenter.hpp"
#include "hub/TabBarFacade.hpp"
#include "kit/CollectionView.hpp"
#include "kit/GameNetwork.hpp"
#include "kit/NotificationCenter.hpp"
#include "kit/ViewController.hpp"
#include "online/AchievementsFacade.hpp"
#include "online/GameCenterFacade.hpp"
#include "online/LocalNotificationFacade.hpp"
#include "quests/TaskGenerator.hpp"
#include "world/MapEnvironType.hpp"
#include "ui/SpiritGuideFacade.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {
class Button;
class Timer;
class View;
}

namespace tarnix {

class BarsColorer;
class CustomButton;
class CustomImageView;
class CustomLabel;
class EventsView;
class ItemAnimator;
class LevelSectionView;
class LevellingUpFacade;
class Quest;
class ScrollingBackgroundImageView;
class ShareAppController;
class StatsProgressView;

class ActionsViewController final : public kit::ViewController,
                                    public SpiritGuideFacadeDelegate,
                                    public FishingViewControllerDelegate,
                                    public GameCenterFacadeDelegate,
                                    public kit::CollectionViewDataSource,
                                    public kit::CollectionViewDelegate {
public:
    // Asks once for permission to post notifications; the page does not wait for the answer.
    ActionsViewController();
    ~ActionsViewController() override;   // stops listening and stops the ambient sounds' timer

    // Builds the page's controls, as its scene would be laid out.
    void loadView() override;
    // Loads the saved game, sets up the page's services and looks, and runs the one-time
    // inventory moves, in a fixed order.
    void viewDidLoad() override;
    // The hub checks, in a fixed order, ending with the refreshed grid of actions.
    void viewWillAppear(bool animated) override;
    // Saves, except on the first showing after loading, then the checks that follow it.
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    // The fishing page wins its achievement through ours.
    AchievementsFacade* fishingAchievementsFacade() override { return achievementFacade.get(); }

    // Coming back to the front: the day or night look and the event banner again.
    void willEnterForeground();
    // The next task is announced again, as if it were new.
    void resetMostRecentlyAnnouncedTask();
    void updateAchievementCountUi();
    // Every 5 seconds, for as long as the page lives.
    void playAmbientSounds();
    // A link the game was opened with: only written to the console.
    void logDeepLink(DeepLink link);

    void applyDayNightLook();
    void setBackgroundImage();
    // The generator's actions, shown again.
    void refreshActionOptions();
    // What a tap on the row's action does: its page, its tab, or nothing.
    void performAction(int row);
    // The first tab whose stack starts with the case's page (the first tab when none does).
    void selectTabShowing(TabBarViews view);
    void openFishing();
    void openHints();
    void openMusicRoom();
    void openDeveloperMenu();

    int numberOfItemsInSection(kit::CollectionView& collection, int section) override;
    std::shared_ptr<kit::CollectionViewCell> cellForItemAt(kit::CollectionView& collection, kit::IndexPath indexPath) override;
    void didSelectItemAt(kit::CollectionView& collection, kit::IndexPath indexPath) override;
    std::optional<kit::Size> sizeForItemAt(kit::CollectionView& collection, kit::CollectionViewLayout& layout,
                                           kit::IndexPath indexPath) override;
    std::optional<kit::EdgeInsets> insetForSectionAt(kit::CollectionView& collection, kit::CollectionViewLayout& layout,
                                                     int section) override;
    std::optional<double> minimumLineSpacingForSectionAt(kit::CollectionView& collection,
                                                         kit::CollectionViewLayout& layout, int section) override;

    // The guide's buttons, answered by the kind of message the panel showed.
    void spiritGuideActionPressed(const SpiritGuideInfo& info) override;
    void spiritGuideClosed(const SpiritGuideInfo& info) override;

    // The game network's answers.
    void gameCenterLoggedInAndReady() override;
    void receivedTopLeaderboardScores(const std::string& leaderboardId,
                                      const std::vector<kit::LeaderboardEntry>& scores) override;
    void knownPlayersGameInfo(const std::vector<kit::LeaderboardEntry>& friendsScores,
                              const kit::NetworkPlayer& thisPlayersDetails) override;
    void gameCenterAchievementsReceived() override;
    void liveMatchesFound(const std::vector<std::shared_ptr<kit::TurnBasedMatch>>& matches) override;

    // A new level since the last showing earns one reward, for the level reached; a first
    // showing only remembers the level.
    void checkLevelUp();
    void rewardLevelUp(std::int64_t level);
    void checkNoStamina();
    // The first completed quest is announced; its reward comes when the message is closed.
    void checkQuestCompleted();
    void showGameIntroOnce();
    void showGameIntro();
    // Once for each version of the game, to players past their first few steps.
    void checkReleaseNotes();
    void checkClansUnlock();
    void showCommunityHelp();
    void showLevelSectionGuide();
    // An enemy of the square may attack on this showing, as the visit count, the square,
    // an unfinished fight, an invisibility potion and a cleared gathering grid allow.
    void checkRandomEncounter();
    void startRandomAttack();
    // On a bridge, after more than five showings, one showing in three brings an ambush.
    bool isBridgeAmbush(MapEnvironType environType);
    void unlockJourneyAchievements(bool usedMount, bool travelledSeas);
    void showDragonAttack();
    void showNextTask();
    void animateTaskParchment();
    void grantStartScroll();
    void reportUsage();

    // The panels around the grid.
    void refreshTrackingPanel();
    void untrackItem();
    void refreshAchievementCrystals();
    void refreshThroneButton();
    // Reports the player's standing to the leaderboards, asks for the player's matches and
    // fills the four stat bars.
    void refreshScoresAndBars();
    void addHelpButton();
    void addSettingsButton();
    void openSettings();
    void achievementProgressButtonPressed();
    void throneLocationButtonPressed();
    void mapLocationButtonPressed();
    void helmetButtonPressed();
    void buttonStatsSectionPressed();
    void buttonLevelSectionPressed();

    // The game network.
    void loadLeaderboards();
    void reportSupportersScore();
    // Makes the crystals owned equal to the achievements the network knows of.
    void syncAchievementCrystals();
    void showPvpTurnNotice(const std::vector<std::shared_ptr<kit::TurnBasedMatch>>& matches);

    // The sounds of the place.
    void playAreaMusic();
    std::string chooseAmbientSound() const;

    // Hears the name of each step of loading and showing as it runs, in order.
    std::function<void(const std::string&)> onStep;

    // Outlets: owned by the page's view tree.
    kit::View* statsSectionView = nullptr;              // shown once crafting is unlocked
    CustomButton* throneLocationButton = nullptr;       // shown with the stats; never read aloud
    CustomButton* debugViewButton = nullptr;
    CustomButton* achievementCrystalCountButton = nullptr;
    CustomImageView* parchmentImageView = nullptr;
    StatsProgressView* healthProgressView = nullptr;
    StatsProgressView* staminaProgressView = nullptr;
    StatsProgressView* waterProgressView = nullptr;
    StatsProgressView* foodProgressView = nullptr;
    kit::CollectionView* collectionView = nullptr;
    CustomLabel* taskParchmentLabel = nullptr;
    CustomImageView* healthImageView = nullptr;
    CustomImageView* staminaImageView = nullptr;
    CustomImageView* waterImageView = nullptr;
    CustomImageView* foodImageView = nullptr;
    CustomLabel* trackingLabel = nullptr;
    CustomButton* untrackButton = nullptr;
    CustomButton* gotoStatsButton = nullptr;
    kit::View* trackingBackground = nullptr;
    LevelSectionView* levelSectionView = nullptr;
    double distanceAtBottomOfActionsCollectionViewConstraint = 0;   // 35 while the tracking panel shows
    EventsView* eventsView = nullptr;
    CustomImageView* flashingTaskImageView = nullptr;

    std::unique_ptr<PagePresenter> pagePresenter;       // made with the page's stack
    bool isPageJustLoaded = true;                       // until the first showing: no save then
    int itemsPerRow = 3;
    kit::EdgeInsets sectionInsets{10, 10, 10, 10};
    std::optional<std::vector<ActionType>> currentActionOptions;   // none until the first refresh
    std::int64_t pageVisitsSinceLastFight = 99999;      // high, so that the first showing may bring an attack
    std::shared_ptr<Enemy> randomAttackingEnemy;        // the enemy of the last attack; closing its message opens the fight
    std::unique_ptr<AchievementsFacade> achievementFacade;
    kit::NetworkPlayer thisPlayersScoreDetails;
    std::optional<std::vector<kit::LeaderboardEntry>> richestGameCenterScores;
    std::optional<std::vector<kit::LeaderboardEntry>> highestLevelGameCenterScores;
    std::vector<kit::LeaderboardEntry> friendsScoreDetails;
    ActionGenerator actionGenerator;
    ScrollingBackgroundImageView* backgroundImageView = nullptr;   // made on first need
    std::unique_ptr<BarsColorer> barsColorer;
    LocalNotificationFacade localNotificationFacade;
    std::unique_ptr<ItemAnimator> itemAnimator;
    std::shared_ptr<Quest> questToComplete;
    std::unique_ptr<TabBarFacade> tabUnlocks;
    std::unique_ptr<LevellingUpFacade> levellingUpFacade;
    std::unique_ptr<ShareAppController> shareAppController;   // made on first share
    std::shared_ptr<SpiritGuideFacade> spiritGuideIntroClans;
    std::shared_ptr<SpiritGuideFacade> spiritGuideCommunityHelp;
    std::shared_ptr<SpiritGuideFacade> spiritGuideGameIntro;
    std::shared_ptr<SpiritGuideFacade> spiritGuideDragonAttacks;
    std::shared_ptr<SpiritGuideFacade> spiritGuideEnemyAttacks;
    std::shared_ptr<SpiritGuideFacade> spiritGuideQuestComplete;
    std::shared_ptr<SpiritGuideFacade> spiritGuideNoStamina;
    std::shared_ptr<SpiritGuideFacade> spiritGuideLevelUp;
    std::shared_ptr<SpiritGuideFacade> spiritGuideLevelSectionExplained;
    std::shared_ptr<SpiritGuideFacade> spiritGuideReleaseNotes;
    TaskGenerator taskGenerator;
    std::string mostRecentlyAnnouncedTask;              // the task last shown; empty to announce again
    bool isTaskParchmentGrowing = false;                // while a new task's parchment grows into view
    std::shared_ptr<kit::Timer> ambientSoundTimer;

    static constexpr const char* cellIdentifier = "Cell";
    static constexpr const char* playerReadVazuzaravIntroKey = "playerReadVazuzaravIntroKey";
    static constexpr const char* playerHasUnlockedClansKey = "playerHasUnlockedClansKey";
    static constexpr std::int64_t clansExperience = 500;   // the experience that opens the clans

private:
    void step(const std::string& name, const std::function<void()>& run);
    void observe(const char* notification, void (ActionsViewController::*target)());
    void setUpServices();
    void configureView();
    void setUpAchievements();
    void finishJourney();
    void restartBackground();
    void setPageTitle();
    void pushScene(const char* storyboard, const char* identifier, bool animated = true);
    // The reward of the quest whose message was closed, given once.
    void collectQuestReward();
    void hideTrackingPanel();
    std::shared_ptr<GameCenterFacadeDelegate> asNetworkDelegate();
    static MapEnvironType squareEnvironment();

    std::vector<kit::NotificationCenter::Token> observers;
};

}
