#pragma once
// Wins achievements for the page that owns it. Each win is reported to the game network
// every time; the first win is also kept as a yes/no setting under the achievement's
// identifier (other parts of the game read those flags as game state) and rewarded: a
// crystal, a short vibration, perhaps a review request, and, for every achievement but the
// installer's, a notice to the action page and the achievement's card on the page.
#include "online/Achievement.hpp"
#include "online/AchievementPopupView.hpp"

#include <memory>

namespace kit { class ViewController; }

namespace tarnix {

// Posted on the first win of any achievement but the installer's.
inline constexpr const char* newAchievementNotificationKey = "newAchievementNotificationKey";

class AchievementsFacade : public AchievementPopupViewDelegate {
public:
    static constexpr const char* noParentForBoardMessage =
        "AchievementsFacade: No parentViewController to show achievements board";
    static constexpr const char* noParentForPopupMessage =
        "AchievementsFacade: Warning - parentViewController is nil. Achievement popup won't show.";

    explicit AchievementsFacade(kit::ViewController* parentViewController);
    AchievementsFacade(const AchievementsFacade&) = delete;
    AchievementsFacade& operator=(const AchievementsFacade&) = delete;

    // The game network's page of the player's achievements on the parent page, or the
    // alert that the network is not available.
    void showAchievementsBoard() override;
    void unlockAchievement(Achievement achievement);

    // Whether winning the achievement for the first time asks the player for a review.
    static bool asksForReview(Achievement achievement);
    // The page the player sees, found from a root page through stacks, tabs and presented pages.
    static kit::ViewController* topmostViewController(kit::ViewController* viewController);

    kit::ViewController* parentViewController = nullptr;   // the page that owns us, where cards appear

private:
    void showPopup(Achievement achievement);

    // Cards hold us weakly through this, since a card may outlive the facade that showed it.
    std::shared_ptr<char> lifetime = std::make_shared<char>(0);
};

}
