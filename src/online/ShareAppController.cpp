/*
 * Passes a share request to the SocialMediaFacade and, when that reports a completed share, saves
 * the support setting and then tells the page.
 */
#include "online/ShareAppController.hpp"

#include "core/UserDefaultsFacade.hpp"

#include <utility>

namespace tarnix {

ShareAppController::ShareAppController()
    : ShareAppController(std::make_shared<SocialMediaFacade>())
{
}

ShareAppController::ShareAppController(std::shared_ptr<SocialMediaFacade> socialMediaFacade)
    : socialMediaFacade(std::move(socialMediaFacade))
{
}

void ShareAppController::shareApp(const std::string& text)
{
    if (!socialMediaFacade) return;
    // A controller not owned by a shared_ptr yields an empty link here, and its completed share
    // would go unrecorded.
    socialMediaFacade->delegate = weak_from_this();
    socialMediaFacade->share(text, std::string(storePageAddress), std::string(logoImageName));
}

void ShareAppController::recordAppShared()
{
    // Saved first, so the page already reads the new setting when it reloads.
    UserDefaultsFacade::setBool(sharedAppKey, true);
    if (auto page = delegate.lock()) page->appShared();
}

void ShareAppController::sharedApp()
{
    recordAppShared();
}

}
