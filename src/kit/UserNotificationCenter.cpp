/*
 * Keeps the process's timed notification requests, each with its own timer, and turns a timer's
 * firing into a delivered notification. add() stores a request under its identifier; when the
 * timer fires, deliver() looks that identifier up again and checks the permission settled by
 * requestAuthorization() before it records the notification, sets the badge and calls the
 * listener. Completions are queued on the main run loop instead of being called in place.
 */
#include "kit/UserNotificationCenter.hpp"

#include "kit/Application.hpp"
#include "kit/Reset.hpp"
#include "kit/RunLoop.hpp"

#include <algorithm>

namespace kit {

UserNotificationCenter& UserNotificationCenter::current()
{
    // The lambda runs once, on the first call, so the reset hook is added a single time.
    static UserNotificationCenter& center = []() -> UserNotificationCenter& {
        static UserNotificationCenter instance;
        ResetHooks::add("kit.UserNotificationCenter", [] { UserNotificationCenter::current().reset(); });
        return instance;
    }();
    return center;
}

void UserNotificationCenter::requestAuthorization(NotificationAuthorizationOptions options,
                                                  std::function<void(bool, std::optional<std::string>)> completion)
{
    std::optional<std::string> error;
    // Just the first call settles the status and stores the options. With Answer::fail the first
    // completion gets (false, message) and a second one gets (false, nothing), because by then the
    // status is denied.
    if (status == NotificationAuthorizationStatus::notDetermined) {
        options_ = options;
        status = answer_ == Answer::grant ? NotificationAuthorizationStatus::authorized
                                          : NotificationAuthorizationStatus::denied;
        if (answer_ == Answer::fail) error = "Notifications are not allowed for this application.";
    }
    const bool granted = status == NotificationAuthorizationStatus::authorized;
    if (!completion) return;
    RunLoop::main().async([completion = std::move(completion), granted, error] { completion(granted, error); });
}

void UserNotificationCenter::add(const NotificationRequest& request, std::function<void(std::optional<std::string>)> completion)
{
    std::optional<std::string> error;
    // A one-off request of 0.5 seconds passes; a repeating one is refused at 59 and passes at 60.
    // A refusal leaves a pending request with the same identifier untouched.
    if (request.timeInterval <= 0)
        error = "The time interval must be greater than 0.";
    else if (request.repeats && request.timeInterval < 60)
        error = "The time interval must be at least 60 seconds when the notification repeats.";

    if (!error) {
        if (auto it = pending.find(request.identifier); it != pending.end()) {
            // The timer's callback knows just the identifier, so an old timer left running would
            // deliver the replacement at the wrong time.
            it->second.timer->invalidate();
            pending.erase(it);
        }
        // The center lives as long as the process and invalidates its timers on reset,
        // so the timer may refer to it directly.
        auto timer = Timer::scheduledTimer(request.timeInterval, request.repeats,
                                           [this, identifier = request.identifier](Timer&) { deliver(identifier); });
        pending[request.identifier] = Pending{request, timer, nextOrder++};
    }
    if (completion) RunLoop::main().async([completion = std::move(completion), error] { completion(error); });
}

void UserNotificationCenter::deliver(const std::string& identifier)
{
    auto it = pending.find(identifier);
    if (it == pending.end()) return;
    // Copied because the erase below destroys the entry. A one-off request is used up even when
    // the permission check then stops it; a repeating one stays pending.
    const auto request = it->second.request;
    if (!request.repeats) pending.erase(it);
    // Without the player's permission the system keeps quiet.
    if (status != NotificationAuthorizationStatus::authorized) return;
    DeliveredNotification notification{request, Date::now()};
    delivered.push_back(notification);
    if (request.content.badge) Application::shared().applicationIconBadgeNumber = *request.content.badge;
    // The copy lets the listener replace or clear itself while it runs.
    if (auto copy = listener) copy(notification);
}

void UserNotificationCenter::removeAllPendingNotificationRequests()
{
    for (auto& [identifier, entry] : pending) entry.timer->invalidate();
    pending.clear();
}

std::vector<NotificationRequest> UserNotificationCenter::pendingNotificationRequests() const
{
    std::vector<const Pending*> entries;
    for (const auto& [identifier, entry] : pending) entries.push_back(&entry);
    std::sort(entries.begin(), entries.end(), [](const Pending* a, const Pending* b) {
        if (a->timer->fireDate() != b->timer->fireDate()) return a->timer->fireDate() < b->timer->fireDate();
        return a->order < b->order;
    });
    std::vector<NotificationRequest> requests;
    for (const auto* entry : entries) requests.push_back(entry->request);
    return requests;
}

void UserNotificationCenter::setDeliveryListener(std::function<void(const DeliveredNotification&)> newListener)
{
    listener = std::move(newListener);
}

std::string UserNotificationCenter::describe(const DeliveredNotification& notification)
{
    const auto& content = notification.request.content;
    std::string text = "Notification: " + content.title;
    // With title A, no subtitle and body B the text is "Notification: A: B".
    for (const auto* part : {&content.subtitle, &content.body})
        if (!part->empty()) text += ": " + *part;
    return text;
}

void UserNotificationCenter::reset()
{
    removeAllPendingNotificationRequests();
    answer_ = Answer::grant;
    status = NotificationAuthorizationStatus::notDetermined;
    options_ = {};
    nextOrder = 0;
    delivered.clear();
    listener = nullptr;
}

}
