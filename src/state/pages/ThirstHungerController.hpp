#pragma once
// Thirst and hunger, one step each time the action page comes up: a visit is the game's
// unit of time for these needs. Food and water drop, health recovers a point when the
// player is fed, watered and rested, and drops when starving or parched; at no health the
// player passes out.
#include "combat/UnconsciousCause.hpp"

#include <optional>

namespace kit {
class NavigationController;
class TabBarController;
}

namespace tarnix {

// What one step found, for the page that shows it.
struct NeedsCheck {
    bool isRecovering = false;                         // fed, watered and rested: health rose
    bool isDanger = false;                             // starving or parched: the bars turn red
    std::optional<UnconsciousCause> knockedOutCause;   // set when health ran out
};

class ThirstHungerController {
public:
    ThirstHungerController() = delete;

    // The step, shown: the bars turn red while the player starves or thirsts, and at no
    // health the knocked-out page is pushed on the navigation controller.
    static void checkThirstAndHunger(kit::NavigationController& navigationController,
                                     kit::TabBarController& tabBarController);
    // The step on the shared player's stats alone.
    static NeedsCheck updateNeeds();
    // The water part of the step: hot lands dry the player out, a water flask halves that,
    // and every square but the start square costs one more.
    static void updateThirst();

    static constexpr double potionActiveFrom = 5;   // an expiry below this means not drunk
};

}
