/*
 * Plays fights and hunts through the fight page, from opening to loot, escape or defeat. The
 * helpers open the page through PagePresenter; tests then press buttons and advance the driver's
 * clock, which moves the aim bar and ends the steps. A press settles the outcome and leaves it in
 * nextTransactionType; when the step's time is up it becomes currentTransactionType and the
 * buttons unlock, so time has to pass between presses. Results are read from the shared player's
 * stats, quests, journal and last enemy, and from sounds and spoken lines. Where chance matters, a
 * test scripts the rolls, sets extreme stats or repeats until the event comes.
 */
#include "combat/pages/EnemyViewController.hpp"

#include "combat/ConflictFacade.hpp"
#include "combat/Dragon.hpp"
#include "combat/LastEnemy.hpp"
#include "combat/pages/CombatPageTest.hpp"
#include "items/ResourceItem.hpp"
#include "items/SpecialItem.hpp"
#include "kit/Random.hpp"
#include "kit/RunLoop.hpp"
#include "support/WavFile.hpp"
#include "ui/GameSounds.hpp"
#include "quests/JournalEntry.hpp"
#include "quests/KillQuest.hpp"
#include "quests/PlayerJournal.hpp"
#include "quests/PlayerQuests.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "kit/UserDefaults.hpp"
#include "state/GameConfig.hpp"
#include "state/pages/StatePages.hpp"
#include "state/pages/UnconsciousViewController.hpp"
#include "ui/CustomTextView.hpp"
#include "hub/PagePresenter.hpp"
#include "items/PlayerInventory.hpp"
#include "items/WeaponItem.hpp"
#include "kit/NavigationController.hpp"
#include "kit/View.hpp"
#include "quests/KillQuest.hpp"
#include "quests/PlayerQuests.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/PlayerEnviron.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "support/ScreenDriver.hpp"
#include "world/PlayerLocation.hpp"

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>
#include <tuple>

namespace tarnix {

class EnemyViewControllerTest : public CombatPageTest {
protected:
    using B = BattleTransactionType;

    // The action page's stack, with the fight opened on it by the presenter's call.
    void open(const std::function<void(PagePresenter&)>& show)
    {
        stack = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
        screen = std::make_unique<kit::testing::ScreenDriver>(stack);
        // The presenter is needed only for the call that shows the page. It borrows the stack and
        // is gone when this helper returns.
        PagePresenter presenter(stack.get());
        show(presenter);
        screen->advance(0.01);
        page = dynamic_cast<EnemyViewController*>(stack->topViewController());
        ASSERT_NE(page, nullptr);
        keptPage = stack->viewControllers().back();   // so a test may read the page after it left
    }

    void openFight(std::shared_ptr<Enemy> enemy)
    {
        open([&](PagePresenter& presenter) { presenter.showEnemyFight(enemy, false, {}); });
    }

    void openHunt(std::shared_ptr<Enemy> enemy)
    {
        open([&](PagePresenter& presenter) { presenter.showHuntFight(enemy, GatherHuntEnvironType::shrub); });
    }

    // The weapon is marked as equipped before it goes into the inventory. Nothing already there is
    // unequipped, so a test that changes weapons clears the items first.
    static void equip(WeaponItemType type)
    {
        auto weapon = std::make_shared<WeaponItem>(type, 1);
        weapon->isEquipped = true;
        Player::shared().inventory->addItem(weapon, 1);
    }

    bool isLocked(const std::string& label) const
    {
        const auto lines = screen->screen();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.rfind(label, 0) == 0 && line.find("dimmed") != std::string::npos;
        });
    }

    // Presses the step's main button whenever it takes presses, until the step is reached.
    void pressUntil(BattleTransactionType step)
    {
        // Half a second is the shortest step that takes time, so a finished step is noticed soon;
        // while the buttons are locked the loop merely waits. The 500 turns, 250 seconds of the
        // driver's clock, turn a step that is never reached into a failure instead of an endless
        // loop.
        for (int press = 0; press < 500 && page->currentTransactionType != step; ++press) {
            if (page->isAllProgressButtonsEnabled) page->progressButtonPressed();
            screen->advance(0.5);
        }
        ASSERT_EQ(page->currentTransactionType, step);
    }

    // What addXp gives for the amount today, with any experience event's multiplier.
    static std::int64_t xpFor(std::int64_t amount)
    {
        // Finds the amount by trying it: adds the experience, takes the difference and puts the
        // old value back. As xp ends where it began, the call can stand in the same expectation as
        // a reading of xp, whichever is evaluated first.
        auto& stats = *Player::shared().stats;
        const auto before = stats.xp;
        stats.addXp(amount);
        const auto gained = stats.xp - before;
        stats.xp = before;
        return gained;
    }

    // Needs at least one entry in the journal, so call it after an outcome that writes one.
    static std::string lastJournalLine() { return Player::shared().journal->journalEntries.back()->comment; }

    // The kill's achievement comes up over the page the first time.
    void closeAchievement()
    {
        // Does nothing when no card is up, so it can be called whether or not the achievement was
        // won before. The second afterwards lets the card leave, as it would otherwise stand over
        // the buttons.
        if (screen->has("Close achievements pop-up")) {
            screen->tap("Close achievements pop-up");
            screen->advance(1);
        }
    }

    std::shared_ptr<kit::NavigationController> stack;
    std::unique_ptr<kit::testing::ScreenDriver> screen;
    EnemyViewController* page = nullptr;
    std::shared_ptr<kit::ViewController> keptPage;
};

TEST_F(EnemyViewControllerTest, aMeleeKillLootsOnceWithExperienceJournalAndEveryMatchingQuest)
{
    auto& player = Player::shared();
    player.customisation->playerName = "Eve";
    std::vector<std::shared_ptr<KillQuest>> quests;
    // Two quests after goblins and one after imps: the kill has to count for both of the first and
    // leave the third alone.
    for (const auto type : {EnemyType::goblin, EnemyType::goblin, EnemyType::imp}) {
        quests.push_back(std::make_shared<KillQuest>(QuestCategory::regular));
        quests.back()->enemyType = type;
        player.quests->activeQuests.push_back(quests.back());
    }
    auto enemy = sturdyEnemy();
    // With one health left, the first blow that lands kills.
    enemy->health->setCurrentValue(1);
    openFight(enemy);
    // Both readings come after the page has opened, so only the fight itself is in the differences
    // below.
    const auto xp = player.stats->xp;
    const auto stamina = player.stats->stamina->currentValue();
    pressUntil(B::lootDeadEnemy);
    closeAchievement();
    EXPECT_TRUE(screen->has("Loot beaten " + enemy->displayName));
    // An ordinary kill leaves the last attack's record: the enemy at no health.
    EXPECT_EQ(player.environ->lastEnemy->currentEnemyIndex, enemy->enemyIndex);
    EXPECT_EQ(player.environ->lastEnemy->currentEnemyHealth, 0);
    EXPECT_FALSE(page->isCorrectWeaponUsedForEnemy);   // no weapon: never the bonus

    const auto exertion = page->playerStaminaExertionCount + 1;   // the loot press counts too
    ASSERT_TRUE(screen->tap("Loot beaten " + enemy->displayName));
    page->progressButtonPressed();   // hidden now; a second loot must give nothing
    // Without a fitting weapon the kill is worth a base of 4. The bow kill in the next test gets
    // 6.
    EXPECT_EQ(player.stats->xp - xp, xpFor(4));
    // The player pays once for each counted exertion. staminaCost carries its own sign, so it is
    // added here.
    EXPECT_EQ(player.stats->stamina->currentValue(), stamina + exertion * GameConfig::staminaCost(-2));
    EXPECT_THAT(lastJournalLine(),
                testing::StartsWith("You beat the " + enemy->displayName + " after " + std::to_string(page->roundCount) + " rounds."));
    EXPECT_EQ(quests[0]->currentKillCount, 1);
    EXPECT_EQ(quests[1]->currentKillCount, 1);
    EXPECT_EQ(quests[2]->currentKillCount, 0);
    EXPECT_THAT(page->commentaryTextView->accessibilityValue(), testing::HasSubstr("Eve looted:"));
    screen->advance(1);
    ASSERT_TRUE(screen->tap("Leave the Battle area having looted"));
    screen->advance(1);
    // Only the root is left, so the fight page has gone from the stack.
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(EnemyViewControllerTest, aBowKillIsAfterNoRoundsAndEarnsTheWeaponBonus)
{
    auto enemy = sturdyEnemy(EnemyType::goblin);
    enemy->health->setCurrentValue(1);
    openHunt(enemy);
    // Wait for the aim bar to bring the player's icon inside the enemy's, then sneak.
    for (int tick = 0; tick < 4000 && !page->isSneakTargetReached; ++tick) screen->advance(0.02);
    // Tapped in the tick in which the loop found the target reached. Another tick would move the
    // icons on and could turn the sneak into a failure.
    ASSERT_TRUE(screen->tap("Select to Sneak"));
    screen->advance(1);
    ASSERT_EQ(page->currentTransactionType, B::newBow);
    const auto xp = Player::shared().stats->xp;
    pressUntil(B::lootDeadEnemy);   // the first arrow always hits
    closeAchievement();
    EXPECT_TRUE(page->isCorrectWeaponUsedForEnemy);
    // Pressed by method, as the loot button's words do not matter here. The bonus of 2 over the
    // plain kill's 4 comes from the bow being the right weapon.
    page->progressButtonPressed();
    EXPECT_EQ(Player::shared().stats->xp - xp, xpFor(6));
    // Arrows do not count as rounds, so a kill made from hiding reads 0.
    EXPECT_THAT(lastJournalLine(), testing::StartsWith("You beat the " + enemy->displayName + " after 0 rounds."));
    screen->advance(1);
    ASSERT_TRUE(screen->tap("Collect correct Weapon XP Bonus"));
    EXPECT_EQ(soundsPlayed().back(), "sound: sonavel_xpBonus");
}

TEST_F(EnemyViewControllerTest, anEscapeAfterFailedFleesCostsStaminaAndClearsTheFight)
{
    auto enemy = sturdyEnemy();
    // A failed flee lets the enemy strike. With no attack it cannot wound, so the failures do not
    // end in a defeat.
    enemy->attack->setCurrentValue(0);
    openFight(enemy);
    // Stands for a question already answered, so that each press below is an attempt and none is
    // spent on asking.
    page->isLeaveBattlePrematurelyBeenAttemptedAlready = true;
    const auto stamina = Player::shared().stats->stamina->currentValue();
    const auto base = page->conflictFacade->fleeSuccessPercentage;
    // Two failures, then a success: the second failure raises the chance by 5.
    kit::Random::script({99, 99});
    // A roll of 99 fails even where the chance is at its cap of 99, so both attempts fail whatever
    // the base is. The 0 scripted later succeeds.
    for (int attempt = 0; attempt < 2; ++attempt) {
        page->stopButtonPressed();
        screen->advance(0.5);
        ASSERT_EQ(page->currentTransactionType, B::fleeMeleeFailure);
    }
    // The chance stops at 99: a base of 50 would give 55, while a base of 96 would give 99 and not
    // 101.
    EXPECT_EQ(page->conflictFacade->fleeSuccessPercentage, std::min<std::int64_t>(99, base + 5));
    kit::Random::script({0});
    page->stopButtonPressed();
    screen->advance(0.5);
    ASSERT_EQ(page->currentTransactionType, B::fleeMeleeSuccess);
    ASSERT_TRUE(screen->tap("Escape!"));
    EXPECT_EQ(page->playerStaminaExertionCount, 20);   // three attempts and the escape, 5 each
    EXPECT_EQ(Player::shared().stats->stamina->currentValue(), stamina + 20 * GameConfig::staminaCost(-2));
    EXPECT_THAT(lastJournalLine(), testing::StartsWith("You Stealthily fleed from the " + enemy->displayName));
    // Index 0 means that no fight is kept. An ordinary kill, by contrast, leaves the enemy's index
    // in the record.
    EXPECT_EQ(Player::shared().environ->lastEnemy->currentEnemyIndex, 0);
    screen->advance(1);
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(EnemyViewControllerTest, givingUpAHuntAsksOnceThenCostsStamina)
{
    auto enemy = sturdyEnemy();
    openHunt(enemy);
    // In a hunt the press that asks already costs 3. In a melee fight the asking press costs
    // nothing, as the flee test further down checks.
    ASSERT_TRUE(screen->tap("Give up"));
    screen->advance(0.5);   // the asking press's step ends, so consenting gives up at once
    ASSERT_TRUE(screen->tap("Yes, try to Leave"));
    screen->advance(1);
    EXPECT_EQ(page->playerStaminaExertionCount, 6);   // 3 for each press of the stop button
    EXPECT_THAT(lastJournalLine(), testing::StartsWith("Failed to hunt " + enemy->displayName));
    EXPECT_EQ(Player::shared().environ->lastEnemy->currentEnemyIndex, 0);
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(EnemyViewControllerTest, aDefeatLeadsToTheKnockedOutPageOnce)
{
    // The fixture registers the combat pages only, and a defeat opens a page that belongs to the
    // state pages.
    registerStatePages(kit::Storyboards::shared());
    auto enemy = sturdyEnemy();
    enemy->attack->setCurrentValue(100000);
    openFight(enemy);
    // Set after the page is open, so the fight starts as usual. With 1 health against an attack of
    // 100000, the first strike that lands ends it.
    Player::shared().stats->health->setValue(1);
    pressUntil(B::unconscious);
    // No step follows a defeat. The timers still running have nothing to move on to, and the page
    // opened below is not opened twice.
    EXPECT_EQ(page->nextTransactionType, B::none);
    EXPECT_EQ(Player::shared().environ->lastEnemy->currentEnemyIndex, 0);
    EXPECT_THAT(page->commentaryTextView->accessibilityValue(),
                testing::HasSubstr("You were beaten by " + enemy->displayName + " (Level " + std::to_string(enemy->level) + ")"));
    ASSERT_TRUE(screen->tap("Accept defeat"));
    auto* knockedOut = dynamic_cast<UnconsciousViewController*>(stack->topViewController());
    ASSERT_NE(knockedOut, nullptr);
    EXPECT_EQ(knockedOut->cause, UnconsciousCause::lostFight);
    screen->advance(5);   // the step timers after a defeat change nothing
    EXPECT_EQ(stack->topViewController(), knockedOut);
}

TEST_F(EnemyViewControllerTest, aCriticalSwingSkipsTheEnemysStrike)
{
    equip(WeaponItemType::swordF);
    auto enemy = sturdyEnemy();
    enemy->attack->setCurrentValue(100000);
    openFight(enemy);
    ASSERT_EQ(enemy->weakPoint(), WeaponGroup::sword) << "the goblin's weak point is the sword";
    const auto health = playerHealth();
    bool isCriticalSeen = false;
    // Criticals come by chance, so rounds are repeated until one is heard, 400 at most. Reading
    // the sounds also clears them, so each round is judged by its own.
    for (int round = 0; round < 400 && !isCriticalSeen; ++round) {
        page->progressButtonPressed();
        const auto sounds = soundsPlayed();
        isCriticalSeen = std::find(sounds.begin(), sounds.end(), "sound: sonavel_critical") != sounds.end();
        if (!isCriticalSeen) {
            // Undo the enemy's strike, so that the next round comes.
            Player::shared().stats->health->setValue(health);
            page->nextTransactionType = B::melee;
        }
        // A sword's step lasts 2.5 seconds; a shorter wait would leave the buttons locked and the
        // next press without effect.
        screen->advance(2.5);
    }
    ASSERT_TRUE(isCriticalSeen);
    // The enemy's attack of 100000 would show at once if it had struck in the critical round. No
    // damage, unchanged health and melee as the next step together mean that its turn was left
    // out.
    EXPECT_EQ(page->recentPlayerDamageRecieved, 0);
    EXPECT_EQ(playerHealth(), health);
    EXPECT_EQ(page->nextTransactionType, B::melee);
}

TEST_F(EnemyViewControllerTest, theLootTextStandsTwoItemsToALine)
{
    const std::vector<std::shared_ptr<Item>> loot{std::make_shared<ResourceItem>(ResourceItemType::wood, 2),
                                                  std::make_shared<ResourceItem>(ResourceItemType::stone, 3),
                                                  std::make_shared<SpecialItem>(SpecialItemType::gem, 1)};
    // With three items the first two share a line and the third begins its own. Only the end is
    // compared, so what stands before the loot is left open.
    const auto text = EnemyViewController::lootText("Eve", 2, loot).string();
    EXPECT_THAT(text, testing::EndsWith("Eve looted:\nWood: 2 \xEF\xBF\xBC ,  Stone: 3 \xEF\xBF\xBC \nGolden Gems: 1 \xEF\xBF\xBC "));
    // By ear the pairs run on: each count ends before the next name.
    EXPECT_EQ(EnemyViewController::spokenLootText("Eve", loot), "Eve looted: Wood: 2, Stone: 3, Golden Gems: 1");
    // With no loot the heading stands alone, with no space or comma after it.
    EXPECT_EQ(EnemyViewController::spokenLootText("Eve", {}), "Eve looted:");
}

TEST_F(EnemyViewControllerTest, eachOpenerStartsInItsStep)
{
    openHunt(sturdyEnemy());
    EXPECT_EQ(page->currentTransactionType, B::sneak);
    EXPECT_TRUE(page->isCloseToRootViewController);
    EXPECT_EQ(page->localEnvironType, GatherHuntEnvironType::shrub);
    EXPECT_TRUE(screen->has("Select to Sneak"));
    EXPECT_TRUE(screen->has("Give up"));
    // The driver is dropped before the next open replaces the stack it works on.
    screen.reset();

    openFight(sturdyEnemy());
    EXPECT_EQ(page->currentTransactionType, B::newFight);
    // A new fight is a step of its own that shows the opening. The first press moves on to melee,
    // while the round count already stands at 1.
    EXPECT_EQ(page->nextTransactionType, B::melee);
    EXPECT_EQ(page->roundCount, 1);
    EXPECT_FALSE(page->isCloseToRootViewController);
    EXPECT_EQ(page->title(), "Battle");
    screen.reset();

    // A page whose opener set nothing starts with a melee round.
    auto bare = kit::Storyboard("Actions").instantiate<EnemyViewController>("EnemyViewController");
    bare->enemy = sturdyEnemy();
    // The driver comes after the enemy is set, so the page has its enemy by the time it is shown.
    // No step was given, and the page falls back to melee.
    kit::testing::ScreenDriver bareScreen(bare);
    EXPECT_EQ(bare->currentTransactionType, B::melee);
}

TEST_F(EnemyViewControllerTest, aFightReadsTitleNamesOddsAndButtonsInOrder)
{
    Player::shared().customisation->playerName = "Eve";
    auto enemy = sturdyEnemy();
    openFight(enemy);
    const auto lines = screen->screen();
    // Stops the test here if the screen is too short, as the six lines below are read by index.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], "Battle, heading");
    EXPECT_EQ(lines[1], "Show enemy details page, button");
    EXPECT_THAT(lines[2], testing::StartsWith("Eve sees "));
    EXPECT_THAT(lines[2], testing::EndsWith(", ready to swing back automatically each fight round"));
    // The pattern has to match the whole line, so both chances and the closing "heading" must be
    // there, in this order. The numbers themselves stay open.
    EXPECT_THAT(lines[3], testing::MatchesRegex(".*[0-9]+% chance of Hit success [0-9]+% chance of Flee success, heading"));
    EXPECT_THAT(lines[4], testing::StartsWith("Swing at " + enemy->displayName + " with health 100000. Eve's 100."));
    EXPECT_THAT(lines[5], testing::MatchesRegex("Try to Flee \\([0-9]+%\\), button"));
    EXPECT_TRUE(screen->has("Eve's health"));
    EXPECT_TRUE(screen->has(enemy->displayName + "'s health"));
    EXPECT_TRUE(screen->has("Go to Stats page to learn what each stat does"));
    // The enemy's name is in the player's line and the buttons; its own label is not read.
    EXPECT_FALSE(screen->has(enemy->displayName + " (Lvl 1)"));
}

TEST_F(EnemyViewControllerTest, theMeleeStepLastsByTheEquippedWeaponAndLocksTheButtons)
{
    const std::vector<std::tuple<std::optional<WeaponItemType>, double>> cases{
        {WeaponItemType::hammerC, 3.0}, {WeaponItemType::staff, 2.0}, {WeaponItemType::swordF, 2.5}, {std::nullopt, 2.0},
    };
    for (const auto& [weapon, seconds] : cases) {
        SCOPED_TRACE(seconds);
        // The player is shared by all the cases, so the weapon of the previous one has to go
        // before the next is equipped.
        Player::shared().inventory->items.clear();
        if (weapon) equip(*weapon);
        openFight(sturdyEnemy());
        const std::string swing = page->progressButton->accessibilityLabel();
        ASSERT_TRUE(screen->tap(swing));
        EXPECT_FALSE(page->isAllProgressButtonsEnabled);
        EXPECT_DOUBLE_EQ(page->progressButton->alpha, 0.1);
        // A press while locked does nothing.
        const auto exertion = page->playerStaminaExertionCount;
        // Called directly, past the dimmed button, to check that both handlers refuse while the
        // step runs. A press that got through would raise the exertion count.
        page->progressButtonPressed();
        page->stopButtonPressed();
        EXPECT_EQ(page->playerStaminaExertionCount, exertion);
        // The two advances close in on the end of the step: 0.01 seconds before it the buttons are
        // still locked, at the exact time they are free. For the hammer that is 2.99 and then 3.0.
        screen->advance(seconds - 0.01);
        EXPECT_FALSE(page->isAllProgressButtonsEnabled);
        screen->advance(0.01);
        EXPECT_TRUE(page->isAllProgressButtonsEnabled);
        EXPECT_DOUBLE_EQ(page->progressButton->alpha, 1.0);
        // The first press leaves the opening step for melee and completes one round, so the count
        // goes from 1 to 2.
        EXPECT_EQ(page->currentTransactionType, B::melee);
        EXPECT_EQ(page->roundCount, 2);
        screen.reset();
    }
}

TEST_F(EnemyViewControllerTest, stepIntervals)
{
    for (const auto step : kit::allCases<BattleTransactionType>()) {
        SCOPED_TRACE(kit::rawValue(step));
        // With false each step lasts half a second, even none. With true the time depends on the
        // step: 0 for none, 2 for the opening and melee, 1 for the rest. No weapon is passed in,
        // so 2.0 is melee's time without one.
        EXPECT_EQ(EnemyViewController::stepInterval(step, false), 0.5);
        const double expected = step == B::none ? 0 : (step == B::newFight || step == B::melee ? 2.0 : 1.0);
        EXPECT_EQ(EnemyViewController::stepInterval(step, true), expected);
    }
}

TEST_F(EnemyViewControllerTest, aFleeAsksFirstThenTheStopStepLastsHalfASecond)
{
    openFight(sturdyEnemy());
    const std::string flee = page->stopButton->accessibilityLabel();
    ASSERT_TRUE(screen->tap(flee));
    ASSERT_TRUE(screen->has("Yes, try to Leave"));
    // Asking is not an attempt yet, so it costs nothing. The 5 are counted once the player
    // confirms.
    EXPECT_EQ(page->playerStaminaExertionCount, 0);
    screen->advance(0.5);   // the asking press's step ends
    ASSERT_TRUE(screen->tap("Yes, try to Leave"));
    screen->advance(0.3);
    EXPECT_TRUE(page->isLeaveBattlePrematurelyBeenAttemptedAlready);
    EXPECT_EQ(page->playerStaminaExertionCount, 5);
    // The outcome is settled by the press, well before the step ends. The roll is not scripted, so
    // either result is fine; what counts is that this same step becomes the current one below.
    const auto next = page->nextTransactionType;
    EXPECT_TRUE(next == B::fleeMeleeSuccess || next == B::fleeMeleeFailure);
    // 0.3 and 0.19 make 0.49 seconds, still inside the step; the next 0.01 completes the half
    // second.
    screen->advance(0.19);
    EXPECT_FALSE(page->isAllProgressButtonsEnabled);
    screen->advance(0.01);
    EXPECT_TRUE(page->isAllProgressButtonsEnabled);
    EXPECT_EQ(page->currentTransactionType, next);
}

TEST_F(EnemyViewControllerTest, aFleeThatFailsWithNoHealthLeftSetsUpTheDefeat)
{
    auto enemy = sturdyEnemy();
    enemy->attack->setCurrentValue(100000);
    openFight(enemy);
    page->isLeaveBattlePrematurelyBeenAttemptedAlready = true;
    page->conflictFacade->fleeSuccessPercentage = 0;   // every roll fails
    Player::shared().stats->health->setValue(1);
    page->stopButtonPressed();
    screen->advance(0.5);
    // The failed flee gave the enemy its strike. Health stops at 0, however far 100000 goes beyond
    // the 1 that was left.
    EXPECT_EQ(playerHealth(), 0);
    EXPECT_EQ(page->currentTransactionType, B::unconscious);
    EXPECT_EQ(page->nextTransactionType, B::none);
    EXPECT_TRUE(screen->has("Accept defeat"));
    EXPECT_EQ(Player::shared().environ->lastEnemy->currentEnemyHealth, 0);
}

TEST_F(EnemyViewControllerTest, aSharkFightOffersNoWayOut)
{
    openFight(sturdyEnemy(EnemyType::shark));
    // The button is checked twice, as hidden and as absent from what a screen reader finds.
    EXPECT_TRUE(page->stopButton->hidden);
    EXPECT_FALSE(screen->has(page->stopButton->accessibilityLabel()));
}

TEST_F(EnemyViewControllerTest, theAimBarSpeedFollowsTheSneakDifficulty)
{
    for (const auto& [difficulty, speed] :
         std::vector<std::pair<std::int64_t, double>>{{99, 1.54125}, {50, 3.5625}, {1, 5.58375}}) {
        SCOPED_TRACE(difficulty);
        // The three points lie on one line: speed = 5.625 - 0.04125 * difficulty. For 50 that is
        // 5.625 - 2.0625 = 3.5625, so a higher percentage means a slower bar.
        EXPECT_NEAR(EnemyViewController::swingerSpeedFor(difficulty), speed, 1e-9);
    }
}

TEST_F(EnemyViewControllerTest, underAScreenReaderOnlyTheTargetMovesAndItsWindowIsHeard)
{
    openHunt(sturdyEnemy());
    const double playerX = page->playerMovingImageView->frame().origin.x;
    const double targetX = page->targetMovingView->frame().origin.x;
    const double width = page->targetMovingImageView->frame().size.width;
    // The target grows with the same percentage that slows the bar: at 50 it is (40 + 50) * 1.5 =
    // 135 points wide.
    EXPECT_DOUBLE_EQ(width, (40.0 + static_cast<double>(page->conflictFacade->sneakDifficultyPercentage)) * 1.5);
    // Called only to throw away the sounds of the opening.
    soundsPlayed();
    screen->advance(0.2);   // ten ticks of 0.02 s
    EXPECT_DOUBLE_EQ(page->playerMovingImageView->frame().origin.x, playerX);
    // The target moves left by swingerSpeed each tick. The player's icon stands still because the
    // fixture reports a running screen reader.
    EXPECT_NEAR(page->targetMovingView->frame().origin.x, targetX - 10 * page->swingerSpeed, 1e-9);

    // Run until the player's icon lies inside the enemy's: that moment is announced once.
    bool heard = false;
    // Advances one tick at a time and looks after each, so the tap below falls in the tick of the
    // announcement, while the target is still in place.
    for (int tick = 0; tick < 2000 && !heard; ++tick) {
        screen->advance(0.02);
        const auto said = screen->announcements();
        heard = std::find(said.begin(), said.end(), "Player icon inside Enemy icon") != said.end();
    }
    ASSERT_TRUE(heard);
    ASSERT_TRUE(screen->tap("Select to Sneak"));
    EXPECT_EQ(page->nextTransactionType, B::newBow);
    EXPECT_TRUE(page->isFirstArrowThatIsGuaranteedHit);
    EXPECT_EQ(screen->scheduledTimers(), 1u);   // the step timer; the aim bar has stopped
    screen->advance(1);
    EXPECT_EQ(page->currentTransactionType, B::newBow);
    EXPECT_TRUE(screen->has("Shoot at " + page->enemy->displayName + " (" +
                            std::to_string(page->conflictFacade->rangedHitSuccessPercentage) + "%)"));
}

TEST_F(EnemyViewControllerTest, thePopSoundsWhileTheCentresAreWithinTwoPoints)
{
    openHunt(sturdyEnemy());
    soundsPlayed();
    int pops = 0;
    for (int tick = 0; tick < 2000; ++tick) {
        screen->advance(0.02);
        // Measured after the advance, so the distance belongs to the same tick as the sounds read
        // next.
        const double apart = std::abs(page->playerMovingImageView->frame().center().x - page->targetMovingView->frame().center().x);
        const auto sounds = soundsPlayed();
        const bool popped = std::find(sounds.begin(), sounds.end(), "sound: sonavel_pop2") != sounds.end();
        // Checked both ways: a pop outside the two points fails, and so does a silent tick inside
        // them.
        EXPECT_EQ(popped, apart < 2) << apart;
        pops += popped ? 1 : 0;
        // Once a pop has been heard and the centres are more than 50 points apart, the pass is
        // over and there is nothing left to see in it.
        if (pops > 0 && apart > 50) break;
    }
    // Without at least one pop, the comparisons above would have held on silence alone.
    EXPECT_GT(pops, 0);
}

// Heard, not only recorded: each pop starts when a tick finds the centres within two
// points, and is over before the next tick, so nothing sounds outside the window.
TEST_F(EnemyViewControllerTest, thePopsHeardFallInsideTheSneakWindow)
{
    // Only the pop is made, so that the file holds nothing else (no fight music, no cry).
    kit::Audio::setSoundMaker([](const std::string& name) { return name == "sonavel_pop2" ? makeGameSound(name) : nullptr; });
    kit::Audio::renderToFile(dataDir / "heard.wav");
    auto& clock = kit::RunLoop::main();
    // Read right after the rendering starts, so that a pop's time since start is also its place in
    // the file, in seconds.
    const double start = clock.now();
    // When each pop was played (the clock stands at the tick's time), and how far apart the
    // centres were then.
    std::vector<std::pair<double, double>> pops;
    // Set before the hunt opens so that no pop is missed. The callback refers to locals of this
    // test, so it has to be taken off before they go out of scope.
    kit::Audio::setListener([&](const kit::AudioEvent& event) {
        if (event.kind != kit::AudioEvent::Kind::play || event.name != "sonavel_pop2") return;
        pops.emplace_back(clock.now() - start, std::abs(page->playerMovingImageView->frame().center().x -
                                                        page->targetMovingView->frame().center().x));
    });
    openHunt(sturdyEnemy());
    // The icons meet for a tick or two a pass; three passes' worth of pops.
    for (int tick = 0; tick < 6000 && pops.size() < 3; ++tick) screen->advance(0.02);
    // The loop stops in the tick that played the last pop. This tenth of a second lets its 0.012
    // seconds reach the file.
    screen->advance(0.1);
    kit::Audio::setListener(nullptr);
    // Closed before reading, so that the file is complete.
    kit::Audio::closeOutput();
    const auto wav = testsupport::readWav(dataDir / "heard.wav");
    ASSERT_TRUE(wav);
    ASSERT_GE(pops.size(), 3u);

    // Shorter than the 0.02 seconds between ticks, so a pop ends before the next tick decides
    // whether there is another.
    constexpr double popSeconds = 0.012;
    const double rate = wav->sampleRate;
    for (const auto& [time, apart] : pops) {
        EXPECT_LT(apart, 2);
        // Each recorded pop has to be audible in its own stretch of the file, not merely listed as
        // an event.
        EXPECT_GT(testsupport::peak(wav->between(time, time + popSeconds)), 0.3f) << time;
    }
    for (std::size_t i = 0; i < wav->samples.size(); ++i) {
        // The check the other way round: a sample that is not silent must lie within some pop. The
        // slack is a rounding margin at the start and one sample's length at the end.
        if (wav->samples[i] == 0) continue;
        const double t = static_cast<double>(i) / rate;
        ASSERT_TRUE(std::any_of(pops.begin(), pops.end(), [&](const auto& pop) {
            return t >= pop.first - 1e-9 && t < pop.first + popSeconds + 1 / rate;
        })) << "heard at " << t;
    }
}

TEST_F(EnemyViewControllerTest, aFailedSneakOnAFirstRealmImpScaresItAway)
{
    openHunt(sturdyEnemy(EnemyType::imp));
    // Far from the target at once: the player's icon starts at the rail's left end.
    ASSERT_TRUE(screen->tap("Select to Sneak"));
    // The failed sneak is settled at the press; the step itself changes only after its second has
    // passed.
    EXPECT_EQ(page->nextTransactionType, B::sneakFailFlee);
    screen->advance(1);
    EXPECT_EQ(page->currentTransactionType, B::sneakFailFlee);
    EXPECT_TRUE(screen->has("Give up"));
    screen->tap("Give up");   // leaves without asking
    screen->advance(1);
    // The root is on top again, so this one press left the page, unlike the hunt above where the
    // player is asked first.
    EXPECT_EQ(stack->topViewController(), stack->viewControllers().front().get());
    EXPECT_EQ(Player::shared().environ->lastEnemy->currentEnemyIndex, 0);
}

TEST_F(EnemyViewControllerTest, theDragonFightResumesAnUnfinishedDragonAndItsEndEndsTheAttack)
{
    Dragon::shared().isAttacking = true;
    open([](PagePresenter& presenter) { presenter.showDragonFight(); });
    EXPECT_EQ(page->enemy->type, EnemyType::dragon);
    EXPECT_EQ(page->currentTransactionType, B::newFight);
    EXPECT_TRUE(Dragon::shared().isAttacking);
    const auto index = page->enemy->enemyIndex;
    page->enemy->health->setCurrentValue(7);
    // Writes the dragon's 7 health to the last enemy's record, from which the second opening takes
    // up the same dragon instead of a new one.
    page->conflictFacade->saveLastEnemy();
    screen.reset();

    open([](PagePresenter& presenter) { presenter.showDragonFight(); });
    EXPECT_EQ(page->enemy->enemyIndex, index);
    EXPECT_EQ(page->enemy->health->currentValue(), 7);
    // The kill ends the dragon's attack.
    page->enemy->health->setCurrentValue(0);
    page->nextTransactionType = B::lootDeadEnemy;
    // Moves the page into the step set above without a press or a timer, so the kill's effects
    // come at once, whatever the fight would have rolled.
    page->setupTransaction();
    EXPECT_FALSE(Dragon::shared().isAttacking);
    // Outside the dragons' hive the first realm's dragon speaks of The Beyond.
    EXPECT_THAT(screen->screen(), testing::Contains("Spirit Guide appears saying: You defeated a Dragon and won some loot! But "
                                                    "wait... there is More Detail under 'Learn more'..."));
    // The guide is closed first, then the two cards; only after that can the loot button be read.
    ASSERT_TRUE(screen->tap("Close Spirit Guide"));
    screen->advance(1);
    // The hunter's and the dragon slayer's achievements come up over the page.
    for (int popup = 0; popup < 2; ++popup) {
        ASSERT_TRUE(screen->tap("Close achievements pop-up"));
        screen->advance(1);
    }
    EXPECT_TRUE(screen->has("Loot beaten " + page->enemy->displayName));
}

TEST_F(EnemyViewControllerTest, lootingAKillCountsItForEveryQuestAfterThatEnemy)
{
    // The first kill's achievement card would stand over the loot button.
    UserDefaultsFacade::setBool("hunter", true);
    auto& quests = *Player::shared().quests;
    // Makes a regular quest after whichever type it is given, the tree orc included.
    const auto goblinHunt = [](EnemyType type) {
        auto quest = std::make_shared<KillQuest>(QuestCategory::regular);
        quest->enemyType = type;
        return quest;
    };
    const auto first = goblinHunt(EnemyType::goblin);
    const auto second = goblinHunt(EnemyType::goblin);
    // Only the category differs from the first quest. A daily quest has to count the same kill
    // too.
    second->category = QuestCategory::daily;
    const auto other = goblinHunt(EnemyType::treeOrc);
    for (const auto& quest : {first, second, other}) quests.activeQuests.push_back(quest);

    openFight(sturdyEnemy(EnemyType::goblin));
    page->enemy->health->setCurrentValue(0);
    page->nextTransactionType = B::lootDeadEnemy;
    // Enters the loot step directly, as in the dragon's test, so no blow needs to land.
    page->setupTransaction();
    EXPECT_EQ(first->currentKillCount, 0);   // counted at the loot, not at the blow
    ASSERT_TRUE(screen->tap("Loot beaten " + page->enemy->displayName));
    EXPECT_EQ(first->currentKillCount, 1);
    EXPECT_EQ(second->currentKillCount, 1);
    EXPECT_EQ(other->currentKillCount, 0);
}

TEST_F(EnemyViewControllerTest, anEnemyFightDoesNotOpenOverAnother)
{
    openFight(sturdyEnemy());
    // A second presenter on the same stack has no memory of the first fight, so the refusal must
    // come from what is on the stack. The size stays at 2, the root and the first fight.
    PagePresenter presenter(stack.get());
    presenter.showEnemyFight(sturdyEnemy(), false, {});
    screen->advance(0.01);
    EXPECT_EQ(stack->viewControllers().size(), 2u);
}

}

namespace tarnix {

TEST_F(EnemyViewControllerTest, autoFightPressesOnUntilHealthFallsBelowHalf)
{
    // The award and the switch are both in place before the page opens, because the page takes
    // over its auto fight setting as it starts.
    Player::shared().inventory->addItem(std::make_shared<SpecialItem>(SpecialItemType::clanSkill1, 1), 1);
    kit::UserDefaults::standard().setBool(true, EnemyViewController::speedBattleOnOffKey);
    auto enemy = sturdyEnemy();
    // Without attack the enemy leaves the player at full health, so the auto fight stops only when
    // the test lowers it.
    enemy->attack->setCurrentValue(0);
    openFight(enemy);
    ASSERT_TRUE(page->isSpeedBattleSelected);
    EXPECT_TRUE(screen->has("Clan award auto fight is on."));
    page->progressButtonPressed();
    EXPECT_TRUE(page->isSpeedBattleRunning);
    screen->advance(2 * 3 + 0.01);   // three rounds of 2 s: the first pressed, two more by themselves
    // Each press counts 1: the one by hand at 0 seconds and those the page makes at 2, 4 and 6.
    // The extra 0.01 above carries the clock past the last.
    EXPECT_EQ(page->playerStaminaExertionCount, 4);
    soundsPlayed();
    // Below half of the player's 100. The page notices at the end of the running round, hence the
    // 2 seconds that follow.
    Player::shared().stats->health->setValue(40);
    screen->advance(2);
    const auto sounds = soundsPlayed();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "priority sound: sonavel_autoFightOff"), 1) << testing::PrintToString(sounds);
    EXPECT_FALSE(page->isSpeedBattleRunning);
    const auto exertion = page->playerStaminaExertionCount;
    // Three round times with no press from the page; the count staying put shows that the auto
    // fight is off and not just late.
    screen->advance(6);
    EXPECT_EQ(page->playerStaminaExertionCount, exertion);   // the player goes on by hand
}

TEST_F(EnemyViewControllerTest, withoutTheClanAwardAutoFightIsStoredOff)
{
    kit::UserDefaults::standard().setBool(true, EnemyViewController::speedBattleOnOffKey);
    openFight(sturdyEnemy());
    EXPECT_FALSE(page->isSpeedBattleSelected);
    // The fallback is true, so the false must have been written by the page over the true stored
    // above.
    EXPECT_FALSE(UserDefaultsFacade::boolValue(EnemyViewController::speedBattleOnOffKey, true));
}

}
