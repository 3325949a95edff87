/*
 * Turns what a service reports into one line of text for the player, without keeping any state
 * between calls. Sound and haptic wording comes from the kit's own describe functions and is only
 * given a capital here, while the other lines are put together in place. Text from the event goes
 * in as it stands.
 */
#include "kit/term/ServiceLines.hpp"

#include "kit/Audio.hpp"
#include "kit/Haptics.hpp"
#include "kit/MailComposer.hpp"
#include "kit/UserNotificationCenter.hpp"

#include <cctype>
#include <initializer_list>

namespace kit::term {
namespace {

// The kit's descriptions start in lower case; a line read on its own starts with a capital.
std::string capitalisedText(std::string text)
{
    // The cast comes first because toupper is undefined for negative values, which bytes outside
    // ASCII have where char is signed.
    if (!text.empty()) text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
    return text;
}

// Parts read as sentences: a full stop between them unless one ends the part already.
std::string sentences(std::initializer_list<const std::string*> parts)
{
    std::string text;
    for (const auto* part : parts) {
        if (part->empty()) continue;
        // "Ready?" and "Come back" give "Ready? Come back", while "Ready" gives "Ready. Come
        // back"; nothing is added after the last part.
        if (!text.empty()) text += std::string(".!?:").find(text.back()) == std::string::npos ? ". " : " ";
        text += *part;
    }
    return text;
}

}

std::string notificationLine(const DeliveredNotification& notification)
{
    const auto& content = notification.request.content;
    return "Notification: " + sentences({&content.title, &content.subtitle, &content.body});
}

std::string mailLine(const MailMessage& message)
{
    std::string recipients;
    for (const auto& address : message.toRecipients) recipients += (recipients.empty() ? "" : ", ") + address;
    // Without recipients the line reads "Mail: subject".
    return (recipients.empty() ? "Mail" : "Mail to " + recipients) + ": " + message.subject;
}

std::string addressLine(const std::string& address)
{
    return "Open address: " + address;
}

std::string reviewLine()
{
    return "The game asks you to rate it. There is no store here, so nothing more happens.";
}

std::optional<std::string> soundLine(const AudioEvent& event)
{
    switch (event.kind) {
    case AudioEvent::Kind::play:
    case AudioEvent::Kind::stop: {
        // The event is const, so its name is replaced in a copy, which describe then reads whole.
        auto spoken = event;
        spoken.name = Audio::spokenName(event.name);
        return capitalisedText(Audio::describe(spoken));
    }
    case AudioEvent::Kind::unavailable:
        return event.name;
    // With the silent kinds named and no default, a compiler that checks enum switches can point
    // out a kind added later.
    case AudioEvent::Kind::volume:
    case AudioEvent::Kind::fade:
    case AudioEvent::Kind::missing:
    case AudioEvent::Kind::unreadable:
    case AudioEvent::Kind::category:
    case AudioEvent::Kind::activate:
        break;
    }
    return std::nullopt;
}

std::string hapticLine(const HapticEvent& event)
{
    return capitalisedText(Haptics::describe(event));
}

}
