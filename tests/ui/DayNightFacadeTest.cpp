/*
 * Checks when the game counts as night and how that changes the theme colour and pictures. The
 * stored setting decides first: 1 forces day, 2 forces night, and other values leave it to the
 * clock. Both are global state, so each check sets what it needs before it asks.
 */
#include "core/DayNightFacade.hpp"
#include "core/ImageFacade.hpp"
#include "kit/RunLoop.hpp"
#include "kit/UserDefaults.hpp"
#include "support/GameTest.hpp"
#include "support/ScopedTimeZone.hpp"
#include "ui/ThemeColor.hpp"

using testsupport::GameTest;
using testsupport::utcDate;
using tarnix::DayNightFacade;

namespace {

const kit::Color dayNightBanner = kit::Color::rgba(0.2, 0.4, 0.6);

// The date is fixed because only the time of day matters to these tests.
void setClock(int hour, int minute)
{
    kit::RunLoop::main().useManualClock(utcDate(2026, 3, 2, hour, minute).secondsSince1970);
}

}

class DayNightFacadeTest : public GameTest {};

TEST_F(DayNightFacadeTest, nightFollowsTheClockOnceTheSettingIsWritten)
{
    // Has to come before the first isNight(): asking is what stores the setting, as the 0 read at
    // the end shows.
    EXPECT_FALSE(kit::UserDefaults::standard().hasValue("dayNightCycleTypeKey"));
    struct Case {
        int hour, minute;
        bool night;
    };
    // Night ends at 7:00 and begins at 20:00, each checked a minute before and on the hour: 6:59
    // is night and 7:00 day, 19:59 is day and 20:00 night.
    for (auto [hour, minute, night] : std::vector<Case>{
             {0, 0, true}, {6, 59, true}, {7, 0, false}, {19, 59, false}, {20, 0, true}, {23, 59, true}}) {
        SCOPED_TRACE(testing::Message() << hour << ":" << minute);
        setClock(hour, minute);
        EXPECT_EQ(DayNightFacade().isNight(), night);
        EXPECT_EQ(tarnix::themeColorFor(dayNightBanner), night ? kit::Color::black() : dayNightBanner);
    }
    EXPECT_EQ(kit::UserDefaults::standard().integerForKey("dayNightCycleTypeKey"), 0);
}

TEST_F(DayNightFacadeTest, aForcedLookOverridesTheClock)
{
    const kit::Image forest{"forest.jpg", {}};
    const kit::Image nightForest = tarnix::ImageFacade::darken(tarnix::ImageFacade::mono(forest));
    // If the two pictures were equal, the checks below couldn't tell day from night.
    ASSERT_NE(nightForest, forest);

    kit::UserDefaults::standard().setInteger(1, "dayNightCycleTypeKey");
    // Midnight would be night by the clock, so day here can only come from the setting; noon does
    // the same for forced night below.
    setClock(0, 0);
    EXPECT_FALSE(DayNightFacade().isNight());
    EXPECT_EQ(DayNightFacade().themedImage(forest), forest);
    EXPECT_EQ(tarnix::themeColor(), tarnix::defaultBannerColor());

    kit::UserDefaults::standard().setInteger(2, "dayNightCycleTypeKey");
    setClock(12, 0);
    EXPECT_TRUE(DayNightFacade().isNight());
    EXPECT_EQ(DayNightFacade().themedImage(forest), nightForest);
    EXPECT_EQ(tarnix::themeColor(), kit::Color::black());

    // A value the game never writes follows the clock.
    kit::UserDefaults::standard().setInteger(7, "dayNightCycleTypeKey");
    // The clock still stands at noon, so following it gives day, where the setting of 2 gave night
    // just before.
    EXPECT_FALSE(DayNightFacade().isNight());
    EXPECT_EQ(DayNightFacade().themedImage(forest), forest);
}
