// The quest offer as a player hears it: a castle's offer by its kingdom and remembered until
// taken, the daily offer new at each showing with its cooldown restarted, and accepting
// through the Spirit Guide's question, or leaving without taking anything.
#include "quests/pages/OfferQuestsViewController.hpp"

#include "core/CooldownKeys.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "hub/PagePresenter.hpp"
#include "quests/pages/QuestPagesFixture.hpp"

#include <gtest/gtest.h>

namespace tarnix {
namespace {

// Offers are opened the way the game opens them and left through their own button, so each showing
// runs the page's whole course. What a showing leaves behind is then read from the shared quest
// book and the saved defaults.
class OfferQuestsViewControllerTest : public QuestPagesFixture {
protected:
    // The presenter puts the page on the stack without handing it back, so it is taken from the
    // top once the pending work is done. The cast gives null if some other page is there, which is
    // reported as a failure.
    std::shared_ptr<OfferQuestsViewController> show(QuestCategory category)
    {
        PagePresenter(stack.get()).showQuests(category);
        screen->runPending();
        auto page = std::dynamic_pointer_cast<OfferQuestsViewController>(stack->viewControllers().back());
        EXPECT_NE(page, nullptr);
        return page;
    }
    void leave()
    {
        ASSERT_TRUE(screen->tap("Close"));
        // Gives the page time to leave the stack, so that a following show() starts from the
        // opening page again.
        screen->advance(1);
    }
};

// The name only labels a failure. The realm and square decide which castle the player stands at,
// and with it the type of quest expected.
struct CastleCase {
    const char* name;
    MapType realm;
    std::int64_t row, column;
    QuestType offered;
};

}

TEST_F(OfferQuestsViewControllerTest, eachCastleOffersItsKingdomsKindAndRemembersIt)
{
    const CastleCase cases[] = {
        {"Galdor (g): kill", MapType::map2, 14, 15, QuestType::kill},
        {"kingdom f: delivery", MapType::map2, 24, 38, QuestType::delivery},
        {"kingdom h: fishing", MapType::map2, 35, 26, QuestType::fishing},
        {"kingdom i: kill", MapType::map2, 39, 10, QuestType::kill},
        {"The Infinite: bosses", MapType::mapInfinite, 5, 5, QuestType::bosses},
    };
    for (const auto& castle : cases) {
        SCOPED_TRACE(castle.name);
        // Two of the cases offer kill quests. Without clearing, the offer remembered from an
        // earlier castle could be taken for a later one's, and the list would hold more than the
        // single quest expected below.
        quests().lastOfferedQuests.clear();
        standAt(castle.realm, castle.row, castle.column);
        const auto first = show(QuestCategory::regular)->displayedQuest;
        EXPECT_EQ(first->type, castle.offered);
        EXPECT_EQ(first->category, QuestCategory::regular);
        leave();
        // Shown again without taking it: the very same quest, remembered once.
        EXPECT_EQ(show(QuestCategory::regular)->displayedQuest, first);
        EXPECT_EQ(quests().lastOfferedQuests, (std::vector<std::shared_ptr<Quest>>{first}));
        leave();
    }
}

TEST_F(OfferQuestsViewControllerTest, readsTheQuestThenItsTwoButtons)
{
    standAt(MapType::map2, 14, 15);
    const auto page = show(QuestCategory::regular);
    const auto& quest = *page->displayedQuest;
    // The offer reads the description before the progress, the reverse of the active quests page.
    const auto details = kit::spokenText(quest.descriptionText().string() + "\n\n" + quest.progressText().string());
    EXPECT_EQ(screen->screen(), (std::vector<std::string>{"Quest, heading", "Opener, button",
                                                          kit::spokenText(quest.headerText().string()), details,
                                                          "Accept Quest, button", "Close, button"}));
}

TEST_F(OfferQuestsViewControllerTest, aCastleOfTheFirstRealmRemembersNoOffer)
{
    // Turns the square into a castle for this test. A quest is still offered there, but unlike the
    // castles above it leaves the list of remembered offers empty.
    MapQueries::shared().originalMapLayout().at(12).at(13) = std::make_shared<MapEnviron>(MapEnvironType::castle);
    standAt(MapType::map1, 12, 13);
    const auto page = show(QuestCategory::regular);
    EXPECT_EQ(page->displayedQuest->type, QuestType::kill);
    EXPECT_TRUE(quests().lastOfferedQuests.empty());
}

TEST_F(OfferQuestsViewControllerTest, theDailyOfferIsNewAtEachShowingAndRestartsTheCooldown)
{
    const auto first = show(QuestCategory::daily)->displayedQuest;
    EXPECT_TRUE(first->isDaily());
    EXPECT_TRUE(UserDefaultsFacade::hasValue(questLastAcceptedDateTimeKey));
    EXPECT_TRUE(UserDefaultsFacade::hasValue(questLastAcceptedSecsPlayedKey));
    leave();
    // The first showing has already stored this value. Only by removing it can the check below
    // tell that the second showing writes it again.
    UserDefaultsFacade::remove(questLastAcceptedDateTimeKey);
    const auto second = show(QuestCategory::daily)->displayedQuest;
    // The first quest is still held here, so its address cannot be reused, and a different pointer
    // does mean a new quest.
    EXPECT_NE(second, first);
    EXPECT_TRUE(UserDefaultsFacade::hasValue(questLastAcceptedDateTimeKey));
    EXPECT_TRUE(quests().lastOfferedQuests.empty());
    // Merely showing the daily offer restarts the cooldown; the quest was neither taken nor
    // remembered.
    EXPECT_TRUE(quests().activeQuests.empty());
}

TEST_F(OfferQuestsViewControllerTest, acceptingAsksFirstAndTakesTheQuestShown)
{
    standAt(MapType::map2, 14, 15);
    const auto page = show(QuestCategory::regular);
    const auto quest = page->displayedQuest;
    ASSERT_TRUE(screen->tap("Accept Quest"));
    EXPECT_EQ(guideSays(), "Are you sure you want to accept the Quest: '" +
                               kit::spokenText(quest->headerText().string()) + "'?");
    // Closing the question takes nothing and stays on the offer.
    closeGuide();
    EXPECT_TRUE(quests().activeQuests.empty());
    // Two pages are on the stack: the opening one and the offer.
    EXPECT_EQ(stack->viewControllers().size(), 2u);

    ASSERT_TRUE(screen->tap("Accept Quest"));
    // The question mark tells the guide's button from the page's own "Accept Quest", which only
    // asks.
    ASSERT_TRUE(screen->tap("Accept Quest?"));
    screen->advance(1);
    EXPECT_EQ(quests().activeQuests, (std::vector<std::shared_ptr<Quest>>{quest}));
    EXPECT_EQ(quests().lastOfferedQuests, (std::vector<std::shared_ptr<Quest>>{quest}));   // one object in both
    // Accepting also closes the offer, leaving just the opening page.
    EXPECT_EQ(stack->viewControllers().size(), 1u);
}

TEST_F(OfferQuestsViewControllerTest, closeLeavesWithoutTakingTheQuest)
{
    standAt(MapType::map2, 14, 15);
    show(QuestCategory::regular);
    leave();
    EXPECT_EQ(stack->viewControllers().size(), 1u);
    EXPECT_TRUE(quests().activeQuests.empty());
}

}
