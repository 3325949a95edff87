#include "online/LocalNotificationFacade.hpp"

#include "kit/UserNotificationCenter.hpp"
#include "kit/Uuid.hpp"

namespace tarnix {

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

}
