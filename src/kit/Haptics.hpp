#pragma once
// Haptic feedback for a machine without a vibration motor: every impact, notification
// feedback and system sound cue is recorded with the clock time, so tests can check the
// pattern and the front end can show it when the player asks for it.
#include "kit/Date.hpp"

#include <functional>
#include <string>
#include <vector>

namespace kit {

enum class ImpactStyle { light, medium, heavy, soft, rigid };
enum class NotificationFeedback { success, warning, error };

struct HapticEvent {
    enum class Kind { impact, notification, systemSound };
    Kind kind = Kind::impact;
    ImpactStyle style = ImpactStyle::light;             // impact
    NotificationFeedback feedback = NotificationFeedback::success;   // notification
    int soundId = 0;                                    // systemSound, such as 1521
    Date date;
};

// Main thread only.
class Haptics {
public:
    static void impact(ImpactStyle style);
    static void notify(NotificationFeedback feedback);
    static void playSystemSound(int soundId);

    static std::vector<HapticEvent> events();
    static void clearEvents();
    static void setListener(std::function<void(const HapticEvent&)> listener);
    // One line: "haptic: heavy impact", "haptic: system sound 1521".
    static std::string describe(const HapticEvent& event);
    static void reset();
};

}
