#pragma once
// The lines the player reads for what the platform's services do outside the screen: a
// notification delivered, an address opened, a review asked for, a mail or share offered,
// and, when the player asks for them, sounds and haptics. The lines are not yet safe to
// print; the front end sanitizes everything it prints.
#include <optional>
#include <string>

namespace kit {
struct AudioEvent;
struct DeliveredNotification;
struct HapticEvent;
struct MailMessage;
}

namespace kit::term {

// "Notification: title. subtitle. body", the empty parts left out.
std::string notificationLine(const DeliveredNotification& notification);
// "Mail to address, address: subject".
std::string mailLine(const MailMessage& message);
std::string addressLine(const std::string& address);
std::string reviewLine();
// "Music: name (looping)", "Sound: name", "Music stops: name"; nothing for the events a
// player cannot hear (volume changes, the audio session, a missing sound).
std::optional<std::string> soundLine(const AudioEvent& event);
// "Haptic: heavy impact".
std::string hapticLine(const HapticEvent& event);

}
