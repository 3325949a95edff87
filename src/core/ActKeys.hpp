#pragma once
// Names of the notifications that cross from one part of the game to another. Each is
// posted on the default centre with nothing attached.
namespace tarnix {

struct ActKeys {
    // The knocked-out page posts it when the player wakes up.
    static constexpr const char* playerFellUnconsciousKey = "playerFellUnconsciousKey";
};

// Posted when the game comes back to the front; the action page announces its task again.
inline constexpr const char* resetMostRecentlyAnnouncedTaskNotification = "resetMostRecentlyAnnouncedTask";
// Posted when the game goes to the background; a match page closes itself.
inline constexpr const char* dismissPvPGameViewControllerKey = "dismissPvPGameViewControllerKey";

}
