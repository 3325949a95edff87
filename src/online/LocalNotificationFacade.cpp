/*
 * Schedules notices through the shared notification center and keeps no state of its own, so
 * separate instances work on the same pending list. scheduleReminders clears that list, asks the
 * calendar for the event at `now` and passes two or three notices to scheduleNotification.
 */
#include "online/LocalNotificationFacade.hpp"

#include "core/EventFacade.hpp"
#include "core/Logger.hpp"
#include "kit/Log.hpp"
#include "kit/UserNotificationCenter.hpp"
#include "kit/Uuid.hpp"

#include <cmath>

namespace tarnix {

LocalNotificationFacade::LocalNotificationFacade()
{
    kit::UserNotificationCenter::current().requestAuthorization(
        {.alert = true, .sound = true, .badge = true}, [](bool granted, std::optional<std::string> error) {
            if (granted)
                Logger::log("Local Notifications permission granted");
            else if (error)
                kit::Console::print(*error);
        });
}

void LocalNotificationFacade::scheduleNotification(const std::string& title, const std::string& subtitle,
                                                   double seconds) const
{
    kit::NotificationRequest request;
    request.identifier = kit::makeUuid();
    request.content.title = title;
    request.content.subtitle = subtitle;
    request.content.playsDefaultSound = true;
    request.content.badge = 1;
    request.timeInterval = seconds;
    kit::UserNotificationCenter::current().add(request);
}

void LocalNotificationFacade::scheduleReminders(const std::string& taskText, kit::Date now) const
{
    // Clearing comes first because each request has a new identifier and so cannot replace an
    // older one; without it, repeated calls would pile up reminders. Notices scheduled directly
    // through scheduleNotification go too.
    kit::UserNotificationCenter::current().removeAllPendingNotificationRequests();
    const auto event = EventFacade().currentOrNextEvent(now);
    const double untilStart = event.secondsUntilStart();
    // Every event the calendar gives has its dates; one without would never come.
    if (std::isfinite(untilStart)) {
        switch (event.status()) {
        case EventStatus::future:
            // An event five days off starts in 432000 seconds; less the two-day window of 172800
            // and plus 43200 this gives 302400, which is 36 hours before the start.
            scheduleNotification("Less than 2 Days til Event:", event.eventInfo,
                                 untilStart - Event::soonWindow + eventNoticeOffset);
            break;
        case EventStatus::soon:
            scheduleNotification("Event is active!", event.eventInfo, untilStart + eventNoticeOffset);
            break;
        // A running event gets no notice, which leaves just the two reminders.
        case EventStatus::active: break;
        }
    }
    scheduleNotification("Vandry Quest", taskText, firstReminderDelay);
    scheduleNotification("Vandry Quest", taskText, secondReminderDelay);
}

}
