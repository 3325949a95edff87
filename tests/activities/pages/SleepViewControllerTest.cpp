// The sleeping page: the dream wheel, how long a dream takes, the stamina and journal line at
// waking, and the magic bed that picks the dreams once the page is on screen.
#include "activities/pages/SleepViewController.hpp"

#include "activities/pages/RestPagesFixture.hpp"
#include "hub/PagePresenter.hpp"
#include "kit/NavigationItem.hpp"

namespace tarnix {
namespace {

class SleepViewControllerTest : public RestPagesFixture {
protected:
    // Used on freshly opened pages, where no dreams are chosen yet. ASSERT needs a void function,
    // and a failure here ends the helper but not the test that called it.
    void pickDreams(int dreams)
    {
        ASSERT_TRUE(screen->adjust("Dreams", dreams));
    }
};

}

TEST_F(SleepViewControllerTest, theWheelNamesDreamsAndTheButtonTheirStamina)
{
    open<SleepViewController>();
    // Zero takes the plural and one alone takes the singular.
    EXPECT_EQ(SleepViewController::dreamsTitle(0), "0 dreams");
    EXPECT_EQ(SleepViewController::dreamsTitle(1), "1 dream");
    EXPECT_EQ(SleepViewController::dreamsTitle(10), "10 dreams");
    pickDreams(3);
    EXPECT_TRUE(screen->has("Sleep (+30% stamina)"));
}

// Pressing with the wheel untouched brings an alert and starts no timer, so the page does not fall
// asleep for zero dreams.
TEST_F(SleepViewControllerTest, noDreamsIsRefusedAndTheChoiceStays)
{
    auto page = open<SleepViewController>();
    page->sleepButtonPressed();
    EXPECT_TRUE(screen->has("No dreams selected."));
    EXPECT_TRUE(screen->has("Select more dreams to sleep on the picker. Then re-select the Sleep button"));
    ASSERT_TRUE(screen->chooseAlertAction("OK"));
    EXPECT_EQ(screen->scheduledTimers(), 0u);
}

// A dream takes 0.75 s. Empty stamina doubles that and a bag halves it, so with both the effects
// cancel out: 0.75 × 2 ÷ 2 = 0.75 s.
TEST_F(SleepViewControllerTest, aDreamTakesLongerOnEmptyStaminaAndShorterWithABag)
{
    struct Case {
        std::int64_t stamina;
        bool bag;
        double secondsPerDream;
    };
    for (const auto& [stamina, bag, secondsPerDream] :
         std::vector<Case>{{30, false, 0.75}, {0, false, 1.5}, {30, true, 0.375}, {0, true, 0.75}}) {
        SCOPED_TRACE(std::to_string(stamina) + (bag ? " with a bag" : ""));
        // Removes the bag left by an earlier case, so each case owns just what it names.
        inventory().items.clear();
        if (bag) ownItemId("sleepingBag");
        stats().stamina->setValue(stamina);
        auto page = open<SleepViewController>();
        pickDreams(2);
        ASSERT_TRUE(screen->tap("Sleep (+20% stamina)"));
        // Compared without a tolerance, which works because 0.375, 0.75 and 1.5 are exact in
        // binary.
        EXPECT_EQ(page->sleepTimer->interval(), secondsPerDream);
        // Stops 0.01 s short of the end and then steps 0.01 s past it. For the first case that is
        // 1.49 s, still asleep, and 1.51 s, awake and back.
        screen->advance(2 * secondsPerDream - 0.01);
        EXPECT_FALSE(isBackAtOpener());
        screen->advance(0.02);
        EXPECT_TRUE(isBackAtOpener());
        EXPECT_EQ(stats().stamina->currentValue(), stamina + 20);
    }
}

TEST_F(SleepViewControllerTest, tenDreamsFromEmptyGiveAHundredWithOneJournalLine)
{
    stats().stamina->setValue(0);
    const auto xp = stats().xp;
    open<SleepViewController>();
    pickDreams(10);
    ASSERT_TRUE(screen->tap("Sleep (+100% stamina)"));
    EXPECT_TRUE(screen->has("You are sleeping"));
    EXPECT_FALSE(screen->has("Dreams")) << "the wheel is out of reach while asleep";
    // Empty stamina means 1.5 s a dream, so the ninth ends at 13.5 s and the whole sleep at 15 s.
    // The page already says it is awake at 13.6 s, but leaves only with the last tick, before 15.1
    // s.
    screen->advance(13.6);
    EXPECT_TRUE(screen->has("Awake!"));
    EXPECT_FALSE(isBackAtOpener());
    screen->advance(1.5);
    EXPECT_TRUE(isBackAtOpener());
    EXPECT_EQ(stats().stamina->currentValue(), 100);
    EXPECT_EQ(stats().xp, xp + 2);
    // One line for the whole sleep, however many dreams it had.
    EXPECT_EQ(journalCount(), 1u);
    EXPECT_EQ(Player::shared().journal->journalEntries.back()->actionType, ActionType::inn);
    EXPECT_EQ(lastJournalLine(), PlayerJournal::textWithGains("Slept through 10 dreams",
                                                              std::vector<StatImpact>{{StatType::stamina, 100}}, std::nullopt));
    const auto heard = screen->announcements();
    EXPECT_EQ(countOf(heard, "9 dreams left"), 1);
    EXPECT_EQ(countOf(heard, "Awake!"), 1);
}

// From 20 to the maximum of 115 is 95, and 95 ÷ 11 is a little over 8, so the bed picks 8 dreams
// and gives 88: 108 in the end. A ninth would go past the maximum.
TEST_F(SleepViewControllerTest, theBedSleepsTheDreamsThatRefillStaminaOnceThePageIsShown)
{
    ownItemId("bed");
    ownItemId("staminaBonus");   // maximum 115, 11 a dream
    stats().stamina->setValue(20);
    // Built by hand instead of with open, so the test can look at the page between loading and
    // being shown.
    auto page = kit::Storyboard("Actions").instantiate<SleepViewController>("SleepDurationViewController");
    page->view();   // loads it
    EXPECT_FALSE(page->sleepTimer) << "not while the page loads";
    stack->pushViewController(page, false);
    screen->runPending();
    EXPECT_EQ(page->fullHoursToSleep, 8);
    ASSERT_TRUE(page->sleepTimer);
    // Eight dreams at 0.75 s take 6 s.
    screen->advance(6.1);
    EXPECT_TRUE(isBackAtOpener());
    EXPECT_EQ(stats().stamina->currentValue(), 108);
}

// With nothing to refill the bed picks zero dreams, which brings the same alert as pressing the
// button with an empty wheel.
TEST_F(SleepViewControllerTest, theBedAtFullStaminaSaysNoDreams)
{
    ownItemId("bed");
    open<SleepViewController>();
    EXPECT_TRUE(screen->has("No dreams selected."));
}

TEST_F(SleepViewControllerTest, onlyOneSleepingPageOpensFromTheActionPage)
{
    PagePresenter presenter(stack.get());
    // Both calls come before the queued work runs, as with a quick double tap, and must still lead
    // to one page above the opener.
    presenter.showSleep();
    presenter.showSleep();
    screen->runPending();
    EXPECT_EQ(stack->viewControllers().size(), 2u);
}

}
