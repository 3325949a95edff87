/*
 * Lays out a picture, a line of text and a button, and answers a tap by making a share controller
 * and passing it the game's text. The controls are created when the page loads, so the outlets are
 * null before that.
 */
#include "online/pages/ShareAppViewController.hpp"

#include "kit/Color.hpp"
#include "online/ShareAppController.hpp"
#include "online/SocialMediaFacade.hpp"
#include "ui/AttributedStringFacade.hpp"
#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomLabel.hpp"

namespace tarnix {

ShareAppViewController::~ShareAppViewController()
{
    // The tap handler holds a bare pointer to this page, so it is removed before the page goes.
    // The button is null if the page was never loaded.
    if (shareAppButton) shareAppButton->onTap = nullptr;
}

void ShareAppViewController::viewDidLoad()
{
    setTitle("Share Vandry Quest");
    auto& page = view();
    const double width = page.bounds().size.width;
    // The picture fills the page behind everything and says nothing.
    backgroundImageView = page.addNew<CustomImageView>(page.bounds());
    backgroundImageView->loadImage("supporters_background", kit::ContentMode::scaleAspectFill);
    backgroundImageView->setIsAccessibilityElement(false);
    page.sendSubviewToBack(backgroundImageView);

    mainLabel = page.addNew<CustomLabel>(kit::Rect::make(16, 120, width - 32, 60));
    mainLabel->numberOfLines = 0;
    mainLabel->setAttributedText(AttributedStringFacade::iconText(std::string("supporters"),
                                                                  "Help us spread the word about Vandry Quest",
                                                                  kit::Color::white(), std::nullopt, false));
    shareAppButton = page.addNew<CustomButton>(kit::Rect::make(16, 200, width - 32, 44));
    shareAppButton->configure(true, std::string("supporters"), std::string("Share App"), false);
    shareAppButton->onTap = [this] { shareAppButtonPressed(); };
}

void ShareAppViewController::shareAppButtonPressed()
{
    // Kept in a member so that the controller outlives this call; each share replaces the one
    // before.
    shareAppController = std::make_shared<ShareAppController>(std::make_shared<SocialMediaFacade>(this));
    shareAppController->shareApp(ShareAppController::gameShareText);
}

}
