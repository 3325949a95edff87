#pragma once
// Local notifications: the player's permission, scheduled requests and their delivery.
// A request falls due on the run loop's clock; when the player allowed notifications it
// is delivered to a listener (the front end prints it) and sets the icon's badge.
#include "kit/Date.hpp"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class Timer;

struct NotificationContent {
    std::string title;
    std::string subtitle;
    std::string body;
    bool playsDefaultSound = false;
    std::optional<std::int64_t> badge;            // the application icon's badge number on delivery
};

struct NotificationRequest {
    std::string identifier;                       // a request with the same one replaces it
    NotificationContent content;
    double timeInterval = 0;                      // seconds from adding to delivery
    bool repeats = false;
};

struct DeliveredNotification {
    NotificationRequest request;
    Date date;
};

struct NotificationAuthorizationOptions {
    bool alert = false;
    bool sound = false;
    bool badge = false;
};

enum class NotificationAuthorizationStatus { notDetermined, denied, authorized };

// Main thread only.
class UserNotificationCenter {
public:
    // What the player answers when first asked (a setting; tests choose).
    enum class Answer { grant, deny, fail };

    static UserNotificationCenter& current();

    // The player is asked once; later requests get the same decision. The completion
    // comes on a later turn of the run loop with (granted, error description).
    void requestAuthorization(NotificationAuthorizationOptions options,
                              std::function<void(bool, std::optional<std::string>)> completion);
    NotificationAuthorizationStatus authorizationStatus() const { return status; }
    void setAnswer(Answer answer) { answer_ = answer; }
    NotificationAuthorizationOptions requestedOptions() const { return options_; }

    // Schedules the request. The completion, if any, comes on a later turn with an
    // error description when the request is refused.
    void add(const NotificationRequest& request, std::function<void(std::optional<std::string>)> completion = {});
    void removeAllPendingNotificationRequests();
    std::vector<NotificationRequest> pendingNotificationRequests() const;   // in due order
    std::vector<DeliveredNotification> deliveredNotifications() const { return delivered; }

    void setDeliveryListener(std::function<void(const DeliveredNotification&)> listener);
    // One line for the player: "Notification: title: subtitle".
    static std::string describe(const DeliveredNotification& notification);

    void reset();

private:
    UserNotificationCenter() = default;
    void deliver(const std::string& identifier);

    struct Pending {
        NotificationRequest request;
        std::shared_ptr<Timer> timer;
        std::uint64_t order = 0;
    };
    Answer answer_ = Answer::grant;
    NotificationAuthorizationStatus status = NotificationAuthorizationStatus::notDetermined;
    NotificationAuthorizationOptions options_;
    std::map<std::string, Pending> pending;
    std::uint64_t nextOrder = 0;
    std::vector<DeliveredNotification> delivered;
    std::function<void(const DeliveredNotification&)> listener;
};

}
