#pragma once
// The game's local notifications: it asks the player once for permission to post them,
// and schedules one-shot notices, each with the default sound and the icon badge 1. The
// action page schedules a notice before the current or next event and two reminders to
// come back, each time it shows its next task.
#include "kit/Date.hpp"

#include <string>

namespace tarnix {

class LocalNotificationFacade {
public:
    // Reminders to come back, counted from the last time the next task was shown.
    static constexpr double firstReminderDelay = 1209600;    // 14 days
    static constexpr double secondReminderDelay = 2419200;   // 28 days
    // The event notice comes at noon: 36 hours before a coming event starts, or 12 hours
    // after one starts within the next two days.
    static constexpr double eventNoticeOffset = 43200;

    // Asks for permission to alert, sound and badge; the answer is only logged.
    LocalNotificationFacade();

    // One notification after `seconds`, never repeating, with a new identifier each time.
    void scheduleNotification(const std::string& title, const std::string& subtitle, double seconds) const;
    // Drops every pending notification, then schedules the notice of the event (`now` picks
    // it) and the two reminders that carry the next task's text.
    void scheduleReminders(const std::string& taskText, kit::Date now) const;
};

}
