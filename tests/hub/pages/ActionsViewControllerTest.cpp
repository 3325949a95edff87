// The action page as a player meets it in the started game: the order of its checks on
// loading and on each showing, the save rule, what it reads aloud, and what each action opens.
#include "app/ShellFixture.hpp"

#include "combat/Dragon.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "core/SwappedItemKey.hpp"
#include "items/MountItem.hpp"
#include "core/UnlockKeys.hpp"
#include "hub/pages/ActionsViewController.hpp"
#include "items/ClothingItem.hpp"
#include "items/HomeItem.hpp"
#include "items/MagicItem.hpp"
#include "items/PlayerInventory.hpp"
#include "items/PotionItem.hpp"
#include "combat/LastEnemy.hpp"
#include "combat/pages/EnemyViewController.hpp"
#include "kit/Random.hpp"
#include "state/PlayerEnviron.hpp"
#include <gmock/gmock.h>
#include "kit/Date.hpp"
#include "items/SpecialItem.hpp"
#include "items/ResourceItem.hpp"
#include "items/ResourceRequirements.hpp"
#include "kit/Animation.hpp"
#include "kit/Audio.hpp"
#include "kit/GameNetwork.hpp"
#include "kit/GameNetworkStore.hpp"
#include "kit/RunLoop.hpp"
#include "online/GameCenterFacade.hpp"
#include "quests/PlayerJournal.hpp"
#include "quests/DeliveryQuest.hpp"
#include "quests/JournalEntry.hpp"
#include "quests/PlayerQuests.hpp"
#include "quests/Quest.hpp"
#include "ui/SoundSettings.hpp"
#include "ui/StatsProgressView.hpp"
#include "ui/CustomLabel.hpp"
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
#include <set>
#include <string>
#include <vector>

using testing::ElementsAre;
using testing::ElementsAreArray;

namespace tarnix {
namespace {

using Steps = std::vector<std::string>;

// These four lists are the names the page reports through onStep, cut where a showing can insert
// something of its own. Tests join them into one expected log, so moving a step in the page means
// moving it here too. The load list is expected once, at the start.
const Steps loadSteps = {
    "PlayerStorage.load", "setUpServices", "configureView", "setUpAchievements", "refreshAchievementCrystals",
    "AchievementsFacade.unlockAchievement(installer)", "Stats.addXp", "observeWillEnterForeground",
    "LevelSectionView.configureAppearance", "setCampTabTitle", "taskHeading", "observeResetMostRecentlyAnnouncedTask",
    "PlayerInventory.migrateStackedWeapons", "PlayerInventory.migrateStackedArmour",
    "PlayerInventory.migrateStackedClothing",
};
const Steps lookSteps = {"EventsView.refresh", "playAreaMusic", "setBackgroundImage", "restartBackground",
                         "applyDayNightLook", "clearIconBadge"};
// The level check leads this list, and the save, on showings that have one, comes after its last
// entry. The crystals are refreshed here although loading did so already, because their count may
// change between showings.
const Steps checkSteps = {
    "checkLevelUp", "checkNoStamina", "TabBarFacade.updateTabUnlocks", "checkQuestCompleted", "loadLeaderboards",
    "checkRandomEncounter", "reportSupportersScore", "refreshTrackingPanel", "refreshAchievementCrystals",
    "refreshThroneButton", "hideDebugButton", "ThirstHungerController.checkThirstAndHunger", "refreshScoresAndBars",
    "showNextTask", "tintParchment", "LevelSectionView.refresh", "grantStartScroll", "pageBackground",
    "refreshActionOptions", "showStatusPanels",
};
const Steps appearedSteps = {"flashScrollIndicators", "showGameIntroOnce", "TabBarFacade.checkMagicUnlock",
                             "reportUsage", "checkReleaseNotes", "clearGatherGrid"};

// Appends the parts in the order given, so a test can place single steps between the shared lists.
// An empty part adds nothing.
Steps joined(std::initializer_list<Steps> parts)
{
    Steps all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Common ground for the tests below: start() launches the game and creates the driver, the page's
// callback fills steps, and the helpers change the shared Player directly. Most such changes reach
// the page at its next showing, which is why tests usually change state first and call revisit()
// afterwards.
class ActionsViewControllerTest : public shelltest::ShellTest {
protected:
    // The driver was built on the application, so it is released first, while the base fixture
    // still has the application up.
    void TearDown() override
    {
        screen.reset();
        ShellTest::TearDown();
    }

    // The game started with the action page telling its steps.
    void start()
    {
        // Registered ahead of launch(), so that the page the launch creates carries the callback
        // from its first moment. Attached later, it would miss the steps of loading.
        kit::Storyboards::shared().registerScene("Main", "ActionsViewController", [this] {
            auto page = std::make_shared<ActionsViewController>();
            page->onStep = [this](const std::string& name) { steps.push_back(name); };
            return page;
        });
        launch();
        screen = std::make_unique<kit::testing::ScreenDriver>(application());
        // Feeding comes after the launch because loading puts a saved game's stats in place, which
        // would undo anything set before.
        feed();
    }
    // Full of food and water, so that many showings in a row never knock the player out.
    void feed()
    {
        player().stats->food->changeValue(100);
        player().stats->water->changeValue(100);
    }

    // Takes the root of the first tab's stack, so it finds the action page even while another page
    // lies on top of it. The cast is to a reference and throws if the root is of another type.
    ActionsViewController& page() { return dynamic_cast<ActionsViewController&>(*stack(0).viewControllers().front()); }
    Player& player() { return Player::shared(); }

    // Leaves for the Camp and comes back, so that the page shows again.
    void revisit()
    {
        // A failed ASSERT leaves this helper but not the test that called it, so later failures in
        // the same test may be mere consequences of a tap that did not work here.
        ASSERT_TRUE(screen->tapTab(4));
        ASSERT_TRUE(screen->tapTab(0));
        screen->advance(1);
    }
    Steps takeSteps()
    {
        // A moved-from vector has no guaranteed content, hence the explicit clear. Each call
        // therefore returns just the steps reported since the one before.
        auto taken = std::move(steps);
        steps.clear();
        return taken;
    }
    // Puts the environment on a square of kingdom a of the first realm, and the player there.
    void standOn(MapEnvironType environ)
    {
        // Replaces a cell of the shared original map and then points the player at it with the
        // same row and column; the two must agree. A page already showing keeps its old options
        // until it shows again.
        MapQueries::shared().originalMapLayout().at(10).at(10) = std::make_shared<MapEnviron>(environ);
        auto& location = *player().location;
        location.mapIndex = 0;
        location.rowIndex = 10;
        location.columnIndex = 10;
    }
    // The second argument is the amount to add, so passing the item's own count makes own() of a
    // 27-gem stack add 27 gems.
    void own(std::shared_ptr<Item> item) { player().inventory->addItem(item, item->count()); }
    // An invisibility potion at work, so that no enemy attacks a test that looks elsewhere.
    void keepEnemiesAway()
    {
        auto potion = std::make_shared<PotionItem>(PotionItemType::potion3, 1);
        // The expiry is in seconds since 1970; 1e9 seconds is more than thirty years ahead, so no
        // amount of simulated time in a test runs the potion out.
        potion->potionExpiry = kit::Date::now().secondsSince1970 + 1e9;
        own(potion);
    }

    // Opens a container of its own, so it sees what was really written and not what the game holds
    // in memory. The loading call answers with something false on success. The bytes are copied
    // out because the records belong to the local container, which ends with this function.
    static std::vector<std::vector<std::uint8_t>> savedRecords()
    {
        kit::PersistentContainer store(PersistenceController::containerName);
        EXPECT_FALSE(store.loadPersistentStores());
        std::vector<std::vector<std::uint8_t>> records;
        for (const auto* record : store.viewContext().fetchPlayerEntities()) records.push_back(record->properties);
        return records;
    }
    // Returns -1 for bytes that cannot be read back as a Player, so a damaged save shows up as a
    // wrong number in the comparison and not as a null access.
    static std::int64_t xpOf(const std::vector<std::uint8_t>& bytes)
    {
        auto saved = kit::KeyedUnarchiver::unarchivedObject<Player>(bytes);
        return saved ? saved->stats->xp : -1;
    }

    // The labels the grid reads, in order.
    std::vector<std::string> gridLabels()
    {
        // A row without a cell still adds an entry, so the labels stay in step with the options
        // and the failure message shows which one is absent.
        std::vector<std::string> labels;
        for (std::size_t index = 0; index < page().currentActionOptions->size(); ++index) {
            auto* cell = page().collectionView->cellForItem({0, static_cast<int>(index)});
            labels.push_back(cell ? kit::accessibilityDescription(*cell) : "(no cell)");
        }
        return labels;
    }
    // Gives the words a cell reads for an action, which is also the name the driver taps it by.
    static std::string words(ActionType action) { return camelCaseToWords(kit::rawValue(action)); }

    // Back on the action page at the root of the first tab, whatever the action opened.
    void comeBack()
    {
        // Undoes the three ways an action can leave the page: an alert over it, a page pushed on
        // its stack, or another tab selected. The alert goes first, before the stack beneath it is
        // changed.
        if (dynamic_cast<kit::AlertController*>(screen->topPage())) {
            ASSERT_TRUE(screen->chooseAlertAction("OK"));
        }
        stack(0).popToRootViewController(false);
        tabs().setSelectedIndex(0);
        screen->advance(1);
    }

    // Filled by the page's callback during every launch and showing, and emptied by takeSteps().
    Steps steps;
    // Empty until start() has launched the game.
    std::unique_ptr<kit::testing::ScreenDriver> screen;
};

TEST_F(ActionsViewControllerTest, loadingAndEachShowingRunTheirStepsInOrder)
{
    start();
    // The first showing has no save step: loading has just run, and savesOnEveryShowingButTheFirst
    // checks that nothing is stored at that point.
    EXPECT_THAT(takeSteps(), ElementsAreArray(joined({loadSteps, lookSteps, checkSteps, appearedSteps})));

    // Back from a journey, with a screen reader: the dragon moves before the level check,
    // the journey's achievements after it, and the game is saved.
    kit::Accessibility::setVoiceOverRunning(true);
    // The journey is simulated by raising the flags by hand; the page looks at them when it next
    // shows.
    auto& temporaryState = player().temporaryState;
    temporaryState.isJustFinishedJourney = true;
    temporaryState.isJustUsedMount = true;
    revisit();
    EXPECT_THAT(takeSteps(), ElementsAreArray(joined({{"focusTask"}, lookSteps, {"Dragon.move", "unlockJourneyAchievements"},
                                                     checkSteps, {"PlayerStorage.save"}, appearedSteps,
                                                     {"announceHomepage"}})));
    // The showing uses up the journey flag but leaves the mount flag up. The last part of the test
    // relies on this: with the mount flag still set, neither Dragon.move nor the journey
    // achievements come again, so the journey flag is what brings them.
    EXPECT_FALSE(temporaryState.isJustFinishedJourney);
    EXPECT_TRUE(temporaryState.isJustUsedMount);
    // The journey's two achievements each left their card on the page.
    ASSERT_TRUE(screen->tap("Close achievements pop-up"));
    ASSERT_TRUE(screen->tap("Close achievements pop-up"));

    kit::Accessibility::setVoiceOverRunning(false);
    revisit();
    EXPECT_THAT(takeSteps(), ElementsAreArray(joined({lookSteps, checkSteps, {"PlayerStorage.save"}, appearedSteps})));
}

// Reads the stored records after each showing to prove both that a save happened and that it held
// the current values.
TEST_F(ActionsViewControllerTest, savesOnEveryShowingButTheFirst)
{
    start();
    EXPECT_TRUE(savedRecords().empty());

    revisit();
    auto records = savedRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(xpOf(records.front()), 1);   // the point every start of the game gives

    // The second save must replace the first: there is still one record. Its value is 50 and not
    // 51, because the extra point belongs to the start of the game and not to a showing.
    player().stats->xp = 50;
    revisit();
    records = savedRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(xpOf(records.front()), 50);
}

TEST_F(ActionsViewControllerTest, loadingBringsBackTheSavedGameThenSplitsItsStackedEquipment)
{
    {
        // Writes a saved game the way the store keeps it, one archived Player in a record. The
        // block closes the local Player and container before the game starts and opens the same
        // store.
        Player saved;
        saved.stats->xp = 40;
        saved.inventory->addItem(std::make_shared<WeaponItem>(WeaponItemType::bow, 1), 3);
        kit::PersistentContainer store(PersistenceController::containerName);
        ASSERT_FALSE(store.loadPersistentStores());
        store.viewContext().insertPlayerEntity()->properties = *kit::KeyedArchiver::archivedData(saved);
        ASSERT_FALSE(store.viewContext().save());
    }
    start();
    // 40 points from the save plus the one that every start gives. A result of 1 would mean that
    // the save was not loaded.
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
    // The saved game held neither armour nor clothing, yet all three flags must be set: a
    // migration with nothing to split still counts as done.
    for (const char* flag : {PlayerInventory::stackedWeaponsMigrationKey, PlayerInventory::stackedArmourMigrationKey,
                             PlayerInventory::stackedClothesMigrationKey}) {
        EXPECT_TRUE(defaults.hasValue(flag)) << flag;
    }
}

TEST_F(ActionsViewControllerTest, eachShowingRemembersTheLevel)
{
    start();
    EXPECT_EQ(player().stats->levelAtLastActionPageVisit, 0);
    // The levels used in these tests fit a start at 10 times the level squared, plus 1: level 1 at
    // 11 points, level 2 at 10 * 4 + 1 = 41, level 10 at 1001. So 41 is the lowest experience that
    // reaches level 2.
    player().stats->xp = 41;   // level 2
    revisit();
    EXPECT_EQ(player().stats->levelAtLastActionPageVisit, 2);
    // The level message covers the page and has to go before the next showing can be driven by
    // taps.
    ASSERT_TRUE(screen->tap("Close Spirit Guide"));
    screen->advance(1);
    player().stats->xp = 0;    // a level is never taken back
    revisit();
    EXPECT_EQ(player().stats->levelAtLastActionPageVisit, 2);
}

TEST_F(ActionsViewControllerTest, aNewPlayerHearsTheWelcomeThenTheTitleTheTaskAndTheActions)
{
    // Set before start(), because the launch decides whether the welcome is shown.
    hasReadWelcome = false;
    start();
    // While the welcome is up, the screen consists of its text and two buttons; the page behind it
    // must not be read out. ElementsAre makes that exact.
    EXPECT_THAT(screen->screen(),
                ElementsAre("Spirit Guide appears saying: Welcome Vazuzaravr!\n\nAs your Spirit Guide, I provide "
                            "essential info.\n\nThe Settings button toggles sounds. 'Learn more' about your Goal using "
                            "the button on the next line.",
                            "Learn more, button", "Start gathering food, button"));
    ASSERT_TRUE(screen->tap("Start gathering food"));
    screen->advance(1);
    // The whole reading order of the page for a new player, so an added or reordered element fails
    // here. The 10% comes from the single point that starting the game gives.
    EXPECT_THAT(screen->screen(),
                ElementsAre("Actions Homepage, heading", "Settings, button", "Help, button",
                            "Vandry Quest's Vazuzaravr (Level 0) is in Grassland within Avalon Throne. What next? "
                            "Select 'Gather' in the list, heading",
                            "Gather",
                            "Your XP progress going from Level 0 to 1 is:, 10%",
                            "Vazuzaravr's current Level is 0. Go to leaderboards., heading, button",
                            "Unlocked 1 Achievement Crystals. Go to Leaderboard, button",
                            "Actions, tab 1 of 5, button, selected", "Craft, tab 2 of 5, button",
                            "Inventory, tab 3 of 5, button", "Map, tab 4 of 5, button", "Camp, tab 5 of 5, button"));
    EXPECT_EQ(page().navigationItem().title(), "Vandry Quest");
    // Hidden panels must also stay out of the list above. theNightLookAndTheStatusPanels finds the
    // same two shown once craftTabUnlockedKey is set.
    EXPECT_TRUE(page().statsSectionView->hidden);
    EXPECT_TRUE(page().throneLocationButton->hidden);
}

TEST_F(ActionsViewControllerTest, cellsReadTheirActionsInTheGeneratorsOrder)
{
    start();
    // Square and boots come before the revisit, since the options are worked out when the page
    // shows. The expected order is the generator's, which the grid must keep.
    standOn(MapEnvironType::village);
    own(std::make_shared<ClothingItem>(ClothingItemType::boots, 1));
    revisit();
    EXPECT_THAT(gridLabels(), ElementsAre("Travel", "Hints", "Coin Market", "Inn", "Search Area"));
    EXPECT_EQ(page().collectionView->numberOfSections(), 1);
}

TEST_F(ActionsViewControllerTest, theNightLookAndTheStatusPanels)
{
    start();
    // Set after the start, so it is the next showing that has to turn the title and the background
    // to night.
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
    // The pictures are registered by name first, as the test tells the two apart by the name of
    // the image the cell has loaded.
    for (const char* picture : {"inn", "innSaved"}) kit::Resources::shared().add(picture);
    start();
    // Saved at row 10, column 10 of realm 1, while standOn puts the player at the same row and
    // column of realm 0. The inn still counts as saved, so the realm takes no part in the
    // comparison.
    PlayerSavedLocation::saveLocation(1, 10, 10);
    standOn(MapEnvironType::village);
    revisit();
    auto inn = [this] {
        const auto& options = *page().currentActionOptions;
        // If the inn is not offered, find returns the end and the row lies one past the last
        // option. A null cell passes through dynamic_cast as null and ends as "(none)", so the
        // comparison fails with a readable value.
        const auto row = std::find(options.begin(), options.end(), ActionType::inn) - options.begin();
        auto* cell = dynamic_cast<CustomCollectionViewCell*>(page().collectionView->cellForItem({0, static_cast<int>(row)}));
        return cell && cell->imageView->defaultImage ? cell->imageView->defaultImage->name : std::string("(none)");
    };
    EXPECT_EQ(inn(), "innSaved");
    // Now the realm matches but the column is one off, and the plain picture must return at the
    // next showing.
    PlayerSavedLocation::saveLocation(0, 10, 11);
    revisit();
    EXPECT_EQ(inn(), "inn");
}

TEST_F(ActionsViewControllerTest, threeSquareItemsARow)
{
    // The screen size is set before the launch, because the sizes expected below follow from a
    // width of 375.
    kit::setMainScreenBounds(kit::Rect::make(0, 0, 375, 812));
    start();
    standOn(MapEnvironType::village);
    revisit();
    const auto first = page().collectionView->layoutAttributesForItem({0, 0});
    const auto fourth = page().collectionView->layoutAttributesForItem({0, 3});
    ASSERT_TRUE(first && fourth);
    // Three items of 110.67 take 332 of the 375 points and leave 43 for margins and gaps. A fourth
    // would need about 443, so it has to wrap to the next row.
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
    // The gift may hold a first resource, whose unlock message would cover the page.
    kit::UserDefaults::standard().setBool(true, craftTabUnlockedKey);

    // An empty title means that the action page itself stays on top; the action may then switch
    // tabs, open an address or do neither.
    struct Case {
        ActionType action;
        std::optional<std::string> pageTitle;   // none: no page is pushed
    };
    using A = ActionType;
    const std::vector<Case> cases = {
        {A::academia, "Academia Game (Easy)"}, {A::vazuzaravInfo, "Amazing work Vazuzaravr!"}, {A::alchemy, "Create Potions"},
        {A::aristocracy, "Owner of Avalon Throne"}, {A::bossFight, "Boss Fight"}, {A::clans, "Clan of "},
        {A::coinMarket, "Buy or Sell?"}, {A::community, std::nullopt}, {A::craft, std::nullopt}, {A::dragon, "Battle"},
        {A::drink, "Drink water"}, {A::enchanting, "Enchanting"}, {A::fishing, "Fishing"}, {A::gather, "Gather"},
        {A::gift, "A Gift for Vazuzaravr"}, {A::goldenGift, "Annual Event Gift!"}, {A::gemShop, "Gem Shop"}, {A::gods, "The Gods"},
        {A::hints, "Hints & Tips"}, {A::homeUpgrades, "Home Upgrades"}, {A::hunt, "Hunt"}, {A::inn, "Inn"},
        {A::library, "Library"}, {A::magic, "Magic"}, {A::marina, "Trade for an Item"},
        {A::mounts, "Trade for a Mount"}, {A::musicRoom, "Music Room"}, {A::personalization, "Player Personalization"},
        {A::portals, "Portal"}, {A::pvp, "Player vs Player (PvP)"}, {A::activeQuests, "Active Quests"},
        {A::dailyQuest, "Quest"}, {A::regularQuest, "Quest"}, {A::searchArea, "Search Area Puzzle"},
        {A::share, "Share Vandry Quest"}, {A::rollForRiches, "Roll for Riches"}, {A::sleep, "Sleep"},
        {A::supporters, "This Week's Top Supporters"}, {A::vandryBook, "Vandry Book"}, {A::travel, std::nullopt},
        {A::worship, "Worship"},
    };
    // The table must grow with the enum: an action added without a row here fails at once, before
    // any tapping.
    ASSERT_EQ(cases.size(), kit::allCases<ActionType>().size());
    for (const auto& [action, pageTitle] : cases) {
        SCOPED_TRACE(words(action));
        // A gift's experience may bring a level's message up over the page.
        while (screen->has("Close Spirit Guide")) {
            ASSERT_TRUE(screen->tap("Close Spirit Guide"));
            screen->advance(1);
        }
        // Every action at once, as no square offers; each showing of the page offers anew.
        page().currentActionOptions = kit::allCases<ActionType>();
        // The options were replaced behind the grid's back, so it has to be told to rebuild its
        // cells before the driver can find the new labels.
        page().collectionView->reloadData();
        // The list of opened addresses keeps growing through the loop, so each case compares with
        // the length just before its own tap.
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
        // Of the three actions without a page, travel switches to tab 3, community opens one
        // address, and craft does neither here.
        EXPECT_EQ(tabs().selectedIndex(), action == A::travel ? 3 : 0);
        EXPECT_EQ(kit::UrlOpener::openedAddresses().size(), opened + (action == A::community ? 1 : 0));
        if (action == A::fishing) {
            auto* fishing = dynamic_cast<FishingViewController*>(top);
            ASSERT_NE(fishing, nullptr);
            // The fishing page holds its delegate weakly, so it is locked for the comparison. The
            // cast picks the delegate part of the action page, the same type as the pointer on the
            // left.
            EXPECT_EQ(fishing->delegate.lock().get(), static_cast<FishingViewControllerDelegate*>(&page()));
        }
        comeBack();
    }
}

// Every action offered on every kind of square, to a player who owns what every offer needs.
TEST_F(ActionsViewControllerTest, everyOfferedActionOpensOnEveryKindOfSquare)
{
    start();
    keepEnemiesAway();
    ASSERT_TRUE(screen->tap("Gather"));   // the start square's one action
    EXPECT_EQ(stack(0).topViewController()->title(), "Gather");
    comeBack();

    // Nobody is signed in to a network in this test, so the switch that signing in would set is
    // thrown by hand.
    page().actionGenerator.isGameCenterActive = true;
    kit::UserDefaults::standard().setBool(true, magicTabUnlockedKey);   // no magic message on the shrine
    // 501 is past the 500 points at which clans are announced. It is level 7, since 10 * 49 + 1 =
    // 491 and level 8 starts at 641, which is why the line below stores 7 as already seen.
    player().stats->xp = 501;
    player().stats->levelAtLastActionPageVisit = 7;   // rewarded already: no message over the grid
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
        // A copy, because the page works out its options anew on each comeBack(). The loop must
        // not walk a list that changes under it, and the original offer is needed for the
        // comparison after each action.
        const auto offered = *page().currentActionOptions;
        ASSERT_FALSE(offered.empty());
        for (const auto action : offered) {
            SCOPED_TRACE(words(action));
            ASSERT_TRUE(screen->tap(words(action)));
            screen->advance(1);
            // Either a pushed page or a change of tab counts. An action that did nothing but open
            // an address would fail here.
            const bool openedSomething = stack(0).topViewController() != &page() || tabs().selectedIndex() != 0;
            EXPECT_TRUE(openedSomething);
            comeBack();
            // Opening an action and coming back must not use up what its offer depended on, so the
            // same actions have to be there in the same order.
            EXPECT_EQ(*page().currentActionOptions, offered);
        }
    }
}

TEST_F(ActionsViewControllerTest, comingBackToTheFrontLooksAgainAndAnnouncesTheTaskAgain)
{
    start();
    // Planted so that the check at the end can tell a fresh announcement from a leftover; the
    // badge and the night setting below serve the same end.
    page().mostRecentlyAnnouncedTask = "an old task";
    application().applicationIconBadgeNumber = 3;
    kit::UserDefaults::standard().setInteger(2, "dayNightCycleTypeKey");
    // No tab is changed here, so the new title, badge and task can come only from the handling of
    // the return to the foreground.
    application().enterBackground();
    application().enterForeground();
    EXPECT_EQ(application().applicationIconBadgeNumber, 0);
    EXPECT_EQ(page().navigationItem().title(), "Vandry Quest (Night)");
    EXPECT_EQ(page().mostRecentlyAnnouncedTask, "Gather rocks/trees");
}

TEST_F(ActionsViewControllerTest, eachShowingLeavesOneSetOfNoticesAndReportsTheGemsAndTheTask)
{
    // Configured before the launch, so that the first showing's events are recorded as well.
    AnalyticsFacade::configure();
    start();
    own(std::make_shared<SpecialItem>(SpecialItemType::gem, 27));
    revisit();
    // Two showings have taken place by now, and the list must hold the notices of one: a showing
    // replaces what the last one scheduled and does not add to it.
    const auto pending = kit::UserNotificationCenter::current().pendingNotificationRequests();
    const auto task = player().temporaryState.nextTaskDetails;
    ASSERT_TRUE(task);
    std::vector<std::string> notices;
    for (const auto& request : pending) notices.push_back(request.content.title + ": " + request.content.subtitle);
    // On a Monday the weekend's notice is still to come.
    const std::string reminder = "Vandry Quest: " + task->taskAttributedString.string();
    // The same reminder is expected twice, as two separate requests.
    EXPECT_THAT(notices, ElementsAre(testing::StartsWith("Less than 2 Days til Event:"), reminder, reminder));

    std::vector<std::string> events;
    for (const auto& event : kit::Analytics::events())
        for (const auto& [key, value] : event.parameters) events.push_back(event.name + " " + key + "=" + value);
    // The first pair comes from the launch, with no gems and the introduction as the task; the
    // second from the revisit, where 27 gems fall into 20-30. Amounts are reported as ranges and
    // not as exact counts.
    EXPECT_THAT(events, ElementsAre("ZV_gems_owned gemCount=0-10", "ZV_task_progress task=New player",
                                    "ZV_gems_owned gemCount=20-30", "ZV_task_progress task=" + task->taskName));
}

}
}

namespace tarnix {
namespace {

// Looks at the first entry with this id alone, which suits stacked things such as coins, branches
// and crystals. It gives 0 when nothing is owned.
std::int64_t owned(const std::string& itemId)
{
    const auto entry = Player::shared().inventory->firstOwnedItem(itemId);
    return entry ? entry->count() : 0;
}

// rfind with position 0 can match nowhere but at the beginning, so this is a prefix test and
// whatever follows in the line does not matter.
std::int64_t journalLines(const std::string& start)
{
    const auto& entries = Player::shared().journal->journalEntries;
    return std::count_if(entries.begin(), entries.end(),
                         [&](const auto& entry) { return entry->comment.rfind(start, 0) == 0; });
}

// Counts the starts of this sound alone; other kinds of audio event with the same name are passed
// over.
std::int64_t soundsPlayed(const std::string& name)
{
    const auto events = kit::Audio::events();
    return std::count_if(events.begin(), events.end(), [&](const kit::AudioEvent& event) {
        return event.kind == kit::AudioEvent::Kind::play && event.name == name;
    });
}

// Sets the number exactly: all crystals go first, including the one from the installer
// achievement, and then the wanted amount is added. For 0 no entry is left at all, which is
// different from an entry with a count of 0.
void holdCrystals(std::int64_t count)
{
    auto& inventory = *Player::shared().inventory;
    std::erase_if(inventory.items, [](const auto& item) { return item && item->itemId == "achievement"; });
    if (count > 0) inventory.addItem(std::make_shared<SpecialItem>(SpecialItemType::achievement, count), count);
}

// Adds up the counts and not the entries, so a reward that merely enlarges an existing stack is
// noticed too.
std::int64_t inventoryTotal()
{
    std::int64_t total = 0;
    for (const auto& item : Player::shared().inventory->items) total += item ? item->count() : 0;
    return total;
}

TEST_F(ActionsViewControllerTest, aNewLevelIsRewardedOnceWithTheShareButtonOnEveryFifth)
{
    start();
    struct Case {
        const char* name;
        std::int64_t lastLevel;
        std::int64_t xp;
        // The level whose reward is expected, or empty when the showing must give none.
        std::optional<std::int64_t> rewarded;
        bool shares;
        std::vector<const char*> won;      // level achievements won by now
        std::vector<const char*> notWon;
    };
    // The experience values sit at the edges of levels: 10 is still level 0 and 11 is level 1;
    // 1211 is 10 * 121 + 1, level 11. Going from 9 to 11 passes level 10 but rewards level 11
    // alone, without a share button, as 11 is not a multiple of five.
    const std::vector<Case> cases = {
        {"xp 10 is still level 0", 0, 10, std::nullopt, false, {}, {"leveller25"}},
        {"xp 11 is level 1", 0, 11, 1, false, {}, {"leveller25"}},
        {"from 9 straight to 11: one reward", 9, 1211, 11, false, {}, {"leveller25"}},
        {"a level already rewarded", 11, 1211, std::nullopt, false, {}, {}},
        {"level 10 shares", 9, 1001, 10, true, {}, {}},
        {"level 15 shares", 14, 2251, 15, true, {}, {}},
        {"level 30", 29, 9001, 30, true, {"leveller25"}, {"leveller50"}},
        {"level 51", 50, 26011, 51, false, {"leveller25", "leveller50"}, {"leveller100"}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        auto& stats = *player().stats;
        // Both numbers are set by hand, so a case does not depend on the level the one before it
        // reached, and the remembered level can even go down between cases.
        stats.levelAtLastActionPageVisit = each.lastLevel;
        stats.xp = each.xp;
        // Lowered so that a full value afterwards can be put down to the reward.
        stats.water->setValue(10);
        const auto lines = journalLines("You reached Level ");
        const auto before = inventoryTotal();
        kit::Audio::clearEvents();
        revisit();
        // The remembered level is the larger of the two, whether or not a reward was given.
        EXPECT_EQ(stats.levelAtLastActionPageVisit, std::max(each.lastLevel, stats.level()));
        if (!each.rewarded) {
            EXPECT_EQ(journalLines("You reached Level "), lines);
            EXPECT_EQ(inventoryTotal(), before);
            EXPECT_FALSE(screen->has("Close Spirit Guide"));
            continue;
        }
        const auto level = std::to_string(*each.rewarded);
        // The exclamation mark keeps "Level 1" from also matching levels 10, 11 and 15. The count
        // is 1 over the whole run, since the table rewards no level twice.
        EXPECT_EQ(journalLines("You reached Level " + level + "!"), 1);
        EXPECT_EQ(stats.water->currentValue(), 100);   // every stat restored
        // The reward plays one of two sounds; the sum proves that exactly one was played,
        // whichever it was.
        EXPECT_EQ(soundsPlayed("sonavel_good") + soundsPlayed("sonavel_gems"), 1);
        const auto rewarded = inventoryTotal();
        EXPECT_GT(rewarded, before);
        for (const char* achievement : each.won) EXPECT_TRUE(kit::UserDefaults::standard().hasValue(achievement)) << achievement;
        for (const char* achievement : each.notWon) EXPECT_FALSE(kit::UserDefaults::standard().hasValue(achievement)) << achievement;

        // A tab unlocked by the rewards may speak over the new level; each panel is closed in
        // turn, which gives nothing more, and neither does the next showing.
        // A level achievement's card stands over them until closed.
        bool isLevelHeard = false;
        // The cards lie over the panels, so they are cleared first; otherwise the front of the
        // screen read below would not be a panel.
        while (screen->has("Close achievements pop-up")) {
            ASSERT_TRUE(screen->tap("Close achievements pop-up"));
            screen->advance(1);
        }
        while (screen->has("Close Spirit Guide")) {
            // The level's message need not be the first panel, so each is read before it is
            // closed, and the share button is judged only on the panel that names this level.
            const auto panel = screen->screen().front();
            if (panel.find("You Levelled Up and are now Level " + level + "!") != std::string::npos) {
                isLevelHeard = true;
                EXPECT_EQ(screen->has("Share this"), each.shares);
            }
            ASSERT_TRUE(screen->tap("Close Spirit Guide"));
            screen->advance(1);
        }
        EXPECT_TRUE(isLevelHeard);
        // Compared with the total taken right after the showing: the reward is given then, and
        // closing the panels must not give it again.
        EXPECT_EQ(inventoryTotal(), rewarded);
        revisit();
        EXPECT_EQ(journalLines("You reached Level "), lines + 1);
        EXPECT_FALSE(screen->has("Close Spirit Guide"));
    }
}

// The reward is given when the player closes the message, once, however often the page shows
// meanwhile, with the panel sliding away or gone at once.
TEST_F(ActionsViewControllerTest, aCompletedQuestIsCountedAndPaidOnceWhenItsMessageCloses)
{
    kit::UserDefaults::standard().setBool(true, craftTabUnlockedKey);   // no unlock message for the branches
    standOn(MapEnvironType::village);
    keepEnemiesAway();
    start();
    for (const bool animated : {true, false}) {
        SCOPED_TRACE(animated ? "animated" : "at once");
        // With animations the panel takes time to leave, without them it is gone at once. The
        // reward hangs on the closing, so both ways have to pay exactly once.
        kit::setAnimationsEnabled(animated);
        auto quest = std::make_shared<DeliveryQuest>(QuestCategory::regular);
        quest->deliveryLocation = MapEnvironType::village;
        quest->level = 2;
        quest->xpPrize = 5;
        quest->rewardItems = {std::make_shared<SpecialItem>(SpecialItemType::coin, 7)};
        // Three branches are asked for and five are handed over, so a delivery that took the whole
        // stack would be caught: after the first round two must remain.
        quest->deliveryItems = {std::make_shared<ResourceItem>(ResourceItemType::branch, 3)};
        own(std::make_shared<ResourceItem>(ResourceItemType::branch, 5));
        auto& quests = *player().quests;
        // Replaces the whole list, so that this quest is the one that can be completed in this
        // round.
        quests.activeQuests = {quest};
        // The loop runs twice on the same player, so all the checks below compare with the amounts
        // at the start of the round.
        const auto counted = quests.questsCompletedCount;
        const auto coins = owned("coin");
        const auto branches = owned("branch");
        const auto xp = player().stats->xp;
        kit::Audio::clearEvents();

        revisit();
        ASSERT_TRUE(screen->has("Collect reward"));
        const auto panel = screen->screen().front();
        EXPECT_THAT(panel, testing::HasSubstr("Quest Completed!\n\nCongratulations you completed the quest: " + quest->title() +
                                              " (Lvl 2).\n\nYou won:\n"));
        EXPECT_THAT(panel, testing::HasSubstr("Silver Coins: 7.\n"));
        // Shown again while the message is up: nothing is counted yet.
        tabs().setSelectedIndex(4);
        tabs().setSelectedIndex(0);
        screen->advance(1);
        EXPECT_EQ(quests.questsCompletedCount, counted);
        EXPECT_EQ(owned("branch"), branches);

        // No time is advanced between this tap and the change of tabs, so in the animated round
        // the page shows again while the panel is still on its way out and the quest could still
        // look unpaid.
        ASSERT_TRUE(screen->tap("Collect reward"));
        // The page shows again before the panel has gone.
        tabs().setSelectedIndex(4);
        tabs().setSelectedIndex(0);
        screen->advance(2);
        // The showing in between may have put up the message again. Any repeat is closed as well,
        // and the checks below then demand that it paid nothing more.
        while (screen->has("Collect reward")) {
            ASSERT_TRUE(screen->tap("Collect reward"));
            screen->advance(2);
        }
        EXPECT_EQ(quests.questsCompletedCount, counted + 1);
        EXPECT_EQ(player().stats->xp, xp + 5);
        EXPECT_EQ(owned("coin"), coins + 7);
        EXPECT_EQ(owned("branch"), branches - 3);
        EXPECT_TRUE(quests.activeQuests.empty());
        // One sound for one payment, even if more than one message had to be closed.
        EXPECT_EQ(soundsPlayed("sonavel_pop"), 1);
        revisit();
        EXPECT_FALSE(screen->has("Collect reward"));
        EXPECT_EQ(quests.questsCompletedCount, counted + 1);
    }
}

TEST_F(ActionsViewControllerTest, theBarsShowEachStatAgainstItsMaximumInItsColourAndFlashWhenLow)
{
    start();
    struct Case {
        const char* name;
        std::int64_t crystals;
        // The values in the last two cases lie on either side of the warning limits: health
        // flashes at 25 and not at 26, stamina at 10 and not at 11, water at 0 and not at 1.
        std::int64_t health, stamina, water;
        double healthShown;
        bool healthFlashes, staminaFlashes, waterFlashes;
    };
    for (const auto& each : std::vector<Case>{
             {"ten crystals raise the health maximum to 130", 10, 130, 100, 100, 1.0, false, false, false},
             {"without crystals it is 100", 0, 100, 100, 100, 1.0, false, false, false},
             {"low on everything", 0, 25, 10, 0, 0.25, true, true, true},
             {"just enough of everything", 0, 26, 11, 1, 0.26, false, false, false},
         }) {
        SCOPED_TRACE(each.name);
        holdCrystals(each.crystals);
        auto& stats = *player().stats;
        // The upper limit is passed in so that health can go past 100. With ten crystals 130 of
        // 130 fills the bar to 1.0; without crystals 25 of 100 gives 0.25.
        stats.health->setValueUpTo(each.health, 130);
        stats.stamina->setValue(each.stamina);
        stats.water->setValue(each.water);
        stats.food->setValue(100);
        // The local name hides the member function, hence this-> on the right.
        auto& page = this->page();
        // Called directly and not through a showing, so no other check can alter the stats between
        // setting and reading them.
        page.refreshScoresAndBars();
        EXPECT_NEAR(page.healthProgressView->progress(), each.healthShown, 1e-9);
        // A running timer is the sign that a picture is flashing; a null one means it is still.
        EXPECT_EQ(page.healthImageView->flashingTimer != nullptr, each.healthFlashes);
        EXPECT_EQ(page.staminaImageView->flashingTimer != nullptr, each.staminaFlashes);
        EXPECT_EQ(page.waterImageView->flashingTimer != nullptr, each.waterFlashes);
        EXPECT_EQ(page.foodImageView->flashingTimer != nullptr, false);
        EXPECT_EQ(page.healthProgressView->progressTintColor, kit::Color::green());
        EXPECT_EQ(page.staminaProgressView->progressTintColor, kit::Color::orange());
        EXPECT_EQ(page.waterProgressView->progressTintColor, kit::Color::blue());
        EXPECT_EQ(page.foodProgressView->progressTintColor, kit::Color::darkGray());
        EXPECT_EQ(page.gotoStatsButton->accessibilityLabel(), "Go to Player stats page.");
    }
    // The crystals' button reads its count, and goes with the last crystal.
    holdCrystals(3);
    revisit();
    EXPECT_TRUE(screen->has("Unlocked 3 Achievement Crystals. Go to Leaderboard"));
    holdCrystals(0);
    revisit();
    EXPECT_FALSE(screen->has("Unlocked 0 Achievement Crystals. Go to Leaderboard"));
    EXPECT_TRUE(page().achievementCrystalCountButton->hidden);
}

TEST_F(ActionsViewControllerTest, theTrackedItemsPanelSaysWhatIsStillNeededUntilNothingIs)
{
    kit::UserDefaults::standard().setBool(true, craftTabUnlockedKey);
    start();
    auto& inventory = *player().inventory;
    // Choosing an item to track is not enough: the panel stays hidden until the player also owns a
    // tracking pad, added below.
    inventory.trackedItem = std::make_shared<ClothingItem>(ClothingItemType::boots, 1);
    revisit();
    EXPECT_TRUE(page().trackingBackground->hidden) << "no tracking pad";

    own(std::make_shared<UtilityItem>(UtilityItemType::trackingPad, 1));
    revisit();
    ASSERT_FALSE(page().trackingBackground->hidden);
    const auto spoken = page().trackingLabel->accessibilityLabel();
    // Just the beginning is compared, since the list of needed resources follows it.
    EXPECT_EQ(spoken.rfind("Tracking Wooden Boots. You still need: ", 0), 0u) << spoken;
    EXPECT_TRUE(screen->has("Stop tracking Wooden Boots"));

    // Adds exactly the required amounts, so this also shows that having just enough counts as
    // enough.
    for (const auto& need : ResourceRequirements::requiredResources(*inventory.trackedItem)) {
        inventory.addItem(need, need->count());
    }
    revisit();
    EXPECT_EQ(page().trackingLabel->accessibilityLabel(), "Well done! You own enough resources to get Wooden Boots");
    EXPECT_THAT(page().trackingLabel->attributedText()->string(), testing::EndsWith("Enough resources"));

    ASSERT_TRUE(screen->tap("Stop tracking Wooden Boots"));
    // Stopping takes effect at once: the item is dropped and the panel hidden without another
    // showing.
    EXPECT_EQ(inventory.trackedItem, nullptr);
    EXPECT_TRUE(page().trackingBackground->hidden);
}

// A game network kept in memory, on which the player has won some achievements, installed
// once the game has started and signed in through the gateway, as the start does.
struct SignedInNetwork {
    // The order matters. The achievements are reported and delivered before the gateway signs in,
    // so that the game finds them already there when it first asks.
    SignedInNetwork(kit::testing::ScreenDriver& screen, const std::vector<std::string>& achievementsWon,
                    std::optional<kit::NetworkCall> failing = std::nullopt)
    {
        auto local = std::make_unique<kit::GameNetwork>(store, kit::NetworkPlayer{"T:ANN", "Ann", "Ann"});
        // The plain pointer is taken before ownership passes to the shared slot. It stays good for
        // as long as this network is the installed one, so a helper should not be used after a
        // later one has replaced it.
        network = local.get();
        kit::GameNetwork::installShared(std::move(local));
        network->signIn();
        std::vector<kit::AchievementReport> reports;
        for (const auto& identifier : achievementsWon) reports.push_back({identifier, 100});
        network->reportAchievements(reports, nullptr);
        screen.runPending();
        // Armed after the set-up's own report has gone through; otherwise that report would use up
        // the failure meant for the game's call.
        if (failing) network->failNext(*failing, kit::NetworkError{"The network is down."});
        GameCenterFacade::authenticateLocalPlayer();
        // The answers arrive later and not within the call, so time has to pass before a test
        // looks at their effects.
        screen.advance(1);
    }
    // A leaderboard the store cannot answer for gives an empty list, so tests can treat it like
    // one without scores.
    std::vector<std::int64_t> scores(const std::string& leaderboardId) const
    {
        std::vector<std::int64_t> values;
        for (const auto& score : store->scores(leaderboardId, 0).value_or(std::vector<kit::NetworkScoreRecord>{}))
            values.push_back(score.value);
        return values;
    }

    // Shared with the network, so the scores can be read here straight from the store, without
    // going through the network's calls.
    std::shared_ptr<kit::GameNetworkStore> store = kit::makeMemoryNetworkStore();
    kit::GameNetwork* network = nullptr;
};

// Makes names such as won0 and won1. None of them is "installer", so the network lacks that
// achievement until the game reports it.
std::vector<std::string> achievementNames(std::size_t count)
{
    std::vector<std::string> names;
    for (std::size_t index = 0; index < count; ++index) names.push_back("won" + std::to_string(index));
    return names;
}

// The crystals end equal to the achievements the network knows, unless it knows none or
// cannot answer.
TEST_F(ActionsViewControllerTest, theCrystalsFollowTheNetworksAchievements)
{
    start();
    struct Case {
        const char* name;
        std::size_t networkKnows;
        std::int64_t held;
        std::optional<kit::NetworkCall> failing;
        std::int64_t crystals;
    };
    // The network wins in both directions: 4 crystals rise to 7 and 9 fall to 7. An empty answer
    // or a failed one leaves the 4 alone, so a player does not lose crystals to either.
    for (const auto& each : std::vector<Case>{
             {"fewer crystals than achievements", 7, 4, std::nullopt, 7},
             {"more crystals than achievements", 7, 9, std::nullopt, 7},
             {"the network knows none", 0, 4, std::nullopt, 4},
             {"the network cannot load them", 7, 4, kit::NetworkCall::loadAchievements, 4},
             {"the installer's report fails", 7, 4, kit::NetworkCall::reportAchievements, 7},
         }) {
        SCOPED_TRACE(each.name);
        holdCrystals(each.held);
        SignedInNetwork network(*screen, achievementNames(each.networkKnows), each.failing);
        EXPECT_EQ(owned("achievement"), each.crystals);
        // Without an answer there is no number to post, and the rest of the case does not apply.
        if (each.failing == kit::NetworkCall::loadAchievements) {
            EXPECT_TRUE(network.scores(achievementsLeaderboard).empty());
            continue;
        }
        // The score is the number found on loading, 7 and not 8, although the installer
        // achievement is reported as well. Knowing none still posts a score, namely 0.
        EXPECT_THAT(network.scores(achievementsLeaderboard), ElementsAre(static_cast<std::int64_t>(each.networkKnows)));
        // The installer is reported when the network lacks it (the second load shows it).
        bool hasInstaller = false;
        // The answer comes through a callback that writes to the local flag, so the pending work
        // has to run before the flag is read.
        network.network->loadAchievements([&](auto achievements, auto) {
            for (const auto& won : achievements.value_or(std::vector<kit::NetworkAchievement>{}))
                hasInstaller = hasInstaller || won.identifier == "installer";
        });
        screen->runPending();
        EXPECT_EQ(hasInstaller, each.failing != kit::NetworkCall::reportAchievements);
    }
}

TEST_F(ActionsViewControllerTest, eachShowingReportsTheLevelTheExperienceTheHalfHoursAndTheCoins)
{
    start();
    SignedInNetwork network(*screen, {});
    // 3599 / 1800 is just under 2 and counts as 1; at 3600 the second half hour is complete. Half
    // hours are rounded down.
    for (const auto& [seconds, halfHours] : std::vector<std::pair<double, std::int64_t>>{{3599, 1}, {3600, 2}}) {
        SCOPED_TRACE(seconds);
        player().stats->xp = 1001;
        // 1001 points are level 10, stored as already seen, so no level reward can add coins and
        // upset the 20 expected below.
        player().stats->levelAtLastActionPageVisit = 10;
        player().journal->secondsPlaying = seconds;
        // The coins of the round before go first; otherwise the second round would report 40.
        std::erase_if(player().inventory->items, [](const auto& item) { return item->itemId == "coin"; });
        own(std::make_shared<SpecialItem>(SpecialItemType::coin, 20));
        revisit();
        EXPECT_EQ(network.scores(levelsLeaderboard).back(), 10);
        EXPECT_EQ(network.scores(xpLeaderboard).back(), 1001);
        EXPECT_EQ(network.scores(hourGlassLeaderboard).back(), halfHours);
        EXPECT_EQ(network.scores(coinsLeaderboard).back(), 20);
    }
    // A level no play reaches reports nothing and leaves the bars alone.
    const auto reported = network.scores(levelsLeaderboard).size();
    // 10 * 20248 squared is 4,099,815,040, just below this value, and the next level would need
    // more than 4,100,220,000. The number is also beyond a signed 32-bit integer, so it relies on
    // 64-bit experience.
    player().stats->xp = 4'100'000'000;   // level 20248
    player().stats->levelAtLastActionPageVisit = player().stats->level();
    // A marker: health is not at half, so a refresh of the bars would overwrite it.
    page().healthProgressView->setProgress(0.5);
    revisit();
    EXPECT_EQ(network.scores(levelsLeaderboard).size(), reported);
    EXPECT_EQ(page().healthProgressView->progress(), 0.5);
    EXPECT_TRUE(network.scores(supportersLeaderboard).empty()) << "a supporter score of 0 is not reported";
}

TEST_F(ActionsViewControllerTest, onlyTheTwoTopScoreListsSwitchOnTheNetworkActions)
{
    start();
    EXPECT_FALSE(page().actionGenerator.isGameCenterActive) << "not signed in: nothing asked";
    // An answer for a leaderboard other than the two top lists must leave the switch alone.
    page().receivedTopLeaderboardScores(xpLeaderboard, {});
    EXPECT_FALSE(page().actionGenerator.isGameCenterActive);
    SignedInNetwork network(*screen, {});
    EXPECT_TRUE(page().actionGenerator.isGameCenterActive);
    // Having a value means that the list was answered, even if it has no entries, as opposed to
    // not having been asked for.
    ASSERT_TRUE(page().richestGameCenterScores.has_value());
    ASSERT_TRUE(page().highestLevelGameCenterScores.has_value());
}

TEST_F(ActionsViewControllerTest, theClansMessageComesWithTheFriendsScoresOnceAtFiveHundredExperience)
{
    start();
    player().stats->xp = 499;
    // The level counts as seen, so that no level message appears; it has the same close button and
    // would be mistaken for the clans message.
    player().stats->levelAtLastActionPageVisit = player().stats->level();
    page().knownPlayersGameInfo({}, kit::NetworkPlayer{});
    EXPECT_FALSE(screen->has("Close Spirit Guide"));
    // The limit itself counts: 499 was silent and 500 speaks. Both are level 7, so no new level
    // comes into it.
    player().stats->xp = 500;
    page().knownPlayersGameInfo({}, kit::NetworkPlayer{});
    ASSERT_FALSE(screen->screen().empty());
    EXPECT_THAT(screen->screen().front(), testing::HasSubstr("You have reached 500 Experience XP points & unlocked 'Clans'."));
    ASSERT_TRUE(screen->tap("Close Spirit Guide"));
    screen->advance(1);
    // The same call with the same experience stays silent, so the announcement has been
    // remembered.
    page().knownPlayersGameInfo({}, kit::NetworkPlayer{});
    EXPECT_FALSE(screen->has("Close Spirit Guide"));
}

TEST_F(ActionsViewControllerTest, theReleaseNotesWaitForAPlayerWithMoreThanFiveExperience)
{
    hasReadWelcome = false;
    // The introduction is marked as read beforehand, so a message seen below could not be that
    // one.
    kit::UserDefaults::standard().setBool(true, ActionsViewController::playerReadVazuzaravIntroKey);
    start();   // a new player: 1 xp
    EXPECT_FALSE(screen->has("Close Spirit Guide"));
    player().stats->xp = 50;
    // Keeps the level message away, which would otherwise show the same close button at 50 points.
    player().stats->levelAtLastActionPageVisit = player().stats->level();
    revisit();
    EXPECT_FALSE(screen->has("Close Spirit Guide")) << "the version was marked seen at once";
}

TEST_F(ActionsViewControllerTest, theSurroundingsAreHeardNowAndThenWhileTheAmbientSettingIsOn)
{
    kit::UserDefaults::standard().setBool(true, craftTabUnlockedKey);
    start();
    kit::UserDefaults::standard().setInteger(2, "dayNightCycleTypeKey");   // always night
    kit::UserDefaults::standard().setBool(true, SoundSettings::ambientSoundOnOffKey);
    // The page is not shown again after the move, so the sounds must be chosen for the square the
    // player is on when they play and not for the one at the last showing.
    standOn(MapEnvironType::lake);
    kit::Audio::clearEvents();
    screen->advance(600);
    std::set<std::string> heard;
    for (const auto& event : kit::Audio::events()) {
        // Music and effects run on other channels and are left out. The set drops repeats, so its
        // size is the number of different sounds.
        if (event.kind == kit::AudioEvent::Kind::play && event.channel == kit::AudioChannel::ambient) heard.insert(event.name);
    }
    EXPECT_THAT(heard, testing::IsSubsetOf({"sonavel_ambient_water1", "sonavel_ambient_water2", "sonavel_ambient_water3",
                                           "sonavel_ambient_night1", "sonavel_ambient_night2", "sonavel_ambient_night3"}));
    // The water group has three names, so four different ones prove that night sounds were mixed
    // in.
    EXPECT_GE(heard.size(), 4u);   // about twenty draws of six names

    // Switched off without another showing; the setting has to be honoured while the page stays
    // open.
    kit::UserDefaults::standard().setBool(false, SoundSettings::ambientSoundOnOffKey);
    kit::Audio::clearEvents();
    screen->advance(600);
    for (const auto& event : kit::Audio::events()) EXPECT_NE(event.channel, kit::AudioChannel::ambient) << event.name;
}

}
}

namespace tarnix {

// Each showing draws as the square, the visits since the last attack, a potion, an unfinished
// fight and a cleared gathering grid allow; the scripted draws say which attack comes.
TEST_F(ActionsViewControllerTest, randomAttacksDrawOnlyUnderTheirConditions)
{
    start();
    struct Case {
        const char* name;
        MapEnvironType square;
        std::int64_t visits;
        // The numbers the random source will hand out in turn. In this table a 0 hits and a 1
        // misses; a trailing 7 is a spare that must stay undrawn.
        std::vector<std::int64_t> draws;
        bool isGridCleared;
        bool isAttack;
        std::size_t drawsLeft;   // of the script, once the check is done without an attack
    };
    // In "too soon" the 0 is drawn and would hit, but 5 visits are too few. The bridge draws a
    // second time from 6 visits on. With a cleared grid the first 0 brings the attack even at 0
    // visits, and the following 1 is still drawn.
    const std::vector<Case> cases{
        {"first showing, 1 in 15 drawn", MapEnvironType::grassland, 99999, {0}, false, true, 0},
        {"first showing, missed", MapEnvironType::grassland, 99999, {1, 7}, false, false, 1},
        {"too soon after the last", MapEnvironType::grassland, 5, {0, 7}, false, false, 1},
        {"safe square: no draw", MapEnvironType::farm, 99999, {0}, false, false, 1},
        {"bridge ambush", MapEnvironType::bridge, 6, {1, 0}, false, true, 0},
        {"bridge, both missed", MapEnvironType::bridge, 6, {1, 1, 7}, false, false, 1},
        {"bridge too soon: no third draw", MapEnvironType::bridge, 5, {0, 7}, false, false, 1},
        {"cleared grid forces one in five", MapEnvironType::grassland, 0, {0, 1}, true, true, 0},
        {"cleared grid, missed", MapEnvironType::grassland, 0, {1, 1, 7}, true, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        standOn(c.square);
        // An attack from the case before would still be marked here, so the flag is lowered by
        // hand.
        player().temporaryState.isEnemyTryingToAttack = false;
        player().temporaryState.isJustClearedGatherArea = c.isGridCleared;
        page().pageVisitsSinceLastFight = c.visits;
        kit::Random::script(c.draws);
        // Called directly, since a whole showing would make the check run at a time the case did
        // not set up.
        page().checkRandomEncounter();
        EXPECT_EQ(player().temporaryState.isEnemyTryingToAttack, c.isAttack);
        // The cleared-grid flag is good for one check and is lowered whether or not an attack came
        // of it.
        EXPECT_FALSE(player().temporaryState.isJustClearedGatherArea && c.square != MapEnvironType::farm);
        if (c.isAttack) {
            EXPECT_EQ(page().pageVisitsSinceLastFight, 0);
            EXPECT_TRUE(page().randomAttackingEnemy);
        } else {
            // A check without an attack counts as a visit, even on the farm where nothing is
            // drawn: 99999 becomes 100000.
            EXPECT_EQ(page().pageVisitsSinceLastFight, c.visits + 1);
            EXPECT_EQ(kit::Random::scriptedLeft(), c.drawsLeft);
        }
        // Empties the script, so that an unused value cannot decide the next case.
        kit::Random::script({});
    }
}

TEST_F(ActionsViewControllerTest, noAttackWhileAPotionWorksOrAFightIsUnfinished)
{
    start();
    standOn(MapEnvironType::grassland);
    // An enemy with health left stands for a fight broken off halfway.
    player().environ->lastEnemy->currentEnemyIndex = 3;
    player().environ->lastEnemy->currentEnemyHealth = 9;
    // With this many visits a drawn 0 would bring an attack, so finding it still in the script
    // proves that the check stopped before drawing.
    kit::Random::script({0});
    page().pageVisitsSinceLastFight = 99999;
    page().checkRandomEncounter();
    EXPECT_EQ(kit::Random::scriptedLeft(), 1u);
    EXPECT_EQ(page().pageVisitsSinceLastFight, 100000);   // counted

    keepEnemiesAway();
    player().environ->lastEnemy->currentEnemyIndex = 0;
    // With the fight out of the way, the potion alone holds the attack back. It does so earlier in
    // the check than an unfinished fight, as the visit is no longer counted.
    page().checkRandomEncounter();
    EXPECT_EQ(kit::Random::scriptedLeft(), 1u);
    EXPECT_EQ(page().pageVisitsSinceLastFight, 100000);   // not counted
    EXPECT_FALSE(player().temporaryState.isEnemyTryingToAttack);
    kit::Random::script({});
}

TEST_F(ActionsViewControllerTest, fightingTheAttackerOpensTheBattlePage)
{
    start();
    standOn(MapEnvironType::grassland);
    // A hit on the first draw together with plenty of visits makes the attack certain.
    kit::Random::script({0});
    page().pageVisitsSinceLastFight = 99999;
    page().checkRandomEncounter();
    const auto enemy = page().randomAttackingEnemy;
    ASSERT_TRUE(enemy);
    // The enemy is chosen at random, so just the end of its message can be compared.
    EXPECT_THAT(screen->screen(), testing::Contains(testing::EndsWith("It looks ready to attack.")));
    ASSERT_TRUE(screen->tap("Fight!"));
    screen->advance(1);
    EXPECT_FALSE(player().temporaryState.isEnemyTryingToAttack);
    auto* battle = dynamic_cast<EnemyViewController*>(stack(0).topViewController());
    ASSERT_NE(battle, nullptr);
    // The battle page must get the very enemy that was announced, not another one like it; the
    // pointers are compared.
    EXPECT_EQ(battle->enemy, enemy);
    EXPECT_EQ(battle->currentTransactionType, BattleTransactionType::newFight);
}


TEST_F(ActionsViewControllerTest, theParchmentGrowsOnlyForANewTaskAndAgainBackFromTheBackground)
{
    start();
    revisit();                 // the introduction is followed by the first real task
    // Long enough for the growing to finish, so that the next showing starts with the parchment at
    // rest.
    screen->advance(2);
    EXPECT_FALSE(page().isTaskParchmentGrowing);
    // The task is the same as before, so this showing must not start the growing again.
    revisit();
    EXPECT_FALSE(page().isTaskParchmentGrowing);
    // Going to the background makes the page forget which task it announced last, so the unchanged
    // task counts as new on return.
    application().enterBackground();
    application().enterForeground();
    EXPECT_TRUE(page().isTaskParchmentGrowing);
    screen->advance(2);
    EXPECT_FALSE(page().isTaskParchmentGrowing);
}

TEST_F(ActionsViewControllerTest, theTaskIsSpokenWithWhereThePlayerIsAndFlashesItsPicture)
{
    for (const auto* name : {"gather", "pickaxe"}) kit::Resources::shared().add(name);
    start();
    revisit();
    // The reference is kept through several showings, because the page goes on using the same
    // picture view.
    auto& picture = *page().flashingTaskImageView;
    EXPECT_EQ(player().temporaryState.nextTaskDetails->task, Task::gather);
    EXPECT_FALSE(picture.hidden);
    EXPECT_EQ(picture.imageName(), "gather");
    ASSERT_TRUE(picture.flashingTimer);
    screen->advance(0.5);
    EXPECT_EQ(picture.alpha, 0);   // a full fade

    // A mount drops the heading; a later task has no picture, and leaves it bright for next time.
    own(std::make_shared<MountItem>(MountItemType::landMount2, 1));
    UserDefaultsFacade::setBool(craftTabUnlockedKey, true);
    kit::UserDefaults::standard().setInteger(2, "dayNightCycleTypeKey");
    revisit();
    EXPECT_EQ(player().temporaryState.nextTaskDetails->taskName, "Craft pickaxe");
    const auto task = player().temporaryState.nextTaskDetails->taskAttributedString.string();
    // The parchment shows the bare task, while the spoken label below puts name, level, place and
    // time of day in front of it. The two texts have to be kept apart.
    EXPECT_EQ(page().taskParchmentLabel->attributedText()->string(), task);
    EXPECT_EQ(page().taskParchmentLabel->accessibilityLabel(),
              "Vandry Quest's Vazuzaravr (Level 0) is in Grassland within Avalon Throne at night. What next? " + task);
    EXPECT_EQ(picture.imageName(), "pickaxe");
    // Owning the pickaxe settles the crafting task. The flags and the boots below take the player
    // past further tasks, to one that has no picture.
    player().inventory->addItem(std::make_shared<UtilityItem>(UtilityItemType::pickaxe, 1), 1);
    UserDefaultsFacade::setBool(swappedItemKey("pickaxe"), true);
    UserDefaultsFacade::setBool(swappedItemKey("bow"), true);
    UserDefaultsFacade::setBool(swappedItemKey("map"), true);
    own(std::make_shared<ClothingItem>(ClothingItemType::boots, 1));
    // As seen above, half a second of flashing can leave the picture fully faded. Stopping at such
    // a moment is what makes the check of its alpha below worth having.
    screen->advance(0.5);
    revisit();
    EXPECT_EQ(player().temporaryState.nextTaskDetails->task, Task::other);
    EXPECT_TRUE(picture.hidden);
    EXPECT_FALSE(picture.flashingTimer);
    // Stopping the flashing has to restore both the alpha and the on state; left faded, the
    // picture would be invisible when the next task shows it.
    EXPECT_EQ(picture.alpha, 1);
    EXPECT_TRUE(picture.isImageOn);
}

}
