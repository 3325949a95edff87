// The drinking page: a sip a tick until the water is full, the sound at each tenth, one
// journal line and one experience point, and the bar read out as it fills.
#include "activities/pages/DrinkViewController.hpp"

#include "activities/pages/RestPagesFixture.hpp"
#include "kit/NavigationItem.hpp"

namespace tarnix {
namespace {

class DrinkViewControllerTest : public RestPagesFixture {};

}

// The first sip comes with the press, so at a tenth of a second each the 63 sips fall between 0
// and 6.2 seconds. The tick at 6.3 finds the water full and finishes, which is why the clock stops
// at 6.25 first.
TEST_F(DrinkViewControllerTest, fromThirtySevenDrinksSixtyThreeSipsThenReturns)
{
    stats().water->setValue(37);
    const auto xp = stats().xp;
    auto page = open<DrinkViewController>();
    EXPECT_EQ(screen->screen().front(), "Drink water, heading");
    EXPECT_TRUE(page->navigationItem().hidesBackButton());
    EXPECT_TRUE(screen->has("Eve's Water is:"));
    soundsPlayed();
    page->buttonDrinkWaterPressed();
    screen->advance(6.25);
    EXPECT_EQ(stats().water->currentValue(), 100);
    EXPECT_FALSE(isBackAtOpener()) << "the finishing tick comes one interval after the last sip";
    screen->advance(0.05);
    EXPECT_TRUE(isBackAtOpener());
    EXPECT_EQ(page->waterUnitsDrank, 63);
    const auto sounds = soundsPlayed();
    EXPECT_EQ(countOf(sounds, "sonavel_drink"), 6);     // after the sips at 40, 50 … 90
    EXPECT_EQ(countOf(sounds, "sonavel_good"), 1);
    EXPECT_EQ(lastJournalLine(), PlayerJournal::textWithGains("Drank water", std::vector<StatImpact>{{StatType::water, 63}}, std::nullopt));
    // The point is for the visit and not for each sip, so 63 sips still add just one.
    EXPECT_EQ(stats().xp, xp + 1);
    const auto heard = screen->announcements();
    EXPECT_EQ(countOf(heard, "Eve's Water is: 50%"), 1);
    // Matched by a part of the text, because the announcement carries the gains as well.
    EXPECT_EQ(std::count_if(heard.begin(), heard.end(),
                            [](const auto& line) { return line.find("Drank water") != std::string::npos; }),
              1);
    EXPECT_NE(heard.back().find("+63 Water"), std::string::npos);
    // A repeating timer left behind would go on ticking after the page has closed.
    EXPECT_EQ(screen->scheduledTimers(), 0u);
}

TEST_F(DrinkViewControllerTest, atFullWaterFinishesAtOnceWithNothingGained)
{
    const auto xp = stats().xp;
    auto page = open<DrinkViewController>();
    page->buttonDrinkWaterPressed();
    // No time has to pass: the tick that comes with the press already finds the water full.
    screen->runPending();
    EXPECT_TRUE(isBackAtOpener());
    EXPECT_EQ(lastJournalLine(), PlayerJournal::textWithGains("Drank water", std::vector<StatImpact>{{StatType::water, 0}}, std::nullopt));
    EXPECT_EQ(stats().xp, xp + 1);
}

TEST_F(DrinkViewControllerTest, theGoldenBoostShowsWhenDrinkingStartsAndSipsFourTimesAsFast)
{
    stats().water->setValue(90);
    // Built by hand instead of through open, because the boost has to be set before the page is
    // pushed.
    auto page = kit::Storyboard("Actions").instantiate<DrinkViewController>("DrinkViewController");
    page->isDrinkBoosted = true;
    stack->pushViewController(page, false);
    screen->runPending();
    EXPECT_FALSE(screen->has("+ Golden boost is active"));
    page->buttonDrinkWaterPressed();
    EXPECT_TRUE(screen->has("+ Golden boost is active"));
    EXPECT_EQ(page->drinkingTimer->interval(), 0.025);
    // A second start keeps the one timer.
    page->buttonDrinkWaterPressed();
    EXPECT_EQ(screen->scheduledTimers(), 1u);
    // Ten sips from 90 fall between 0 and 0.225 seconds, and the finishing tick comes at 0.25.
    screen->advance(0.25);
    EXPECT_TRUE(isBackAtOpener());
    EXPECT_EQ(page->waterUnitsDrank, 10);
}

}
