#pragma once
// Wins achievements for the page that owns it, on which their pop-ups appear.
//
// FIXME: the least the action page needs until achievements are built: a win changes
// nothing yet, so that no flag is stored without its crystal and pop-up, and every
// achievement can still be won for real once they are.
#include "online/Achievement.hpp"

namespace kit { class ViewController; }

namespace tarnix {

// Posted when an achievement is won for the first time.
inline constexpr const char* newAchievementNotificationKey = "newAchievementNotificationKey";

class AchievementsFacade {
public:
    explicit AchievementsFacade(kit::ViewController* parentViewController) : parentViewController(parentViewController) {}

    void unlockAchievement(Achievement achievement);

    kit::ViewController* parentViewController = nullptr;   // owns this facade
};

}
