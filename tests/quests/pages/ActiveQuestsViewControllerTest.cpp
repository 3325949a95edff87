// The active quests as a player hears them: five slots with each quest's heading, progress
// and cancel button, removal only where the game allows it, and a cancel button that still
// acts on the quest it showed when the quest book changed under the page.
#include "quests/pages/ActiveQuestsViewController.hpp"

#include "items/HomeItem.hpp"
#include "quests/JournalEntry.hpp"
#include "quests/KillQuest.hpp"
#include "quests/PlayerJournal.hpp"
#include "quests/pages/QuestPagesFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tarnix {
namespace {

// Expected texts are built from the quest objects themselves, so a test needs no fixed enemy or
// number. Quests go into the shared list first and the page is opened after, because the page
// shows what the list held then.
class ActiveQuestsViewControllerTest : public QuestPagesFixture {
protected:
    // Puts the quest straight into the active list, past the offer page and its question. The
    // returned pointer is the same object the list holds, so later changes to it reach the list
    // too.
    static std::shared_ptr<KillQuest> takeKillQuest(QuestCategory category = QuestCategory::regular)
    {
        auto quest = std::make_shared<KillQuest>(category);
        quests().activeQuests.push_back(quest);
        return quest;
    }
    static std::string heading(const Quest& quest) { return kit::spokenText(quest.headerText().string()); }
    // Finds the button by its spoken label, which contains the quest's heading. Two quests with
    // the same heading therefore cannot be told apart here; a test that needs one of them must
    // make the headings differ.
    bool cancel(const Quest& quest) { return screen->tap("Cancel " + heading(quest) + " Quest"); }
    // Asks the page for each row's height instead of measuring the table. A row for which the page
    // gives no height counts as 0, so it shows up in the comparison rather than being skipped.
    static std::vector<double> rowHeights(ActiveQuestsViewController& page)
    {
        std::vector<double> heights;
        for (int row = 0; row < page.numberOfRowsInSection(*page.tableView, 0); ++row) {
            heights.push_back(page.heightForRowAt(*page.tableView, {0, row}).value_or(0));
        }
        return heights;
    }
    bool showsStarting(const std::string& start) const
    {
        const auto lines = screen->screen();
        // rfind with position 0 can match only at the start of the line, so the rest may vary, but
        // a line that merely contains the text later does not count.
        return std::any_of(lines.begin(), lines.end(), [&](const auto& line) { return line.rfind(start, 0) == 0; });
    }
};

}

TEST_F(ActiveQuestsViewControllerTest, showsEachQuestWithItsProgressThenTheEmptySlots)
{
    const auto first = takeKillQuest();
    takeKillQuest();
    const auto daily = takeKillQuest(QuestCategory::daily);
    // One defeat of the first quest's enemy gives the "1 of" looked for below. The other quests
    // may or may not want the same enemy, so only the first one's progress is checked.
    quests().countDefeatedEnemy(first->enemyType);
    const auto page = open<ActiveQuestsViewController>();

    // Three quests at 350 and two empty slots at 150 fill the five places.
    EXPECT_EQ(rowHeights(*page), (std::vector<double>{350, 350, 350, 150, 150}));
    EXPECT_TRUE(screen->has("Active Quests"));
    const auto progress = kit::spokenText(first->progressText().string());
    EXPECT_NE(progress.find("1 of"), std::string::npos) << progress;
    // A quest is read with its progress first, then a blank line and the description. The parts
    // are joined before the conversion to spoken text, as one passage.
    EXPECT_TRUE(showsStarting(kit::spokenText(first->progressText().string() + "\n\n" +
                                              first->descriptionText().string())));
    EXPECT_TRUE(screen->has("Cancel " + heading(*daily) + " Quest"));
    EXPECT_TRUE(showsStarting("Empty Quest slot 4"));
    EXPECT_TRUE(showsStarting("Empty Quest slot 5"));
    // Slots are numbered from 1 across filled and empty ones: the daily quest holds slot 3, so the
    // first empty one is 4.
    EXPECT_FALSE(showsStarting("Empty Quest slot 3"));
}

TEST_F(ActiveQuestsViewControllerTest, anOldSaveWithMoreThanFiveQuestsShowsThemAll)
{
    for (int count = 0; count < 6; ++count) takeKillQuest();
    const auto page = open<ActiveQuestsViewController>();
    // Parentheses make six elements of 350; braces would make the two elements 6 and 350. With six
    // quests there is no empty row.
    EXPECT_EQ(rowHeights(*page), (std::vector<double>(6, 350)));
}

TEST_F(ActiveQuestsViewControllerTest, aShrineOfTheBeyondRemovesTheQuestAndLetsItsCastleOfferAnew)
{
    standAt(MapType::map2, 10, 13);   // a shrine
    const auto kept = takeKillQuest();
    const auto daily = takeKillQuest(QuestCategory::daily);
    takeKillQuest(QuestCategory::daily);   // two daily quests: only a damaged save has them
    // The remembered offer is the regular kill quest that stays active, not the daily one removed
    // below. That it is forgotten all the same shows offers are dropped by the type of quest, not
    // by identity.
    quests().lastOfferedQuests.push_back(kept);
    open<ActiveQuestsViewController>();

    ASSERT_TRUE(cancel(*daily));
    EXPECT_EQ(guideSays(), "Remove this Quest so you can add others?\n\nVisit each different Skull Castle within "
                           "The Beyond for different types of quests");
    ASSERT_TRUE(screen->tap("Remove Quest"));
    screen->advance(1);
    // Every daily quest goes, and the castles forget their offers of its kind.
    EXPECT_EQ(quests().activeQuests, (std::vector<std::shared_ptr<Quest>>{kept}));
    EXPECT_TRUE(quests().lastOfferedQuests.empty());
    EXPECT_EQ(Player::shared().journal->journalEntries.back()->comment, "You removed your Active quest");
    // With one quest left the first empty slot is 2, and it is heard without opening the page
    // again.
    EXPECT_TRUE(showsStarting("Empty Quest slot 2"));
}

TEST_F(ActiveQuestsViewControllerTest, elsewhereTheQuestStaysAndThePlayerHearsWhereToGo)
{
    const auto quest = takeKillQuest();
    // A shrine of the first realm does not count.
    MapQueries::shared().originalMapLayout().at(12).at(13) = std::make_shared<MapEnviron>(MapEnvironType::shrine);
    standAt(MapType::map1, 12, 13);
    open<ActiveQuestsViewController>();
    ASSERT_TRUE(cancel(*quest));
    EXPECT_EQ(guideSays(), "Cannot remove Quest.\n\nTo remove active quests, visit a Shrine within The Beyond or The "
                           "Infinite. Or visit an Active Quest Room within your Magical Home.");
    EXPECT_FALSE(screen->has("Remove Quest"));
    closeGuide();
    EXPECT_EQ(quests().activeQuests.size(), 1u);
}

TEST_F(ActiveQuestsViewControllerTest, theActiveQuestRoomAtHomeAllowsRemoval)
{
    takeKillQuest();
    standAt(MapType::map2, 12, 21);   // a home
    // The home square alone is not enough: without the room's item the answer is no. The item is
    // added only after leaving, and a newly opened page then gives the other answer from the same
    // square.
    EXPECT_FALSE(open<ActiveQuestsViewController>()->isAllowedToRemoveQuestsAtLocation);
    screen->tap("Opener");
    screen->advance(1);
    inventory().addItem(std::make_shared<HomeItem>(HomeItemType::homeActiveQuests, 1), 1);
    EXPECT_TRUE(open<ActiveQuestsViewController>()->isAllowedToRemoveQuestsAtLocation);
}

TEST_F(ActiveQuestsViewControllerTest, aButtonActsOnTheQuestItShowedAfterTheBookChanged)
{
    standAt(MapType::map2, 10, 13);
    // Level 1 here against 3 below keeps the two headings, and with them the cancel buttons'
    // labels, different.
    takeKillQuest()->level = 1;
    const auto second = takeKillQuest();
    second->level = 3;   // heard apart from the first
    const auto page = open<ActiveQuestsViewController>();
    // The quest book empties while the page still shows both quests.
    quests().activeQuests.clear();
    ASSERT_TRUE(cancel(*second));
    // The page must hold the quest itself. Looking it up again by its row, 1, would reach past the
    // end of the list, which is empty by now.
    EXPECT_EQ(page->lastSelectedQuest, second);
    ASSERT_TRUE(screen->tap("Remove Quest"));
    screen->advance(1);
    EXPECT_TRUE(quests().activeQuests.empty());
    // After the removal the page follows the list again: the first quest, still shown until then,
    // is gone too and slot 1 is empty.
    EXPECT_TRUE(showsStarting("Empty Quest slot 1"));
}

}
