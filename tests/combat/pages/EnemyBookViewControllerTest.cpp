/*
 * Opens the enemy book on a navigation stack and reads it through its controls, its spoken lines
 * and what it saves. The counters live in shared stores keyed by enemy id, so a test writes them
 * first and then opens the book, which shows what it finds there. Opening a second time builds a
 * new book, which shows what lasts from one visit to the next. The last tests follow a tap on an
 * entry into its pop-up, on to the share sheet and back to the refreshed book.
 */
#include "combat/pages/EnemyBookViewController.hpp"

#include "combat/EnemyGenerator.hpp"
#include "combat/ProceduralEnemy.hpp"
#include "combat/pages/CombatPageTest.hpp"
#include "combat/pages/EnemyPopupViewController.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "kit/Label.hpp"
#include "kit/NavigationController.hpp"
#include "kit/ShareSheet.hpp"
#include "state/EnemyEncountersStore.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomCollectionViewCell.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/CustomTextView.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace tarnix {

class EnemyBookViewControllerTest : public CombatPageTest {
protected:
    // Each call replaces the stack, the driver and the page, so a pointer taken from an earlier
    // book must not be used after it. Saved defaults and encounter records carry over. The plain
    // controller at the root leaves the book as a pushed page, as it is in a stack with something
    // to go back to.
    void open()
    {
        stack = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
        screen = std::make_unique<kit::testing::ScreenDriver>(stack);
        auto book = kit::Storyboard("More").instantiate<EnemyBookViewController>("EnemiesKilledViewController");
        stack->pushViewController(book, false);
        screen->advance(0.01);
        // The stack owns the book; page only borrows it.
        page = book.get();
    }

    // Sets both counters outright rather than adding to them, and makes the record if the enemy
    // has none yet. A later call for the same enemy replaces the earlier numbers.
    static void count(const Enemy& enemy, std::int64_t seen, std::int64_t killed)
    {
        auto* record = EnemyEncountersStore::fetchOrCreateEncounter(enemy.enemyId);
        record->seenCount = seen;
        record->killedCount = killed;
    }

    // Looks in the grassland pool alone and gives null when it holds no enemy of that purity, so
    // callers check the result before using it.
    static std::shared_ptr<Enemy> firstProcedural(EnemyPurity purity)
    {
        const auto& pool = EnemyGenerator::shared().allProceduralGrasslandBiomeEnemies;
        const auto found = std::find_if(pool.begin(), pool.end(),
                                        [&](const auto& enemy) { return enemy->proceduralEnemy->purity == purity; });
        return found == pool.end() ? nullptr : *found;
    }

    // The words under the first group's entry.
    CustomLabel* entryLabel(int item) const
    {
        // Items count from 0 while the placeholders count from 1, so item 0 is "Enemy 1". A
        // missing cell or one of another class ends as null.
        auto* cell = dynamic_cast<CustomCollectionViewCell*>(page->collectionView->cellForItem(kit::IndexPath::forItem(item, 0)));
        return cell ? cell->label : nullptr;
    }

    // The screen's lines that hold the text.
    std::vector<std::string> linesWith(const std::string& text) const
    {
        // Matches anywhere in a line and keeps repeats, so the size of the result also shows
        // whether a line is read twice.
        std::vector<std::string> found;
        for (const auto& line : screen->screen()) {
            if (line.find(text) != std::string::npos) found.push_back(line);
        }
        return found;
    }

    std::shared_ptr<kit::NavigationController> stack;
    std::unique_ptr<kit::testing::ScreenDriver> screen;
    EnemyBookViewController* page = nullptr;
};

TEST_F(EnemyBookViewControllerTest, aFreshGameShowsEveryEnemyAsAnOutlineUnderItsPlaceholder)
{
    open();
    EXPECT_EQ(page->title(), "Vandry Book");
    // The total is summed from the page's own groups, so the heading is checked against what the
    // book lists and not against a fixed number.
    std::size_t total = 0;
    for (const auto& group : page->enemyGroups) total += group.size();
    EXPECT_EQ(page->headingLabel->text(),
              "Defeated 0 of " + std::to_string(total) + " Vandries.\nSelect Vandries for clues on\ndefeating them all!");
    EXPECT_TRUE(screen->has("Zozarudad Enemy 1 undefeated."));
    EXPECT_TRUE(screen->has("Zozarudad Enemy 2 undefeated."));
    EXPECT_TRUE(screen->has("The Beyond Enemy 1 undefeated."));

    const Enemy demon(EnemyType::demon, MapType::map1, true);
    const Enemy dragon(EnemyType::dragon, MapType::map1, true);
    const Enemy goblin(EnemyType::goblin, MapType::map1, true);
    EXPECT_EQ(EnemyBookViewController::outlineImageName(demon), "iconOutlineBoss");
    EXPECT_EQ(EnemyBookViewController::outlineImageName(dragon), "iconOutlineDragon");
    EXPECT_EQ(EnemyBookViewController::outlineImageName(goblin), "iconOutline");

    // The procedural enemies show no placeholder number: the 0 passed as position leaves no trace
    // in the wording. A crossbreed is told apart by its mutation index, which is spoken but not
    // shown.
    const auto cross = firstProcedural(EnemyPurity::Crossbreed);
    ASSERT_NE(cross, nullptr);
    const auto crossText = EnemyBookViewController::entryText(*cross, 0);
    EXPECT_EQ(crossText.text, "Crossbreed Undefeated");
    EXPECT_EQ(crossText.accessibilityLabel,
              cross->realmName() + " Crossbreed Undefeated. Mutation " + std::to_string(cross->enemyIndex));
    EXPECT_EQ(EnemyBookViewController::outlineImageName(*cross), "iconOutlineCross");
    // A pool without a purebred is allowed, so this part runs only when there is one. The
    // crossbreed above is required.
    if (const auto pure = firstProcedural(EnemyPurity::Purebred)) {
        EXPECT_EQ(EnemyBookViewController::entryText(*pure, 0).accessibilityLabel, pure->realmName() + " Purebred Undefeated.");
    }
}

TEST_F(EnemyBookViewControllerTest, anEntryReadsItsSightingsThenItsDefeatsIncludingOldCounters)
{
    // The first three enemies of the pool are the first three items of the book's first group,
    // which is why entryLabel(0) and entryLabel(1) find the first two below.
    const auto& zozarudad = EnemyGenerator::shared().allMap1Enemies;
    const auto& seen = *zozarudad[0];
    const auto& beaten = *zozarudad[1];
    const auto& remembered = *zozarudad[2];
    count(seen, 3, 0);
    // Three sightings and one defeat: the entry then reads only the defeat, so a kill takes
    // precedence over the sightings.
    count(beaten, 3, 1);
    // Counted before the encounter records existed.
    UserDefaultsFacade::setInteger("EnemySeenCountKey" + remembered.enemyId, 4);
    // The old counter is in place before the book opens. The third enemy gets no encounter record
    // here, and its 4 sightings still show.
    open();

    EXPECT_TRUE(screen->has(seen.displayName + " seen 3, but not defeated."));
    EXPECT_TRUE(screen->has(beaten.displayName + " defeated 1."));
    auto* seenLabel = entryLabel(0);
    ASSERT_NE(seenLabel, nullptr);
    EXPECT_EQ(seenLabel->text(), seen.displayName + " (seen 3)");
    EXPECT_EQ(seenLabel->textColor, kit::Color::purple());
    auto* beatenLabel = entryLabel(1);
    ASSERT_NE(beatenLabel, nullptr);
    EXPECT_EQ(beatenLabel->text(), beaten.displayName + " (defeated 1)");
    EXPECT_EQ(beatenLabel->textColor, kit::Color::black());
    EXPECT_TRUE(screen->has(remembered.displayName + " seen 4, but not defeated."));
    // The heading counts enemies with a defeat. Of the three set up here, only one has any;
    // sightings add nothing, whether from a record or from the old counter.
    EXPECT_EQ(page->headingLabel->text().rfind("Defeated 1 of ", 0), 0u);
}

TEST_F(EnemyBookViewControllerTest, aCollapsedGroupKeepsItsHeaderWithNoEntriesAcrossVisits)
{
    open();
    ASSERT_TRUE(screen->tap("Collapse section"));
    // The fallback is true, so a false can only be a value that was stored by the collapse.
    EXPECT_FALSE(UserDefaultsFacade::boolValue("ZozarudadSectionIdEnemiesExpandedCollapsedKey", true));
    EXPECT_FALSE(screen->has("Zozarudad Enemy 1 undefeated."));

    // The second book has to find the stored state by itself, since nothing is collapsed by hand
    // this time.
    open();
    EXPECT_EQ(page->collectionView->numberOfItems(0), 0);
    EXPECT_TRUE(screen->has("Expand section"));
    EXPECT_EQ(linesWith("ZOZARUDAD (0 of ").size(), 1u);
    EXPECT_TRUE(screen->has("The Beyond Enemy 1 undefeated."));
}

TEST_F(EnemyBookViewControllerTest, headersJumpOnAndTheLastLeadsBackToTheTop)
{
    open();
    const auto groups = std::to_string(page->enemyGroups.size());
    // Every header but the last is expected to give its place and lead on; the first is checked
    // here as "1 of" the number of groups.
    EXPECT_EQ(linesWith("ZOZARUDAD (0 of " + std::to_string(page->enemyGroups[0].size()) + ") section, 1 of " +
                                groups + ". Select for next section.")
                  .size(),
              1u);
    const auto last = page->enemyGroups.back().front()->realmName();
    std::string upper = last;
    // toupper needs a value in the range of unsigned char, hence the parameter type; a negative
    // char would be undefined behaviour.
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    EXPECT_EQ(linesWith(upper + " (0 of 25) section, Select for top section.").size(), 1u);
}

TEST_F(EnemyBookViewControllerTest, beatingEveryEnemyOfTheBeyondWinsItsAchievementWhenItsHeaderIsBuilt)
{
    const auto& beyond = EnemyGenerator::shared().allMap2Enemies;
    // Starts at 1 and leaves the first enemy unbeaten, so 26 of the 27 are done and the
    // achievement must not exist yet.
    for (std::size_t position = 1; position < beyond.size(); ++position) count(*beyond[position], 1, 1);
    open();
    EXPECT_EQ(linesWith("THE BEYOND (26 of 27)").size(), 1u);
    EXPECT_FALSE(UserDefaultsFacade::hasValue("secondMapKiller"));

    count(*beyond[0], 1, 1);
    // Beating the last enemy awards nothing by itself here. The award comes with the header, so
    // the book is opened again before the key is checked.
    open();
    EXPECT_EQ(linesWith("THE BEYOND (27 of 27)").size(), 1u);   // the header is built as it is read
    EXPECT_TRUE(UserDefaultsFacade::hasValue("secondMapKiller"));
    EXPECT_FALSE(UserDefaultsFacade::hasValue("firstMapKiller"));
}

TEST_F(EnemyBookViewControllerTest, anUnseenEntrysPopUpGivesItsRiddleAndCannotBeShared)
{
    open();
    const auto enemy = page->enemyGroups[0][0];
    ASSERT_TRUE(screen->tap("Zozarudad Enemy 1 undefeated."));
    screen->advance(1);
    auto* popup = dynamic_cast<EnemyPopupViewController*>(stack->topViewController());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title(), "Unknown Enemy");
    EXPECT_TRUE(screen->has("Seen: 0"));
    EXPECT_TRUE(screen->has("Defeated: 0"));
    // Before a sighting the text is where the enemy lives. Once it has been seen, the test below
    // expects its appearance instead.
    EXPECT_EQ(popup->enemyDescriptionTextView->text(), enemy->enemyDescriptor.habitatText(enemy->mapType));
    EXPECT_TRUE(popup->shareButton->hidden);
    // The button is hidden, so the method is called directly. It has to refuse on its own: a
    // message appears and no share sheet.
    popup->shareEnemy();
    screen->advance(1);
    EXPECT_FALSE(linesWith("Cannot share enemy details until they have been seen.").empty());
    EXPECT_FALSE(kit::ShareSheet::shared().isPresented());
}

TEST_F(EnemyBookViewControllerTest, aSeenEntrysPopUpSharesItsCountsAndClosingRefreshesTheBook)
{
    const auto enemy = EnemyGenerator::shared().allMap1Enemies[0];
    count(*enemy, 2, 1);
    open();
    ASSERT_TRUE(screen->tap(enemy->displayName + " defeated 1."));
    screen->advance(1);
    auto* popup = dynamic_cast<EnemyPopupViewController*>(stack->topViewController());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->title(), "The " + enemy->displayName);
    EXPECT_EQ(popup->enemyDescriptionTextView->text(), enemy->enemyDescriptor.appearanceText());
    ASSERT_TRUE(screen->tap("Share your progress with this " + enemy->displayName + " with others."));
    screen->advance(1);
    ASSERT_TRUE(kit::ShareSheet::shared().isPresented());
    EXPECT_EQ(kit::ShareSheet::shared().presented()->text,
              "Playing Vandry Quest. " + enemy->displayName + ", seen: 2, defeated: 1. Rarity: " + popup->rarityLabel->text());
    // The sheet is ended first, so that the pop-up's own close button can be used next.
    kit::ShareSheet::shared().finish(false);
    screen->advance(1);

    count(*enemy, 5, 4);   // beaten again meanwhile
    ASSERT_TRUE(screen->tap("Close Enemy Details Pop-up"));
    screen->advance(1);
    // The book under the pop-up is the same object as before. It was opened with 1 defeat, so
    // reading 4 afterwards shows that closing the pop-up made it read the counters again.
    EXPECT_EQ(stack->topViewController(), page);
    EXPECT_TRUE(screen->has(enemy->displayName + " defeated 4."));
}

}
