/*
 * Builds the card for a won achievement and answers its three buttons. The constructor lays out
 * the labels, picture and buttons and sets off the sound and vibration, but leaves the title,
 * description and picture blank until configure names the achievement. configure also keeps the
 * achievement's sentence, which the share button later quotes. Showing the board is passed on to
 * the delegate, while sharing goes through a controller the card keeps for itself.
 */
#include "online/AchievementPopupView.hpp"

#include "kit/Color.hpp"
#include "kit/ReleasePool.hpp"
#include "online/ShareAppController.hpp"
#include "online/SocialMediaFacade.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/AudioSoundEffectsFacade.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"
#include "ui/VibrationFacade.hpp"

#include <fmt/format.h>

namespace tarnix {

AchievementPopupView::AchievementPopupView(kit::ViewController* parentViewController, kit::Rect frame)
    : PopupView(frame)
    , parentViewController(parentViewController)
{
    setUpContent();
}

AchievementPopupView::~AchievementPopupView()
{
    // The handlers hold a bare pointer to the card, so they are cleared in case something else
    // keeps a button alive longer.
    for (auto* button : {gameCenterAchievementsButton, shareButton, closeViewButton}) button->onTap = nullptr;
}

std::string AchievementPopupView::titleText(const std::string& achievementText)
{
    return "Achievement Unlocked:\n" + achievementText;
}

std::string AchievementPopupView::descriptionText()
{
    // With crystalMaxHealth at 3 this reads "+3 Max Health!". The number is only printed here; the
    // crystal itself is given in unlockAchievement.
    return fmt::format("You won an Achievement Crystal worth +{} Max Health!", crystalMaxHealth);
}

std::string AchievementPopupView::shareText(const std::string& achievementText)
{
    return "Playing Vandry Quest, I just unlocked the Achievement: '" + achievementText + "'.";
}

void AchievementPopupView::setUpContent()
{
    auto content = std::make_shared<kit::View>(bounds());
    const double width = bounds().size.width;
    titleLabel = content->addNew<CustomLabel>(kit::Rect::make(10, 10, width - 20, 70));
    // titleText breaks the line after its colon, so the label must not be held to a single line.
    titleLabel->numberOfLines = 0;
    // The picture repeats what the title says.
    imageView = content->addNew<CustomImageView>(kit::Rect::make(10, 85, width - 20, 90));
    imageView->setIsAccessibilityElement(false);
    descriptionLabel = content->addNew<CustomLabel>(kit::Rect::make(10, 180, width - 20, 50));
    descriptionLabel->numberOfLines = 0;
    // The buttons are 30 high and start 35 apart, so the last one ends at 335, inside the 350 that
    // showPopup gives the card.
    gameCenterAchievementsButton = content->addNew<CustomButton>(kit::Rect::make(10, 235, width - 20, 30));
    shareButton = content->addNew<CustomButton>(kit::Rect::make(10, 270, width - 20, 30));
    closeViewButton = content->addNew<CustomButton>(kit::Rect::make(10, 305, width - 20, 30));
    // Capturing this rather than a shared pointer avoids a cycle in which the card owns the button
    // and the button's handler owns the card.
    gameCenterAchievementsButton->onTap = [this] { gotoGameCenterButtonPressed(); };
    shareButton->onTap = [this] { shareAchievementPressed(); };
    closeViewButton->onTap = [this] { closeViewButtonPressed(); };
    // Only the shared pointer moves, not the views, so the outlets set above stay valid.
    setContainerView(std::move(content));

    AudioSoundEffectsFacade::shared().playSound("sonavel_veryGood", false);
    VibrationFacade().vibrate(2);

    gameCenterAchievementsButton->configure(false, std::string("gameCenter"), std::string("View All Achievements"), false);
    gameCenterAchievementsButton->setAccessibilityLabel("Visit the game network to view all Achievements");
    closeViewButton->configure(false, std::string("smallClose"), std::string("Close"), false);
    closeViewButton->setAccessibilityLabel("Close achievements pop-up");
    shareButton->configure(true, std::string("share"), std::string("Share this"), false);
    shareButton->setAccessibilityLabel("Share this news with Friends");
}

void AchievementPopupView::configure(Achievement achievement)
{
    // Kept because shareAchievementPressed needs it later; before configure has run, the shared
    // message would quote an empty text.
    achievementDescriptionText = achievementText(achievement);
    titleLabel->setAttributedText(AttributedStringFacade::iconText(std::string("smallGood"), titleText(achievementDescriptionText),
                                                                   std::nullopt, std::nullopt, false));
    imageView->loadImage(achievementImageName(achievement), kit::ContentMode::scaleAspectFit);
    descriptionLabel->setAttributedText(AttributedStringFacade::iconText(std::string("achievement"), descriptionText(),
                                                                         kit::Color::black(), std::nullopt, false));
}

void AchievementPopupView::gotoGameCenterButtonPressed()
{
    // If the facade has gone, the lock gives null and the tap does nothing.
    if (auto shown = delegate.lock()) shown->showAchievementsBoard();
}

// shared_from_this needs the card to be owned by a shared pointer, as it is when showPopup makes
// it.
void AchievementPopupView::closeViewButtonPressed()
{
    // The card goes while its own button's handler runs.
    kit::ReleasePool::keep(shared_from_this());
    removeFromSuperview();
}

void AchievementPopupView::shareAchievementPressed()
{
    // The share controller is built with the page known at the first share and reused afterwards,
    // so a later change of parentViewController does not reach it.
    if (!parentViewController) return;
    if (!shareAppController)
        shareAppController = std::make_shared<ShareAppController>(std::make_shared<SocialMediaFacade>(parentViewController));
    shareAppController->shareApp(shareText(achievementDescriptionText));
}

}
