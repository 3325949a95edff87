#pragma once
// Schedules the game's local notifications: reminders and event notices.
#include <string>

namespace tarnix {

class LocalNotificationFacade {
public:
    // One notification after `seconds`, with the default sound and the icon badge 1.
    void scheduleNotification(const std::string& title, const std::string& subtitle, double seconds) const;
};

}
