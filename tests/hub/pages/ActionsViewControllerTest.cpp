// The action page as a player meets it in the started game: the order of its checks on
// loading and on each showing, the save rule, what it reads aloud, and what each action opens.
#include "app/ShellFixture.hpp"

#include "combat/Dragon.hpp"
#include "core/UnlockKeys.hpp"
#include "hub/pages/ActionsViewController.hpp"
#include "items/ClothingItem.hpp"
#include "items/HomeItem.hpp"
#include "items/MagicItem.hpp"
#include "items/PlayerInventory.hpp"
#include "items/SpecialItem.hpp"
#include "items/TameItem.hpp"
#include "items/UtilityItem.hpp"
#include "items/WeaponItem.hpp"
#include "kit/Accessibility.hpp"
#include "kit/AlertController.hpp"
#include "kit/Analytics.hpp"
#include "kit/KeyedArchiver.hpp"
#include "kit/PersistentContainer.hpp"
#include "kit/Resources.hpp"
#include "kit/Storyboards.hpp"
#include "kit/UrlOpener.hpp"
#include "kit/UserDefaults.hpp"
#include "kit/UserNotificationCenter.hpp"
#include "online/AnalyticsFacade.hpp"
#include "state/PersistenceController.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/PlayerSavedLocation.hpp"
#include "state/Stats.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomCollectionViewCell.hpp"
#include "ui/CustomImageView.hpp"
#include "core/TextUtilities.hpp"
#include "world/MapQueries.hpp"
#include "world/PlayerLocation.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace tarnix {
namespace {

using Steps = std::vector<std::string>;

const Steps loadSteps = {
    "PlayerStorage.load", "setUpServices", "configureView", "setUpAchievements", "refreshAchievementCrystals",
    "AchievementsFacade.unlockAchievement(installer)", "Stats.addXp", "observeWillEnterForeground",
    "LevelSectionView.configureAppearance", "setCampTabTitle", "taskHeading", "observeResetMostRecentlyAnnouncedTask",
    "PlayerInventory.migrateStackedWeapons", "PlayerInventory.migrateStackedArmour",
    "PlayerInventory.migrateStackedClothing",
};
const Steps lookSteps = {"EventsView.refresh", "playAreaMusic", "setBackgroundImage", "restartBackground",
                         "applyDayNightLook", "clearIconBadge"};
const Steps checkSteps = {
    "checkLevelUp", "checkNoStamina", "TabBarFacade.updateTabUnlocks", "checkQuestCompleted", "loadLeaderboards",
    "checkRandomEncounter", "reportSupportersScore", "refreshTrackingPanel", "refreshAchievementCrystals",
    "refreshThroneButton", "hideDebugButton", "ThirstHungerController.checkThirstAndHunger", "refreshScoresAndBars",
    "showNextTask", "tintParchment", "LevelSectionView.refresh", "grantStartScroll", "pageBackground",
    "refreshActionOptions", "showStatusPanels",
};
const Steps appearedSteps = {"flashScrollIndicators", "showGameIntroOnce", "TabBarFacade.checkMagicUnlock",
                             "reportUsage", "checkReleaseNotes", "clearGatherGrid"};

Steps joined(std::initializer_list<Steps> parts)
{
    Steps all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

class ActionsViewControllerTest : public shelltest::ShellTest {
protected:
    void TearDown() override
    {
        screen.reset();
        ShellTest::TearDown();
    }

    // The game started with the action page telling its steps.
    void start()
    {
        kit::Storyboards::shared().registerScene("Main", "ActionsViewController", [this] {
            auto page = std::make_shared<ActionsViewController>();
            page->onStep = [this](const std::string& name) { steps.push_back(name); };
            return page;
        });
        launch();
        screen = std::make_unique<kit::testing::ScreenDriver>(application());
        feed();
    }
    // Full of food and water, so that many showings in a row never knock the player out.
    void feed()
    {
        player().stats->food->changeValue(100);
        player().stats->water->changeValue(100);
    }

    ActionsViewController& page() { return dynamic_cast<ActionsViewController&>(*stack(0).viewControllers().front()); }
    Player& player() { return Player::shared(); }

    // Leaves for the Camp and comes back, so that the page shows again.
    void revisit()
    {
        ASSERT_TRUE(screen->tapTab(4));
        ASSERT_TRUE(screen->tapTab(0));
        screen->advance(1);
    }
    Steps takeSteps()
    {
        auto taken = std::move(steps);
        steps.clear();
        return taken;
    }
    // Puts the environment on a square of kingdom a of the first realm, and the player there.
    void standOn(MapEnvironType environ)
    {
        MapQueries::shared().originalMapLayout.at(10).at(10) = std::make_shared<MapEnviron>(environ);
        auto& location = *player().location;
        location.mapIndex = 0;
        location.rowIndex = 10;
        location.columnIndex = 10;
    }
    void own(std::shared_ptr<Item> item) { player().inventory->addItem(item, item->count()); }

    static std::vector<std::vector<std::uint8_t>> savedRecords()
    {
        kit::PersistentContainer store(PersistenceController::containerName);
        EXPECT_FALSE(store.loadPersistentStores());
        std::vector<std::vector<std::uint8_t>> records;
        for (const auto* record : store.viewContext().fetchPlayerEntities()) records.push_back(record->properties);
        return records;
    }
    static std::int64_t xpOf(const std::vector<std::uint8_t>& bytes)
    {
        auto saved = kit::KeyedUnarchiver::unarchivedObject<Player>(bytes);
        return saved ? saved->stats->xp : -1;
    }

    // The labels the grid reads, in order.
    std::vector<std::string> gridLabels()
    {
        std::vector<std::string> labels;
        for (std::size_t index = 0; index < page().currentActionOptions->size(); ++index) {
            auto* cell = page().collectionView->cellForItem({0, static_cast<int>(index)});
            labels.push_back(cell ? kit::accessibilityDescription(*cell) : "(no cell)");
        }
        return labels;
    }
    static std::string words(ActionType action) { return camelCaseToWords(kit::rawValue(action)); }

    // Back on the action page at the root of the first tab, whatever the action opened.
    void comeBack()
    {
        if (dynamic_cast<kit::AlertController*>(screen->topPage())) {
            ASSERT_TRUE(screen->chooseAlertAction("OK"));
        }
        stack(0).popToRootViewController(false);
        tabs().setSelectedIndex(0);
        screen->advance(1);
    }

    Steps steps;
    std::unique_ptr<kit::testing::ScreenDriver> screen;
};

TEST_F(ActionsViewControllerTest, loadingAndEachShowingRunTheirStepsInOrder)
{
    start();
    EXPECT_THAT(takeSteps(), ElementsAreArray(joined({loadSteps, lookSteps, checkSteps, appearedSteps})));

    // Back from a journey, with a screen reader: the dragon moves before the level check,
    // the journey's achievements after it, and the game is saved.
    kit::Accessibility::setVoiceOverRunning(true);
    auto& temporaryState = player().temporaryState;
    temporaryState.isJustFinishedJourney = true;
    temporaryState.isJustUsedMount = true;
    revisit();
    EXPECT_THAT(takeSteps(), ElementsAreArray(joined({{"focusTask"}, lookSteps, {"Dragon.move", "unlockJourneyAchievements"},
                                                     checkSteps, {"PlayerStorage.save"}, appearedSteps,
                                                     {"announceHomepage"}})));
    EXPECT_FALSE(temporaryState.isJustFinishedJourney);
    EXPECT_TRUE(temporaryState.isJustUsedMount);

    kit::Accessibility::setVoiceOverRunning(false);
    revisit();
    EXPECT_THAT(takeSteps(), ElementsAreArray(joined({lookSteps, checkSteps, {"PlayerStorage.save"}, appearedSteps})));
}

TEST_F(ActionsViewControllerTest, savesOnEveryShowingButTheFirst)
{
    start();
    EXPECT_TRUE(savedRecords().empty());

    revisit();
    auto records = savedRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(xpOf(records.front()), 1);   // the point every start of the game gives

    player().stats->xp = 50;
    revisit();
    records = savedRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(xpOf(records.front()), 50);
}

TEST_F(ActionsViewControllerTest, loadingBringsBackTheSavedGameThenSplitsItsStackedEquipment)
{
    {
        Player saved;
        saved.stats->xp = 40;
        saved.inventory->addItem(std::make_shared<WeaponItem>(WeaponItemType::bow, 1), 3);
        kit::PersistentContainer store(PersistenceController::containerName);
        ASSERT_FALSE(store.loadPersistentStores());
        store.viewContext().insertPlayerEntity()->properties = *kit::KeyedArchiver::archivedData(saved);
        ASSERT_FALSE(store.viewContext().save());
    }
    start();
    EXPECT_EQ(player().stats->xp, 41);
    // Three bows, one a piece; the crystal is the installer achievement's.
    std::vector<std::shared_ptr<Item>> bows;
    for (const auto& item : player().inventory->items) {
        if (item->itemId == "bow") bows.push_back(item);
    }
    ASSERT_EQ(bows.size(), 3u);
    for (const auto& bow : bows) EXPECT_EQ(bow->count(), 1);
    EXPECT_TRUE(player().inventory->ownsItem("achievement"));
    auto& defaults = kit::UserDefaults::standard();
    for (const char* flag : {PlayerInventory::stackedWeaponsMigrationKey, PlayerInventory::stackedArmourMigrationKey,
                             PlayerInventory::stackedClothesMigrationKey}) {
        EXPECT_TRUE(defaults.hasValue(flag)) << flag;
    }
}

TEST_F(ActionsViewControllerTest, eachShowingRemembersTheLevel)
{
    start();
    EXPECT_EQ(player().stats->levelAtLastActionPageVisit, 0);
    player().stats->xp = 41;   // level 2
    revisit();
    EXPECT_EQ(player().stats->levelAtLastActionPageVisit, 2);
    player().stats->xp = 0;    // a level is never taken back
    revisit();
    EXPECT_EQ(player().stats->levelAtLastActionPageVisit, 2);
}

TEST_F(ActionsViewControllerTest, aNewPlayerHearsTheTitleTheTaskThenTheActions)
{
    start();
    EXPECT_THAT(screen->screen(),
                ElementsAre("Actions Homepage, heading", "What next? Select 'Gather' below, heading", "Gather",
                            "Actions, tab 1 of 5, button, selected", "Craft, tab 2 of 5, button",
                            "Inventory, tab 3 of 5, button", "Map, tab 4 of 5, button", "Camp, tab 5 of 5, button"));
    EXPECT_EQ(page().navigationItem().title(), "Vandry Quest");
    EXPECT_TRUE(page().statsSectionView->hidden);
    EXPECT_TRUE(page().throneLocationButton->hidden);
}

TEST_F(ActionsViewControllerTest, cellsReadTheirActionsInTheGeneratorsOrder)
{
    start();
    standOn(MapEnvironType::village);
    own(std::make_shared<ClothingItem>(ClothingItemType::boots, 1));
    revisit();
    EXPECT_THAT(gridLabels(), ElementsAre("Travel", "Hints", "Coin Market", "Inn", "Search Area"));
    EXPECT_EQ(page().collectionView->numberOfSections(), 1);
}

TEST_F(ActionsViewControllerTest, theNightLookAndTheStatusPanels)
{
    start();
    kit::UserDefaults::standard().setInteger(2, "dayNightCycleTypeKey");   // always night
    kit::UserDefaults::standard().setBool(true, craftTabUnlockedKey);
    revisit();
    EXPECT_EQ(page().navigationItem().title(), "Vandry Quest (Night)");
    EXPECT_EQ(page().view().backgroundColor, kit::Color::black());
    EXPECT_FALSE(page().statsSectionView->hidden);
    EXPECT_FALSE(page().throneLocationButton->hidden);
    // The kingdom is never read out on its own.
    EXPECT_FALSE(page().throneLocationButton->isAccessibilityElement());
}

TEST_F(ActionsViewControllerTest, theInnShowsWhereThePlayerSavedTheirPlaceInAnyRealm)
{
    for (const char* picture : {"inn", "innSaved"}) kit::Resources::shared().add(picture);
    start();
    PlayerSavedLocation::saveLocation(1, 10, 10);
    standOn(MapEnvironType::village);
    revisit();
    auto inn = [this] {
        const auto& options = *page().currentActionOptions;
        const auto row = std::find(options.begin(), options.end(), ActionType::inn) - options.begin();
        auto* cell = dynamic_cast<CustomCollectionViewCell*>(page().collectionView->cellForItem({0, static_cast<int>(row)}));
        return cell && cell->imageView->defaultImage ? cell->imageView->defaultImage->name : std::string("(none)");
    };
    EXPECT_EQ(inn(), "innSaved");
    PlayerSavedLocation::saveLocation(0, 10, 11);
    revisit();
    EXPECT_EQ(inn(), "inn");
}

TEST_F(ActionsViewControllerTest, threeSquareItemsARow)
{
    kit::setMainScreenBounds(kit::Rect::make(0, 0, 375, 812));
    start();
    standOn(MapEnvironType::village);
    revisit();
    const auto first = page().collectionView->layoutAttributesForItem({0, 0});
    const auto fourth = page().collectionView->layoutAttributesForItem({0, 3});
    ASSERT_TRUE(first && fourth);
    EXPECT_NEAR(first->frame.width(), 110.67, 0.01);
    EXPECT_NEAR(first->frame.height(), 110.67, 0.01);
    EXPECT_EQ(first->frame.minX(), 10);
    EXPECT_EQ(fourth->frame.minX(), 10);   // the fourth starts the second row
    EXPECT_NEAR(fourth->frame.minY() - first->frame.maxY(), 10, 0.01);
}

// What each kind of action opens, the whole list at once.
TEST_F(ActionsViewControllerTest, everyActionOpensItsPageItsTabOrNothing)
{
    start();

    struct Case {
        ActionType action;
        std::optional<std::string> pageTitle;   // none: no page is pushed
    };
    using A = ActionType;
    const std::vector<Case> cases = {
        {A::academia, "Academia Game"}, {A::vazuzaravInfo, "Vazuzarav Info"}, {A::alchemy, "Create Potions"},
        {A::aristocracy, "Aristocracy"}, {A::bossFight, "Boss Fight"}, {A::clans, "Clans"},
        {A::coinMarket, "Buy or Sell?"}, {A::community, std::nullopt}, {A::craft, std::nullopt}, {A::dragon, "Fight"},
        {A::drink, "Drink water"}, {A::enchanting, "Enchanting"}, {A::fishing, "Fishing"}, {A::gather, "Gathering"},
        {A::gift, "Gift"}, {A::goldenGift, "Gift"}, {A::gemShop, "Gem Shop"}, {A::gods, "Gods"},
        {A::hints, "Hints & Tips"}, {A::homeUpgrades, "Home Upgrades"}, {A::hunt, "Hunting Grounds"}, {A::inn, "Inn"},
        {A::library, "Library"}, {A::magic, "Magic"}, {A::marina, "Trade for an Item"},
        {A::mounts, "Trade for a Mount"}, {A::musicRoom, "Music Room"}, {A::personalization, "Player Personalization"},
        {A::portals, "Portal"}, {A::pvp, "Player vs Player (PvP)"}, {A::activeQuests, "Active Quests"},
        {A::dailyQuest, "Quests"}, {A::regularQuest, "Quests"}, {A::searchArea, "Search Area Puzzle"},
        {A::share, "Share Vandry Quest"}, {A::rollForRiches, "Roll for Riches"}, {A::sleep, "Sleep"},
        {A::supporters, "Top Supporters"}, {A::vandryBook, "Vandry Book"}, {A::travel, std::nullopt},
        {A::worship, "Worship"},
    };
    ASSERT_EQ(cases.size(), kit::allCases<ActionType>().size());
    for (const auto& [action, pageTitle] : cases) {
        SCOPED_TRACE(words(action));
        // Every action at once, as no square offers; each showing of the page offers anew.
        page().currentActionOptions = kit::allCases<ActionType>();
        page().collectionView->reloadData();
        const auto opened = kit::UrlOpener::openedAddresses().size();
        ASSERT_TRUE(screen->tap(words(action)));
        screen->advance(1);
        auto* top = stack(0).topViewController();
        if (pageTitle) {
            ASSERT_NE(top, &page());
            EXPECT_EQ(top->title(), pageTitle);
        } else {
            EXPECT_EQ(top, &page());
        }
        EXPECT_EQ(tabs().selectedIndex(), action == A::travel ? 3 : 0);
        EXPECT_EQ(kit::UrlOpener::openedAddresses().size(), opened + (action == A::community ? 1 : 0));
        if (action == A::fishing) {
            auto* fishing = dynamic_cast<FishingViewController*>(top);
            ASSERT_NE(fishing, nullptr);
            EXPECT_EQ(fishing->delegate.lock().get(), static_cast<FishingViewControllerDelegate*>(&page()));
        }
        comeBack();
    }
}

// Every action offered on every kind of square, to a player who owns what every offer needs.
TEST_F(ActionsViewControllerTest, everyOfferedActionOpensOnEveryKindOfSquare)
{
    start();
    ASSERT_TRUE(screen->tap("Gather"));   // the start square's one action
    EXPECT_EQ(stack(0).topViewController()->title(), "Gathering");
    comeBack();

    page().actionGenerator.isGameCenterActive = true;
    kit::UserDefaults::standard().setBool(true, magicTabUnlockedKey);   // no magic message on the shrine
    player().stats->xp = 501;
    player().stats->stamina->changeValue(-60);
    for (auto item : std::vector<std::shared_ptr<Item>>{
             std::make_shared<ClothingItem>(ClothingItemType::boots, 1), std::make_shared<WeaponItem>(WeaponItemType::bow, 1),
             std::make_shared<UtilityItem>(UtilityItemType::fishingRod, 1),
             std::make_shared<MagicItem>(MagicItemType::portablePortal, 1),
             std::make_shared<SpecialItem>(SpecialItemType::coin, 20), std::make_shared<TameItem>(TameItemType::tame1, 1),
             std::make_shared<HomeItem>(HomeItemType::homeBuild, 1),
             std::make_shared<HomeItem>(HomeItemType::homeDressingRoom, 1)}) {
        own(item);
    }
    for (const auto environ : kit::allCases<MapEnvironType>()) {
        SCOPED_TRACE(kit::rawValue(environ));
        feed();
        standOn(environ);
        revisit();
        const auto offered = *page().currentActionOptions;
        ASSERT_FALSE(offered.empty());
        for (const auto action : offered) {
            SCOPED_TRACE(words(action));
            ASSERT_TRUE(screen->tap(words(action)));
            screen->advance(1);
            const bool openedSomething = stack(0).topViewController() != &page() || tabs().selectedIndex() != 0;
            EXPECT_TRUE(openedSomething);
            comeBack();
            EXPECT_EQ(*page().currentActionOptions, offered);
        }
    }
}

TEST_F(ActionsViewControllerTest, comingBackToTheFrontLooksAgainAndAnnouncesTheTaskAgain)
{
    start();
    page().mostRecentlyAnnouncedTask = "an old task";
    application().applicationIconBadgeNumber = 3;
    kit::UserDefaults::standard().setInteger(2, "dayNightCycleTypeKey");
    application().enterBackground();
    application().enterForeground();
    EXPECT_EQ(application().applicationIconBadgeNumber, 0);
    EXPECT_EQ(page().navigationItem().title(), "Vandry Quest (Night)");
    EXPECT_EQ(page().mostRecentlyAnnouncedTask, "Gather rocks/trees");
}

TEST_F(ActionsViewControllerTest, eachShowingLeavesOneSetOfNoticesAndReportsTheGemsAndTheTask)
{
    AnalyticsFacade::configure();
    start();
    own(std::make_shared<SpecialItem>(SpecialItemType::gem, 27));
    revisit();
    const auto pending = kit::UserNotificationCenter::current().pendingNotificationRequests();
    const auto task = player().temporaryState.nextTaskDetails;
    ASSERT_TRUE(task);
    std::vector<std::string> notices;
    for (const auto& request : pending) notices.push_back(request.content.title + ": " + request.content.subtitle);
    // On a Monday the weekend's notice is still to come.
    const std::string reminder = "Vandry Quest: " + task->taskAttributedString.string();
    EXPECT_THAT(notices, ElementsAre(testing::StartsWith("Less than 2 Days til Event:"), reminder, reminder));

    std::vector<std::string> events;
    for (const auto& event : kit::Analytics::events())
        for (const auto& [key, value] : event.parameters) events.push_back(event.name + " " + key + "=" + value);
    EXPECT_THAT(events, ElementsAre("ZV_gems_owned gemCount=0-10", "ZV_task_progress task=New player",
                                    "ZV_gems_owned gemCount=20-30", "ZV_task_progress task=" + task->taskName));
}

}
}
