/*
 * Drives a simulated notification center with a controllable clock, so that requests due far in
 * the future can be tested at once. Answers to permission requests and errors from adding are
 * delivered through the main run loop, not during the call. Advancing the loop makes requests due,
 * which moves them from the pending list to the delivered one, calls the listener and sets the
 * application's badge. Permission decides whether that delivery happens.
 */
#include "kit/Application.hpp"
#include "kit/RunLoop.hpp"
#include "kit/UserNotificationCenter.hpp"
#include "support/GameTest.hpp"

using testsupport::GameTest;
using Center = kit::UserNotificationCenter;

namespace {

// Builds a request that fires once unless the caller sets repeats. The identifier goes into the
// title too, so a delivered text shows which request it came from.
kit::NotificationRequest reminder(const std::string& identifier, double seconds)
{
    kit::NotificationRequest request;
    request.identifier = identifier;
    request.content.title = "Title " + identifier;
    request.content.subtitle = "Come back";
    request.content.playsDefaultSound = true;
    request.content.badge = 1;
    request.timeInterval = seconds;
    return request;
}

}

class UserNotificationCenterTest : public GameTest {};

TEST_F(UserNotificationCenterTest, permissionAnswerComesLaterAndIsAskedOnce)
{
    auto& center = Center::current();
    // Sets how the simulated player will respond, so it must come before the request it is meant
    // for.
    center.setAnswer(Center::Answer::fail);
    std::vector<std::pair<bool, std::optional<std::string>>> answers;
    auto record = [&](bool granted, std::optional<std::string> error) { answers.emplace_back(granted, error); };
    center.requestAuthorization({true, true, true}, record);
    EXPECT_TRUE(answers.empty());
    kit::RunLoop::main().runPending();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].first);
    EXPECT_TRUE(answers[0].second);

    // The decision stands: asking again does not ask the player, and brings no error.
    center.setAnswer(Center::Answer::grant);
    // The center would now grant, but the first refusal must still be returned, this time without
    // an error.
    center.requestAuthorization({true, false, false}, record);
    kit::RunLoop::main().runPending();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_FALSE(answers[1].first);
    EXPECT_FALSE(answers[1].second);
    EXPECT_TRUE(center.requestedOptions().badge);
}

TEST_F(UserNotificationCenterTest, dueRequestIsDeliveredOnTheClockWithItsBadge)
{
    auto& center = Center::current();
    center.requestAuthorization({true, true, true}, nullptr);
    std::vector<std::string> shown;
    center.setDeliveryListener([&](const kit::DeliveredNotification& n) { shown.push_back(Center::describe(n)); });

    center.add(reminder("late", 2419200));
    center.add(reminder("soon", 1209600));
    // "late" was added first, yet "soon" comes first in the list: pending requests are ordered by
    // when they are due.
    auto pending = center.pendingNotificationRequests();
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].identifier, "soon");

    // Stops one second short to show that nothing is early; the single second that follows
    // completes 1209600 and delivers "soon".
    kit::RunLoop::main().advance(1209599);
    EXPECT_TRUE(shown.empty());
    kit::RunLoop::main().advance(1);
    EXPECT_EQ(shown, std::vector<std::string>{"Notification: Title soon: Come back"});
    EXPECT_EQ(kit::Application::shared().applicationIconBadgeNumber, 1);
    EXPECT_EQ(center.pendingNotificationRequests().size(), 1u);
    ASSERT_EQ(center.deliveredNotifications().size(), 1u);
    EXPECT_DOUBLE_EQ(center.deliveredNotifications()[0].date.secondsSince1970,
                     testsupport::fixedStartSeconds + 1209600);

    center.removeAllPendingNotificationRequests();
    // "late" would be due at 2419200 and the clock now passes 4209600, so its absence is due to
    // the removal and not to the time.
    kit::RunLoop::main().advance(3000000);
    EXPECT_EQ(shown.size(), 1u);
    EXPECT_TRUE(center.pendingNotificationRequests().empty());
}

TEST_F(UserNotificationCenterTest, sameIdentifierReplacesAndBadRequestsAreRefused)
{
    auto& center = Center::current();
    std::vector<std::optional<std::string>> errors;
    auto record = [&](std::optional<std::string> error) { errors.push_back(error); };
    center.add(reminder("a", 100), record);
    // Takes the place of the request due after 100 seconds, without an error, so one request with
    // an interval of 50 remains at the end.
    center.add(reminder("a", 50), record);
    center.add(reminder("zero", 0), record);
    auto fast = reminder("fast", 30);
    // The interval of 30 seconds is refused here in its repeating form. The request with interval
    // 0 is refused without repeating.
    fast.repeats = true;
    center.add(fast, record);
    EXPECT_TRUE(errors.empty());
    kit::RunLoop::main().runPending();
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_FALSE(errors[0]);
    EXPECT_FALSE(errors[1]);
    EXPECT_TRUE(errors[2]);
    EXPECT_TRUE(errors[3]);
    const auto pending = center.pendingNotificationRequests();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_DOUBLE_EQ(pending[0].timeInterval, 50);
}

TEST_F(UserNotificationCenterTest, withoutPermissionNothingIsDelivered)
{
    auto& center = Center::current();
    center.setAnswer(Center::Answer::deny);
    center.requestAuthorization({true, true, true}, nullptr);
    int shown = 0;
    center.setDeliveryListener([&](const kit::DeliveredNotification&) { ++shown; });
    center.add(reminder("a", 10));
    kit::RunLoop::main().advance(10);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(kit::Application::shared().applicationIconBadgeNumber, 0);
    // A request that came due without permission is not left waiting, so it cannot appear later.
    EXPECT_TRUE(center.pendingNotificationRequests().empty());
}
