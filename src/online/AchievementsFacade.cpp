#include "online/AchievementsFacade.hpp"

#include "core/Logger.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "items/PlayerInventory.hpp"
#include "items/SpecialItem.hpp"
#include "kit/GameNetwork.hpp"
#include "kit/NotificationCenter.hpp"
#include "state/Player.hpp"
#include "ui/VibrationFacade.hpp"

#include <memory>
#include <string>

// FIXME: the achievement pop-up, the achievements leaderboard score and the review request
// come with the achievements' own pages.

namespace tarnix {

AchievementsFacade::AchievementsFacade(kit::ViewController* parentViewController)
    : parentViewController(parentViewController)
{
}

void AchievementsFacade::unlockAchievement(Achievement achievement)
{
    const std::string identifier(kit::rawValue(achievement));
    kit::GameNetwork::shared().reportAchievements({{identifier, 100}}, [identifier](std::optional<kit::NetworkError> error) {
        if (error) Logger::log("Could not report the achievement " + identifier + ": " + error->localizedDescription, false);
    });
    if (UserDefaultsFacade::hasValue(identifier)) return;

    VibrationFacade().vibrateOnce();
    UserDefaultsFacade::setBool(identifier, true);
    Player::shared().inventory->addItem(std::make_shared<SpecialItem>(SpecialItemType::achievement, 1), 1);
    if (achievement != Achievement::installer) kit::NotificationCenter::defaultCenter().post(newAchievementNotificationKey);
}

}
