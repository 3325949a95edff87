// The game's notices: the permission asked once, and the event notice and two reminders
// that each showing of the next task leaves pending.
#include "online/LocalNotificationFacade.hpp"

#include "core/EventFacade.hpp"
#include "kit/Log.hpp"
#include "kit/RunLoop.hpp"
#include "kit/UserNotificationCenter.hpp"
#include "support/GameTest.hpp"

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <vector>

namespace tarnix {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr double hour = 3600;
// In seconds, like the hour. Four days and fourteen hours from Monday 10:00 lead to Saturday
// 00:00.
constexpr double day = 86400;
// The test clock starts on Monday 2 March 2026 at 10:00 UTC; the weekend event after it
// starts on Saturday 7 March at 00:00.
const kit::Date weekendStart{testsupport::fixedStartSeconds + 4 * day + 14 * hour};

// Reads the notices back from the shared notification centre, as requests or as short lines of
// text.
class LocalNotificationFacadeTest : public testsupport::GameTest {
protected:
    static std::vector<kit::NotificationRequest> pending()
    {
        return kit::UserNotificationCenter::current().pendingNotificationRequests();
    }
    // "title | subtitle | hours from scheduling" for each pending notice, soonest first.
    static std::vector<std::string> notices()
    {
        // The hours are cut to whole numbers: 1209600 seconds, or fourteen days, read as 336h.
        std::vector<std::string> lines;
        for (const auto& request : pending())
            lines.push_back(request.content.title + " | " + request.content.subtitle + " | " +
                            std::to_string(static_cast<long long>(request.timeInterval / hour)) + "h");
        return lines;
    }
    // The event text is asked of EventFacade for the same moment, so the expected notices follow
    // the event calendar without repeating its wording.
    static std::string eventInfo(kit::Date now) { return EventFacade().currentOrNextEvent(now).eventInfo; }
};

}

TEST_F(LocalNotificationFacadeTest, permissionIsAskedForAlertsSoundsAndBadgesAndTheAnswerOnlyLogged)
{
    using Answer = kit::UserNotificationCenter::Answer;
    struct Case {
        Answer answer;
        std::vector<std::string> logged;
    };
    for (const auto& each : std::vector<Case>{
             {Answer::grant, {"\nKJD:Local Notifications permission granted\n"}},
             {Answer::deny, {}},
             {Answer::fail, {"Notifications are not allowed for this application."}},
         }) {
        auto& center = kit::UserNotificationCenter::current();
        // Clears the permission request of the previous case. The answer has to be in place before
        // the facade is made, because its construction is what asks.
        center.reset();
        center.setAnswer(each.answer);
        kit::Console::startCapture();
        LocalNotificationFacade facade;
        kit::RunLoop::main().runPending();
        // Compares all captured output, so a refusal has to log nothing at all, while a grant and
        // a failure log one text each.
        EXPECT_EQ(kit::Console::captured(), each.logged);
        kit::Console::stopCapture();
        const auto options = center.requestedOptions();
        EXPECT_TRUE(options.alert && options.sound && options.badge);
    }
}

TEST_F(LocalNotificationFacadeTest, theEventNoticeComesAtNoonBeforeOrOnTheEventsFirstDay)
{
    struct Case {
        double hoursBeforeStart;
        std::vector<std::string> notices;
    };
    // One facade serves all cases, which works because each scheduling clears the notices of the
    // case before.
    LocalNotificationFacade facade;
    for (const auto& each : std::vector<Case>{
             // Coming soon, 30 hours off: twelve hours after it starts.
             {30, {"Event is active! | INFO | 42h", "Vandry Quest | Gather berries | 336h", "Vandry Quest | Gather berries | 672h"}},
             // Further off, 60 hours: 36 hours before it starts.
             {60, {"Less than 2 Days til Event: | INFO | 24h", "Vandry Quest | Gather berries | 336h",
                   "Vandry Quest | Gather berries | 672h"}},
             // Running already: only the reminders.
             {-12, {"Vandry Quest | Gather berries | 336h", "Vandry Quest | Gather berries | 672h"}},
         }) {
        SCOPED_TRACE(each.hoursBeforeStart);
        // The moment is passed in and the test clock stays put. 30 hours before the start is
        // Thursday 18:00, and 42 hours later is Saturday noon; 60 hours before is Wednesday noon,
        // and 24 hours later is Thursday noon. The negative value lands twelve hours into the
        // event.
        const auto now = weekendStart.addingTimeInterval(-each.hoursBeforeStart * hour);
        facade.scheduleReminders("Gather berries", now);
        auto expected = each.notices;
        // Puts the real event text in place of INFO; the reminder lines do not contain the word
        // and stay as they are.
        for (auto& line : expected)
            if (auto at = line.find("INFO"); at != std::string::npos) line.replace(at, 4, eventInfo(now));
        EXPECT_EQ(notices(), expected);
    }
}

TEST_F(LocalNotificationFacadeTest, eachPassReplacesEveryPendingNoticeWithOneSet)
{
    LocalNotificationFacade facade;
    // A notice that did not come from scheduleReminders, to show that the next pass removes it
    // too.
    facade.scheduleNotification("Another page's", "notice", 60);
    facade.scheduleReminders("Drink water", kit::Date::now());
    facade.scheduleReminders("Eat a berry", kit::Date::now());
    const auto requests = pending();
    // One event notice and two reminders, all from the last pass.
    ASSERT_EQ(requests.size(), 3u);
    std::set<std::string> identifiers;
    for (const auto& request : requests) {
        identifiers.insert(request.identifier);
        EXPECT_EQ(request.content.badge, 1);
        EXPECT_TRUE(request.content.playsDefaultSound);
        EXPECT_FALSE(request.repeats);
    }
    // Distinct identifiers keep the three requests from replacing one another.
    EXPECT_EQ(identifiers.size(), 3u);
    // The list runs from soonest to latest, so the last entry is the second reminder, 28 days off.
    EXPECT_EQ(requests.back().content.subtitle, "Eat a berry");

    // Fourteen days later the first reminder is delivered.
    advance(14 * day);
    const auto delivered = kit::UserNotificationCenter::current().deliveredNotifications();
    // The event notice fell due earlier in these fourteen days, so it is delivered along with the
    // first reminder, which comes last.
    EXPECT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered.back().request.content.title, "Vandry Quest");
}

}
