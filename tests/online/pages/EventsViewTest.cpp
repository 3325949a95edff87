// The event banner on the manual clock: hidden until crafting opens or while the event is far
// off; the spoken time left at each of its boundaries and the countdown's digits; words that
// change a minute at most, and one announcement when the event itself changes.
#include "online/pages/EventsView.hpp"

#include "core/EventFacade.hpp"
#include "core/UnlockKeys.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "kit/Accessibility.hpp"
#include "kit/RunLoop.hpp"
#include "kit/ViewController.hpp"
#include "support/GameTest.hpp"
#include "support/ScreenDriver.hpp"
#include "ui/CustomLabel.hpp"

#include <gmock/gmock.h>

namespace tarnix {
namespace {

// Checks the event banner at exact moments by setting the run loop's manual clock relative to the
// end of a weekend event looked up once in SetUp. showAt sets the clock and the crafting flag,
// puts a new banner on a page of its own and refreshes it; tests that need time to pass then
// advance the screen driver. Each showAt replaces the driver and the page it holds, so a returned
// banner is used only until the next call.
constexpr double oneDay = 86400;

class EventsViewTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        kit::Accessibility::setVoiceOverRunning(true);
        // The weekend of 7 and 8 March 2026 comes with no festival near it.
        weekend = EventFacade().currentOrNextEvent(kit::Date::now());
        // The expected texts and times all belong to a weekly event, so another kind of event
        // stops the test here and not in a confusing label mismatch.
        ASSERT_EQ(weekend.eventFamily, EventFamily::weeklyEvent);
    }

    // The banner on a page of its own, with the clock `secondsBeforeEnd` before the weekend ends.
    EventsView& showAt(double secondsBeforeEnd, bool craftUnlocked = true)
    {
        // The time is counted back from the end, so a value above Event::eventLength lands before
        // the beginning: eventLength + 90 is a minute and a half before the event starts.
        kit::RunLoop::main().useManualClock(weekend.endDate->secondsSince1970 - secondsBeforeEnd);
        if (craftUnlocked) UserDefaultsFacade::setBool(craftTabUnlockedKey, true);
        auto page = std::make_shared<kit::ViewController>();
        page->setTitle("Actions");
        auto* banner = page->view().addNew<EventsView>(kit::Rect::make(0, 0, 390, 30));
        screen = std::make_unique<kit::testing::ScreenDriver>(page);
        // Refreshed only once the clock, the crafting flag and the page are in place, so the first
        // state shown belongs to the chosen moment.
        banner->refresh();
        screen->runPending();
        return *banner;
    }
    static std::string countdown(const EventsView& banner)
    {
        // A hidden banner may have no countdown label at all; the empty string then fails a
        // comparison cleanly where a null pointer would crash.
        return banner.eventCountdownLabel && banner.eventCountdownLabel->attributedText()
                   ? banner.eventCountdownLabel->attributedText()->string()
                   : "";
    }

    Event weekend;
    std::unique_ptr<kit::testing::ScreenDriver> screen;
};

}

TEST_F(EventsViewTest, staysHiddenBeforeCraftingOpensAndWhileTheEventIsFarOff)
{
    // Each case has one reason to hide. One day before the end the event is running but crafting
    // is closed; four days before the end crafting is open but the start is still more than two
    // days away.
    for (const auto& [before, craft] : std::vector<std::pair<double, bool>>{{oneDay, false}, {4 * oneDay, true}}) {
        SCOPED_TRACE(before);
        auto& banner = showAt(before, craft);
        EXPECT_FALSE(banner.isAccessibilityElement());
        EXPECT_EQ(banner.frame().size.height, 0);
        EXPECT_EQ(banner.countdownTimer, nullptr);
        EXPECT_TRUE(screen->screen().empty());
        // showAt can set this flag but never clears it, so it is removed here to keep one case
        // from opening crafting for the next.
        UserDefaultsFacade::remove(craftTabUnlockedKey);
    }
}

TEST_F(EventsViewTest, speaksTheTimeLeftAtEachBoundaryAndCountsDownInDigits)
{
    // The weekend's own text ends its sentence, so no full stop is added after it.
    const std::string info = "ACADEMIA WEEKEND:  Academia games return double resources!";
    ASSERT_TRUE(weekend.eventInfo.starts_with(info));
    const std::string finishes = "Event Active! Admission granted! " + info + " Event finishes in:";
    const std::string begins = "Coming soon! Admission granted! " + info + " Event begins in:";
    const double length = Event::eventLength;
    // The words name at most two units, the digits all four: 1 day, 5 hours, 33 minutes and 7
    // seconds is spoken as 1 day and 5 hours. At 3600 seconds the hour is still named, at 60 the
    // last minute is, and at 59 the words become "Less than 1 minute". The last row lies two hours
    // before the start, so it says "begins".
    for (const auto& [before, label, digits] : std::vector<std::tuple<double, std::string, std::string>>{
             {oneDay + 5 * 3600 + 33 * 60 + 7, finishes + " Days to go 1. Hours to go 5.", "  01D 05H 33M 07S"},
             {oneDay, finishes + " Days to go 1. Hours to go 0.", "  01D 00H 00M 00S"},
             {3600, finishes + " Hours to go 1. Minutes to go 0.", "  00D 01H 00M 00S"},
             {59 * 60 + 10, finishes + " Minutes to go 59.", "  00D 00H 59M 10S"},
             {60, finishes + " Minutes to go 1.", "  00D 00H 01M 00S"},
             {59, finishes + " Less than 1 minute.", "  00D 00H 00M 59S"},
             {length + 2 * 3600, begins + " Hours to go 2. Minutes to go 0.", "  00D 02H 00M 00S"},
         }) {
        SCOPED_TRACE(before);
        auto& banner = showAt(before);
        EXPECT_TRUE(banner.isAccessibilityElement());
        EXPECT_EQ(banner.frame().size.height, 30);
        EXPECT_EQ(banner.accessibilityLabel(), label);
        EXPECT_EQ(countdown(banner), digits);
    }
}

TEST_F(EventsViewTest, unitsBelowOneAreDrawnAtHalfAlpha)
{
    auto& banner = showAt(59 * 60 + 10);
    const auto& runs = banner.eventCountdownLabel->attributedText()->runs();
    std::vector<std::pair<std::string, double>> alphas;
    for (const auto& run : runs) {
        // The leading spaces and the "10S" carry no colour of their own and are passed over, which
        // also keeps an empty colour from being read. Zero days and hours share one faded run,
        // while the 59 minutes are drawn in full.
        if (run.attributes.color) alphas.emplace_back(run.text, run.attributes.color->a);
    }
    EXPECT_THAT(alphas, testing::ElementsAre(std::pair<std::string, double>{"00D 00H ", 0.5},
                                             std::pair<std::string, double>{"59M ", 1.0}));
}

TEST_F(EventsViewTest, theWordsChangeByTheMinuteAndOnlyTheEventsChangeIsAnnounced)
{
    auto& banner = showAt(Event::eventLength + 90);   // a minute and a half before it begins
    EXPECT_THAT(banner.accessibilityLabel(), testing::EndsWith(" Minutes to go 1."));
    // 90 seconds become 70: the digits move to 01M 10S, but the words still name one whole minute.
    // The next step leaves 50 seconds and only then changes the words.
    screen->advance(20);
    EXPECT_EQ(countdown(banner), "  00D 00H 01M 10S");
    EXPECT_THAT(banner.accessibilityLabel(), testing::EndsWith(" Minutes to go 1."));
    screen->advance(20);
    EXPECT_THAT(banner.accessibilityLabel(), testing::EndsWith(" Less than 1 minute."));
    // The label has changed by now, yet nothing may have been announced, or a listener would be
    // interrupted as the minutes pass.
    EXPECT_TRUE(screen->announcements().empty());

    // With 40 seconds already gone this makes 91, one second into the event. The time left is
    // counted to the end from here on and rounded down, hence 1 day and 22 hours.
    screen->advance(51);   // the weekend begins
    EXPECT_THAT(screen->announcements(),
                testing::ElementsAre("Event Active! Admission granted! ACADEMIA WEEKEND:  Academia games return "
                                     "double resources! Event finishes in: Days to go 1. Hours to go 22."));
    EXPECT_EQ(banner.lastNotedEventStatus, EventStatus::active);
}

TEST_F(EventsViewTest, theEndOfTheWeekendFoldsTheStripAwayAndStopsItsTimer)
{
    auto& banner = showAt(3);
    // Seen running first, so that the null pointer below proves the timer was stopped and not that
    // it never started.
    ASSERT_NE(banner.countdownTimer, nullptr);
    // Five seconds from three before the end puts the clock two seconds past it.
    screen->advance(5);
    EXPECT_FALSE(banner.isAccessibilityElement());
    EXPECT_EQ(banner.countdownTimer, nullptr);
    EXPECT_EQ(banner.frame().size.height, 0);
    EXPECT_EQ(banner.eventCountdownLabel, nullptr);
    // Asks the run loop as well as the banner: a timer the banner had merely let go of would still
    // be scheduled and counted here.
    EXPECT_EQ(screen->scheduledTimers(), 0u);
}

}
