#pragma once
// Wins achievements for the page that owns it. Each win is reported to the game network
// every time; the first win is also kept as a yes/no setting under the achievement's
// identifier (other parts of the game read those flags as game state) and gives an
// achievement crystal.
#include "online/Achievement.hpp"

namespace kit { class ViewController; }

namespace tarnix {

// Posted on the first win of any achievement but the installer's.
inline constexpr const char* newAchievementNotificationKey = "newAchievementNotificationKey";

class AchievementsFacade {
public:
    explicit AchievementsFacade(kit::ViewController* parentViewController);

    // Reports the win; the first time only, also records it, gives a crystal, gives the
    // short vibration cue and tells the action page.
    void unlockAchievement(Achievement achievement);

    kit::ViewController* parentViewController = nullptr;   // the page that owns us
};

}
