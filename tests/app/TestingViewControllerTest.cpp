// The developer menu: the state each row leaves, starting from a wiped game, its test-flag
// toggles with their checkmarks, and that only a developer's launch brings its scene.
#include "app/TestingViewController.hpp"

#include "activities/pages/DrinkViewController.hpp"
#include "activities/pages/RestPages.hpp"
#include "combat/Enemy.hpp"
#include "core/AppTestSettings.hpp"
#include "core/UnlockKeys.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "items/PlayerInventory.hpp"
#include "items/SpecialItem.hpp"
#include "kit/Application.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Storyboards.hpp"
#include "kit/UserDefaults.hpp"
#include "state/EnemyEncountersStore.hpp"
#include "state/Player.hpp"
#include "state/Stats.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"
#include "world/PlayerLocation.hpp"

#include <gmock/gmock.h>

namespace tarnix {
namespace {

// Presents the menu over a bare root page. Rows are found by their text and tapped through the
// table, then the tests read the player, the defaults and the root's navigation stack to see what
// the row left behind.
class TestingViewControllerTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        testsupport::GameTest::SetUp();
        root = std::make_shared<kit::ViewController>();
        // The root sits in a navigation controller of its own, separate from the one that carries
        // the menu, so pages opened by a row can be looked for beneath it.
        screen = std::make_unique<kit::testing::ScreenDriver>(std::make_shared<kit::NavigationController>(root));
        openMenu();
    }

    // Makes a new menu each time and points the member at it, so the helpers below act on the one
    // now shown. Call it again after any row that closes the menu, or later taps would go to a
    // page no longer presented.
    void openMenu()
    {
        menu = std::make_shared<TestingViewController>();
        root->present(std::make_shared<kit::NavigationController>(menu), false);
        screen->runPending();
    }

    // Selects the row as a player's tap on it does.
    void select(const std::string& row)
    {
        // A failed assertion here ends only this helper. The calling test runs on, with the
        // failure recorded.
        const auto indexPath = find(row);
        ASSERT_TRUE(indexPath) << row;
        ASSERT_TRUE(menu->tableView->tapRow(*indexPath)) << row;
        screen->advance(1);
    }

    // Asks the menu for every cell as its data source, so rows scrolled out of sight are found
    // too. The first row with exactly this text wins, and an unknown text gives nullopt.
    std::optional<kit::IndexPath> find(const std::string& row)
    {
        auto& table = *menu->tableView;
        for (int section = 0; section < menu->numberOfSections(table); ++section) {
            for (int index = 0; index < menu->numberOfRowsInSection(table, section); ++index) {
                const auto indexPath = kit::IndexPath::forRow(index, section);
                if (menu->cellForRowAt(table, indexPath)->textLabel()->text() == row) return indexPath;
            }
        }
        return std::nullopt;
    }

    // The row's accessory as the page makes it now.
    kit::TableViewCellAccessoryType accessory(const std::string& row)
    {
        const auto indexPath = find(row);
        // Returning none on its own would look like a toggle that is off, so a missing row is
        // recorded as a failure first.
        if (!indexPath) {
            ADD_FAILURE() << "no row " << row;
            return kit::TableViewCellAccessoryType::none;
        }
        return menu->cellForRowAt(*menu->tableView, *indexPath)->accessoryType;
    }

    static std::int64_t owned(const char* itemId)
    {
        // Looks up an owned item by its identifier and counts by that item. Owning none gives 0
        // and not a failure.
        auto item = Player::shared().inventory->firstOwnedItem(itemId);
        return item ? Player::shared().inventory->ownedCount(*item) : 0;
    }

    // The order is column, row, realm, and every expected square in these tests is written the
    // same way. Swapping the first two would still compile, as all three have one type.
    static std::tuple<std::int64_t, std::int64_t, std::int64_t> square()
    {
        const auto& location = *Player::shared().location;
        return {location.columnIndex, location.rowIndex, location.mapIndex};
    }

    std::shared_ptr<kit::ViewController> root;
    std::shared_ptr<TestingViewController> menu;
    std::unique_ptr<kit::testing::ScreenDriver> screen;
};

}

TEST_F(TestingViewControllerTest, eachStageBuildsItsPlayerFromAWipedGame)
{
    struct Stage {
        const char* row;
        std::int64_t xp;
        std::tuple<std::int64_t, std::int64_t, std::int64_t> square;   // column, row, realm
        const char* lastItem;
        const char* lastAchievement;
    };
    // A default location supplies the starting square, so the first two stages follow the game's
    // own start and need no fixed numbers.
    const PlayerLocation newGame;
    const std::tuple<std::int64_t, std::int64_t, std::int64_t> start = {newGame.columnIndex, newGame.rowIndex, 0};
    for (const auto& stage : {Stage{"Grass Biome Donkey", 200, start, "landMount1", "rider"},
                              Stage{"Grass Biome Wooden Weaponry", 1000, start, "shield", "trader"},
                              Stage{"Setup Start Snow Biome", 1800, {42, 7, 0}, "clanSkill1", "fisher"},
                              Stage{"Setup Start Desert Biome", 2500, {38, 38, 0}, "coolSource", "bossesKiller"},
                              Stage{"Setup Start The Beyond", 2500, {17, 38, 1}, "landMount3", "triBossKiller"},
                              Stage{"Setup Finished Lava Biome", 2500, {17, 38, 1}, "raftC", "alchemist"}}) {
        SCOPED_TRACE(stage.row);
        // Leftovers of a game played before: all of it goes.
        Player::shared().stats->xp = 50000;
        Player::shared().location->columnIndex = 9;
        Player::shared().location->rowIndex = 9;
        Player::shared().location->mapIndex = 0;
        // Planted as true for the first five stages, whose wipe must remove the key altogether.
        // The last stage is the exception: the key must be present once it has run.
        UserDefaultsFacade::setBool("quadBossKiller", stage.lastAchievement != std::string("alchemist"));
        select(stage.row);
        EXPECT_EQ(Player::shared().stats->xp, stage.xp);
        EXPECT_EQ(square(), stage.square);
        EXPECT_EQ(owned(stage.lastItem), 1);
        EXPECT_EQ(owned("berry"), 200);
        EXPECT_TRUE(UserDefaultsFacade::hasValue(stage.lastAchievement));
        EXPECT_TRUE(UserDefaultsFacade::hasValue(craftTabUnlockedKey));
        EXPECT_EQ(UserDefaultsFacade::hasValue("quadBossKiller"), stage.lastAchievement == std::string("alchemist"));
        // The last stage's alchemist crystal comes after the stats were filled.
        const auto& stats = *Player::shared().stats;
        // One achievement crystal raises the maximum by 3. If it arrives after health was filled
        // to 100, the maximum becomes 103 and health is 3 short, which this bound still allows.
        EXPECT_GE(stats.health->currentValue(), stats.health->maximumValue() - 3);
        EXPECT_EQ(stats.food->currentValue(), 100);
        // The first stage closes the menu; a developer opens it again for the next.
        EXPECT_EQ(root->presentedViewController(), nullptr);
        openMenu();
    }
}

TEST_F(TestingViewControllerTest, theFlagTogglesFollowTheirCheckmarksAndTwiceRestoresThem)
{
    struct Toggle {
        const char* row;
        bool (*flag)();
    };
    for (const auto& toggle : {Toggle{"Stats Invincible", &AppTestSettings::isStatsInvincibleOn},
                               Toggle{"Stats Strong Man", &AppTestSettings::isStatsStrongManOn},
                               Toggle{"Add x10 Gather Rates", &AppTestSettings::isPlayerGatherRatesX10},
                               Toggle{"Show Next Event", &AppTestSettings::isEventForced}}) {
        SCOPED_TRACE(toggle.row);
        // Each pass taps its row twice, once on and once off, so the next toggle starts with the
        // others off. These rows leave the menu open, so it need not be opened again.
        select(toggle.row);
        EXPECT_TRUE(toggle.flag());
        EXPECT_EQ(accessory(toggle.row), kit::TableViewCellAccessoryType::checkmark);
        select(toggle.row);
        EXPECT_FALSE(toggle.flag());
        EXPECT_EQ(accessory(toggle.row), kit::TableViewCellAccessoryType::none);
    }
    // A flag is switched on before the reset so there is something to wipe. The second check is
    // the stricter one: the key must be gone, not merely stored as false.
    select("Stats Invincible");
    select("Reset Game");
    EXPECT_FALSE(AppTestSettings::isStatsInvincibleOn());
    EXPECT_FALSE(UserDefaultsFacade::hasValue(std::string(AppTestSettings::isStatsInvincibleOnKey)));
}

TEST_F(TestingViewControllerTest, healthFiveStaysAtNothingWhileInvincible)
{
    select("Stats Health 5");
    EXPECT_EQ(Player::shared().stats->health->currentValue(), 5);
    // The order matters: the same row gives 5 before this toggle and 0 after it. Filling the stats
    // to their maximum still works with the flag on.
    select("Stats Invincible");
    select("Stats Health 5");
    EXPECT_EQ(Player::shared().stats->health->currentValue(), 0);
    select("Stats All Max");
    EXPECT_EQ(Player::shared().stats->health->currentValue(), Player::shared().stats->health->maximumValue());
}

TEST_F(TestingViewControllerTest, crystalsStopAtOneAchievementEach)
{
    menu->runDebugAction(DebugType::addAllAchievementCrystals);
    EXPECT_EQ(owned("achievement"), 38);
    // The second run finds all 38 crystals owned and must add none, or the health total below
    // would grow as well.
    menu->runDebugAction(DebugType::addAllAchievementCrystals);
    EXPECT_EQ(owned("achievement"), 38);
    ASSERT_TRUE(screen->tap("Health max"));
    // Each crystal adds 3 to a base of 100, so 38 of them give 100 + 114 = 214.
    EXPECT_EQ(Player::shared().stats->health->currentValue(), 100 + 3 * 38);
}

TEST_F(TestingViewControllerTest, travelRowsPlaceThePlayerOnTheirSquareAndCloseTheMenu)
{
    struct Trip {
        const char* row;
        std::tuple<std::int64_t, std::int64_t, std::int64_t> square;
    };
    // The last number is the realm, so these trips cover realms 0, 1 and 2. Map 2 shares its
    // square, 17 and 38 in realm 1, with the stage for The Beyond.
    for (const auto& trip : {Trip{"Travel To Forest", {19, 8, 0}}, Trip{"Travel To Map 2", {17, 38, 1}},
                             Trip{"Travel To Village E", {24, 40, 0}}, Trip{"Travel To Infinite Videvazuz", {4, 4, 2}}}) {
        SCOPED_TRACE(trip.row);
        select(trip.row);
        EXPECT_EQ(square(), trip.square);
        EXPECT_EQ(root->presentedViewController(), nullptr);
        openMenu();
    }
}

TEST_F(TestingViewControllerTest, eachDrinkButtonOpensTheDrinkPageWithItsBoostAndClosesTheMenu)
{
    registerRestPages(kit::Storyboards::shared());
    for (const auto& [button, boosted] : {std::pair{"Drink boosted", true}, std::pair{"Drink not boosted", false}}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(screen->tap(button));
        screen->advance(1);
        // The drink page is looked for on the root's own stack, under the menu, because the menu's
        // navigation controller goes away when the menu closes.
        auto* drink = dynamic_cast<DrinkViewController*>(root->navigationController()->topViewController());
        ASSERT_NE(drink, nullptr);
        EXPECT_EQ(drink->isDrinkBoosted, boosted);
        EXPECT_EQ(root->presentedViewController(), nullptr);
        // Clears the first drink page, so the second pass starts from the bare root and cannot
        // mistake the old page for its own.
        root->navigationController()->popToRootViewController(false);
        openMenu();
    }
}

TEST_F(TestingViewControllerTest, recordedKillsAreSavedInTheStore)
{
    select("Add 1000 Dead Sharks");
    // The enemy is built only to obtain the identifier its encounters are stored under, which has
    // to match the type and map that the row records.
    const auto id = Enemy(EnemyType::shark, MapType::map2, false).enemyId;
    EXPECT_EQ(EnemyEncountersStore::fetchOrCreateEncounter(id)->killedCount, 1000);
    // The row counts its kills as sightings too, so both totals reach 1000.
    EXPECT_EQ(EnemyEncountersStore::fetchOrCreateEncounter(id)->seenCount, 1000);
}

TEST_F(TestingViewControllerTest, theSceneExistsOnlyForADevelopersLaunch)
{
    // A storyboard collection of its own keeps scenes registered elsewhere out of the answer. The
    // tests do not run as a developer's launch, so registering must add nothing.
    kit::Storyboards storyboards;
    registerDeveloperMenu(storyboards);
    EXPECT_FALSE(storyboards.contains("Main", "DebugViewController"));
}

}
