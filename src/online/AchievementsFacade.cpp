/*
 * Records won achievements, gives their rewards and puts up their cards. unlockAchievement reports
 * each win to the game network, then uses the saved flag to decide whether the crystal, score,
 * review request, notice and card follow. The card calls back into the facade when the player asks
 * for the full board, which opens on the same page. That page may be null: the reward is still
 * given, but no card or board appears.
 */
#include "online/AchievementsFacade.hpp"

#include "core/UserDefaultsFacade.hpp"
#include "items/PlayerInventory.hpp"
#include "items/SpecialItem.hpp"
#include "kit/Accessibility.hpp"
#include "kit/GameNetwork.hpp"
#include "kit/GameNetworkViewController.hpp"
#include "kit/Log.hpp"
#include "kit/NavigationController.hpp"
#include "kit/NotificationCenter.hpp"
#include "kit/ReviewPrompt.hpp"
#include "kit/TabBarController.hpp"
#include "online/GameCenterFacade.hpp"
#include "state/Player.hpp"
#include "state/PlayerStat.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/VibrationFacade.hpp"

#include <algorithm>
#include <memory>
#include <string>

namespace tarnix {
namespace {

constexpr double achievementPopupTop = 50;

}

AchievementsFacade::AchievementsFacade(kit::ViewController* parentViewController)
    : parentViewController(parentViewController)
{
}

bool AchievementsFacade::asksForReview(Achievement achievement)
{
    return achievement == Achievement::traveller || achievement == Achievement::fisher ||
           achievement == Achievement::bossKiller || achievement == Achievement::bossesKiller;
}

void AchievementsFacade::unlockAchievement(Achievement achievement)
{
    auto& gateway = GameCenterFacade::shared();
    const std::string identifier(kit::rawValue(achievement));
    // Reporting comes before the flag check, so a win that failed to reach the network is sent
    // again at the next unlock. The callback captures nothing and can therefore run after this
    // facade is gone.
    kit::GameNetwork::shared().reportAchievements({{identifier, 100}}, [](std::optional<kit::NetworkError> error) {
        GameCenterFacade::logAchievementReportError(error);
    });
    gateway.loadAchievements();
    if (UserDefaultsFacade::hasValue(identifier)) return;

    VibrationFacade().vibrateOnce();
    // Set before the crystal is added, so that another unlock of the same achievement, even one
    // set off by the steps below, stops at the check above and gives no second crystal.
    UserDefaultsFacade::setBool(identifier, true);
    Player::shared().inventory->addItem(std::make_shared<SpecialItem>(SpecialItemType::achievement, 1), 1);
    // Once the network has told its own count, the action page reports that instead.
    if (!gateway.gameCenterAchievementCount)
        gateway.reportScore(achievementsLeaderboard, std::min(numberOfAchievements, achievementCount()));
    if (asksForReview(achievement)) kit::ReviewPrompt::requestReview();
    // The installer's achievement has its flag, crystal and score by now; only the notice and the
    // card are left out.
    if (achievement == Achievement::installer) return;
    kit::NotificationCenter::defaultCenter().post(newAchievementNotificationKey);
    showPopup(achievement);
}

void AchievementsFacade::showPopup(Achievement achievement)
{
    // The flag is already saved at this point, so a card skipped here is not shown by a later
    // unlock either.
    if (!parentViewController) {
        kit::Console::print(noParentForPopupMessage);
        return;
    }
    auto& pageView = parentViewController->view();
    auto popup = std::make_shared<AchievementPopupView>(parentViewController, kit::Rect::make(0, 0, 300, 350));
    // This shared pointer points to the facade but shares ownership of lifetime. The card's weak
    // pointer therefore expires when the facade is destroyed, although the facade itself need not
    // be held by a shared pointer.
    popup->delegate = std::shared_ptr<AchievementPopupViewDelegate>(lifetime, this);
    // Centring settles the horizontal place and the top is then replaced: on a page 1000 wide, the
    // 300-wide card starts at 500 - 150 = 350, and 50 from the top.
    popup->setCenter(pageView.bounds().center());
    auto frame = popup->frame();
    frame.origin.y = achievementPopupTop;
    popup->setFrame(frame);
    // The move empties popup, so from here on the card is reached through the pointer that
    // addSubview returns.
    auto* card = static_cast<AchievementPopupView*>(pageView.addSubview(std::move(popup)));
    card->configure(achievement);
    card->accessibilityViewIsModal = true;
    // Comes after configure, so that VoiceOver finds the title already filled in.
    if (kit::Accessibility::isVoiceOverRunning())
        kit::Accessibility::post(kit::AccessibilityNotification::screenChanged, card->titleLabel);
}

void AchievementsFacade::showAchievementsBoard()
{
    if (!parentViewController) {
        kit::Console::print(noParentForBoardMessage);
        return;
    }
    auto& gateway = GameCenterFacade::shared();
    if (!gateway.isUsingGameCenter) {
        GameCenterFacade::showNotAvailableAlert(*parentViewController);
        return;
    }
    auto board = std::make_shared<kit::GameNetworkViewController>(kit::GameNetwork::shared(),
                                                                   kit::GameNetworkViewState::achievements);
    board->gameCenterDelegate = gateway.weak_from_this();
    parentViewController->present(std::move(board), true);
}

// Follows one step per call until nothing lies on top. A tab bar whose selected tab is a stack
// showing a page with a sheet leads from tabs to stack to page to sheet. A tab bar with no
// selected tab falls through to the page it presents, or to itself.
kit::ViewController* AchievementsFacade::topmostViewController(kit::ViewController* viewController)
{
    if (!viewController) return nullptr;
    if (auto* stack = dynamic_cast<kit::NavigationController*>(viewController))
        return topmostViewController(stack->visibleViewController());
    if (auto* tabs = dynamic_cast<kit::TabBarController*>(viewController)) {
        if (auto* selected = tabs->selectedViewController()) return topmostViewController(selected);
    }
    if (auto* presented = viewController->presentedViewController()) return topmostViewController(presented);
    return viewController;
}

}
