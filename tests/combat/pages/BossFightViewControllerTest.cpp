/*
 * Plays the boss page from its line-up to the reward. open() puts a page on a fresh navigation
 * stack, winNextFight() goes through one battle on the real enemy page and returns, and the tests
 * then read the page's state, pictures, button and announcements. Rewards are checked where they
 * are kept, in the defaults, the journal and the inventory, because those outlive a single page.
 * Tests that need only the rule, not the fight, set the kill count or call bossDefeated()
 * directly.
 */
#include "combat/pages/BossFightViewController.hpp"

#include "combat/BossHenchmen.hpp"
#include "combat/EnemyGenerator.hpp"
#include "combat/LastEnemy.hpp"
#include "combat/pages/CombatPageTest.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "hub/PagePresenter.hpp"
#include "items/PlayerInventory.hpp"
#include "items/StoryItem.hpp"
#include "kit/NavigationController.hpp"
#include "quests/JournalEntry.hpp"
#include "quests/PlayerJournal.hpp"
#include "quests/pages/JournalViewController.hpp"
#include "quests/pages/VazuzaravInfoViewController.hpp"
#include "state/PlayerEnviron.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "world/PlayerLocation.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarnix {

class BossFightViewControllerTest : public CombatPageTest {
protected:
    void SetUp() override
    {
        CombatPageTest::SetUp();
        // The last step of a won boss fight opens a quest page from the storyboards, so these
        // pages have to be registered too.
        registerQuestPages(kit::Storyboards::shared());
        // The first kill's card would come up over every fight.
        UserDefaultsFacade::setBool("hunter", true);
    }

    void open(EnemyType bossType, std::int64_t realm = 0)
    {
        // The realm is set before the page exists, because the line-up takes its map from the
        // player's location: 1 makes them map2 enemies.
        Player::shared().location->mapIndex = realm;
        stack = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
        screen = std::make_unique<kit::testing::ScreenDriver>(stack);
        auto boss = kit::Storyboard("Actions").instantiate<BossFightViewController>("BossFightViewController");
        boss->bossType = bossType;
        // From here on the stack keeps the page alive, and the fixture holds only a plain pointer
        // to it. A second open() replaces stack and pointer together, so a page pointer saved from
        // before must not be used again.
        stack->pushViewController(boss, false);
        screen->advance(0.01);
        page = boss.get();
    }

    // Opens the next fight from the page and wins it as a player does: blows until the enemy
    // is down, the loot, and leaving back to the boss page.
    void winNextFight()
    {
        // Expects the boss page on top with an enemy left to fight. A failed ASSERT leaves only
        // this helper, not the test that called it, so the caller's next checks would still run.
        page->progressTapped();
        screen->advance(0.01);
        auto* fight = dynamic_cast<EnemyViewController*>(stack->topViewController());
        ASSERT_NE(fight, nullptr);
        // With health at 1 a single hit is enough, and an attack of 1 keeps the player alive
        // through any misses.
        fight->enemy->health->setCurrentValue(1);
        fight->enemy->attack->setCurrentValue(1);
        // The button is pressed only while it is enabled, and time moves on in every round so that
        // animations can finish. The limit of 500 rounds keeps a stuck fight from hanging the
        // test; the ASSERT after the loop then reports it.
        for (int press = 0; press < 500 && fight->currentTransactionType != BattleTransactionType::lootDeadEnemy; ++press) {
            if (fight->isAllProgressButtonsEnabled) fight->progressButtonPressed();
            screen->advance(0.5);
        }
        ASSERT_EQ(fight->currentTransactionType, BattleTransactionType::lootDeadEnemy);
        ASSERT_TRUE(screen->tap("Loot beaten " + fight->enemy->displayName));
        screen->advance(1);
        ASSERT_TRUE(screen->tap("Leave the Battle area having looted"));
        screen->advance(1);
        ASSERT_EQ(stack->topViewController(), page);
    }

    int picturesDefeated() const
    {
        int count = 0;
        for (auto* picture : {page->enemy1Image, page->enemy2Image, page->enemy3Image, page->enemy4Image, page->enemy5Image}) {
            if (picture->accessibilityValue() == "defeated") ++count;
        }
        return count;
    }

    // Counts entries that contain the text anywhere, so a short piece such as "Henchmen!" also
    // finds lines about other bosses.
    static std::size_t journalLinesWith(const std::string& text)
    {
        const auto& entries = Player::shared().journal->journalEntries;
        return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), [&](const auto& entry) {
            return entry->comment.find(text) != std::string::npos;
        }));
    }

    std::shared_ptr<kit::NavigationController> stack;
    std::unique_ptr<kit::testing::ScreenDriver> screen;
    BossFightViewController* page = nullptr;
};

// The fights run from the front of the line-up to the boss at its end, but the pictures are
// numbered the other way: the first opponent is in enemy5Image and the boss in enemy1Image.
TEST_F(BossFightViewControllerTest, aDemonInTheBeyondLinesUpItsHenchmenThenItselfAndTheFirstBattleFightsTheImp)
{
    open(EnemyType::demon, 1);
    std::vector<EnemyType> types;
    for (const auto& enemy : page->enemies) {
        types.push_back(enemy->type);
        EXPECT_EQ(enemy->mapType, MapType::map2);
    }
    EXPECT_EQ(types, (std::vector<EnemyType>{EnemyType::imp, EnemyType::giantToad, EnemyType::goblin, EnemyType::treeOrc,
                                             EnemyType::demon}));
    EXPECT_EQ(page->enemies.back(), page->boss);
    EXPECT_EQ(page->enemy5Image->accessibilityLabel(), page->enemies[0]->displayName);
    EXPECT_EQ(page->enemy1Image->accessibilityLabel(), page->boss->displayName);

    ASSERT_TRUE(screen->tap("Battle the " + page->boss->displayName + " and their 4 Minions"));
    screen->advance(0.01);
    auto* fight = dynamic_cast<EnemyViewController*>(stack->topViewController());
    ASSERT_NE(fight, nullptr);
    // Compares pointers: the fight has to use the very enemy of the line-up, so that its wounds
    // and death show on the boss page.
    EXPECT_EQ(fight->enemy, page->enemies[0]);
    EXPECT_TRUE(fight->isMultiEnemyBossFight);
    // The page is cast to the delegate type first, because the address of a base inside an object
    // can differ from that of the object itself.
    EXPECT_EQ(fight->delegate.lock().get(), static_cast<EnemyViewControllerDelegate*>(page));
}

// The number is the four minions less those killed. Three kills leave one, which has its own
// wording, and after four only the boss's name remains.
TEST_F(BossFightViewControllerTest, theButtonCountsDownTheMinionsLeft)
{
    open(EnemyType::demon);
    const auto name = page->boss->displayName;
    for (const auto& [killed, label] : std::vector<std::pair<std::int64_t, std::string>>{
             {0, name + " and their 4 Minions"}, {2, name + " and their 2 Minions"},
             {3, name + " and their 1 remaining Minion"}, {4, name}}) {
        SCOPED_TRACE(killed);
        page->enemiesKilled = killed;
        page->updateProgressButton();
        EXPECT_EQ(page->progressButton->accessibilityLabel(), "Battle the " + label);
    }
}

TEST_F(BossFightViewControllerTest, aWholeBossFightMarksEachDeadAndRewardsTheBossOnce)
{
    open(EnemyType::demon);
    const auto bossName = page->boss->displayName;
    // Each picture that turns to "defeated" is told once, on coming back to the page.
    const auto timesHeard = [&](const std::string& text) {
        const auto heard = screen->announcements();
        return std::count(heard.begin(), heard.end(), text);
    };
    for (int fight = 0; fight < 4; ++fight) {
        winNextFight();
        EXPECT_EQ(page->enemiesKilled, fight + 1);
        EXPECT_EQ(picturesDefeated(), fight + 1);
        EXPECT_FALSE(page->isBossDead);
        // Goes through all the dead again after each fight, so a picture that is announced a
        // second time on a later return is caught as well.
        for (int dead = 0; dead <= fight; ++dead) {
            EXPECT_EQ(timesHeard(page->enemies[static_cast<std::size_t>(dead)]->displayName + ", defeated"), 1);
        }
    }
    EXPECT_TRUE(screen->has("Battle the " + bossName));
    winNextFight();
    EXPECT_TRUE(page->isBossDead);
    EXPECT_EQ(picturesDefeated(), 5);
    EXPECT_EQ(timesHeard(bossName + ", defeated"), 1);
    EXPECT_TRUE(UserDefaultsFacade::hasValue("bossKiller"));
    // The boss's fall is reported by the fifth fight alone; the journal line and the scroll must
    // both be there before the repeated call below can prove anything.
    EXPECT_EQ(journalLinesWith("You killed the " + bossName + " & all their Henchmen!"), 1u);
    const auto scroll = Player::shared().inventory->firstOwnedItem("story14");
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->count(), 1);

    // A second report of the same death gives nothing more.
    page->bossDefeated(0, *page->boss);
    EXPECT_EQ(journalLinesWith("Henchmen!"), 1u);
    EXPECT_EQ(Player::shared().inventory->firstOwnedItem("story14")->count(), 1);

    ASSERT_TRUE(screen->tap("Close achievements pop-up"));   // the boss's card
    screen->advance(1);
    ASSERT_TRUE(screen->tap("A New Vazuzarav awaits!"));
    screen->advance(1);
    EXPECT_NE(dynamic_cast<VazuzaravInfoViewController*>(stack->topViewController()), nullptr);
}

// Each boss is beaten on two separate pages. The second page is a new object that knows nothing of
// the first, so giving the scroll only once has to rest on what the player has stored. A null
// scroll stands for a boss that leaves none.
TEST_F(BossFightViewControllerTest, eachBossWinsItsAchievementAndOnlyTheFirstThreeLeaveAScrollNeverTwice)
{
    struct Case {
        EnemyType boss;
        const char* achievement;
        const char* scroll;
    };
    for (const auto& [boss, achievement, scroll] : std::vector<Case>{{EnemyType::demon, "bossKiller", "story14"},
                                                                     {EnemyType::snowQueen, "bossesKiller", "story21"},
                                                                     {EnemyType::sandLord, "triBossKiller", "story28"},
                                                                     {EnemyType::argus, "quadBossKiller", nullptr},
                                                                     {EnemyType::demonShark, "quintetBossKiller", nullptr},
                                                                     {EnemyType::dragonElite, "dragonEliteSlayer", nullptr}}) {
        SCOPED_TRACE(achievement);
        const auto scrollsBefore = Player::shared().inventory->itemsOfFamily(ItemFamily::stories).size();
        for (int page = 0; page < 2; ++page) {   // the second boss page of the same boss
            open(boss);
            // The loop counter has the same name as the page member, hence this->page.
            this->page->bossDefeated(*bossIndex(boss), *this->page->boss);
        }
        EXPECT_TRUE(UserDefaultsFacade::hasValue(achievement));
        EXPECT_EQ(Player::shared().inventory->itemsOfFamily(ItemFamily::stories).size(), scrollsBefore + (scroll ? 1 : 0));
        if (scroll) {
            // The number of story items would not change if a second copy were added to the same
            // item, so its count is checked too.
            EXPECT_EQ(Player::shared().inventory->firstOwnedItem(scroll)->count(), 1);
        }
    }
}

TEST_F(BossFightViewControllerTest, onlyAWoundedBossOfTheSameKindTakesTheFreshBossesPlace)
{
    auto& lastEnemy = *Player::shared().environ->lastEnemy;
    const Enemy demon(EnemyType::demon, MapType::map1, true);
    lastEnemy.currentEnemyIndex = demon.enemyIndex;
    lastEnemy.currentEnemyHealth = 17;
    open(EnemyType::demon);
    // The saved health goes to the boss, and the check below makes sure the line-up's last entry
    // is that same object and not a fresh demon beside it.
    EXPECT_EQ(page->boss->health->currentValue(), 17);
    EXPECT_EQ(page->enemies.back(), page->boss);

    // A wounded demon must not turn up at the end of the snow queen's line-up.
    open(EnemyType::snowQueen);
    EXPECT_EQ(page->boss->type, EnemyType::snowQueen);
    EXPECT_NE(page->boss->health->currentValue(), 17);
}

// A goblin is no boss, so it stands alone and its death sets off no reward or way onward. The page
// then has to refuse more fights: the button is off, and even a direct call to progressTapped()
// opens nothing.
TEST_F(BossFightViewControllerTest, aLineUpWithoutABossAtItsEndWaitsOnceItsLastEnemyIsDead)
{
    open(EnemyType::goblin);
    ASSERT_EQ(page->enemies.size(), 1u);
    EXPECT_TRUE(page->enemy4Image->hidden);
    winNextFight();
    EXPECT_TRUE(page->isWaiting());
    EXPECT_FALSE(page->progressButton->enabled);
    EXPECT_EQ(page->progressButton->accessibilityLabel(), "Every enemy here is defeated");
    page->progressTapped();
    screen->advance(1);
    EXPECT_EQ(stack->topViewController(), page);
}

TEST_F(BossFightViewControllerTest, thePresenterTakesTheBossOfThePlayersSquare)
{
    auto& location = *Player::shared().location;
    location.mapIndex = 0;
    location.rowIndex = 22;   // the castle of the third kingdom
    location.columnIndex = 26;
    stack = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
    screen = std::make_unique<kit::testing::ScreenDriver>(stack);
    // No boss is passed in: the presenter works it out from realm, row and column, which is why
    // the location is set first.
    PagePresenter(stack.get()).showBossFight();
    screen->advance(0.01);
    auto* shown = dynamic_cast<BossFightViewController*>(stack->topViewController());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->bossType, EnemyType::demon);
    EXPECT_TRUE(screen->has("Boss Fight"));
}

}
