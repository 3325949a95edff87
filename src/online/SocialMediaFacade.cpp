/*
 * Builds the share sheet's contents from a text and an optional link and picture, and reports a
 * completed share to the delegate through a weak link.
 */
#include "online/SocialMediaFacade.hpp"

#include "kit/ShareSheet.hpp"

namespace tarnix {

SocialMediaFacade::SocialMediaFacade(kit::ViewController* parentViewController)
    : parentViewController(parentViewController)
{
}

const std::vector<std::string>& SocialMediaFacade::excludedActivityTypes()
{
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<std::string> types{
        "print",          "assignToContact", "saveToCameraRoll", "addToReadingList", "nearbyTransfer",
        "openInBooks",    "mail",            "copyToPasteboard", "message",          "reminders",
        "notes",          "cloudDrive",      "photoStream",
    };
    return types;
}

void SocialMediaFacade::share(const std::string& text, const std::optional<std::string>& link,
                              const std::optional<std::string>& imageName) const
{
    kit::ShareItems items;
    items.text = text;
    items.link = link;
    items.imageName = imageName;
    items.excludedActivityTypes = excludedActivityTypes();
    // The sheet stands over whichever page is on screen, so it needs nothing of ours later.
    kit::ShareSheet::shared().present(items, [listener = delegate](bool completed) {
        // The callback holds its own weak copy of the delegate, so neither this facade nor the
        // listener has to outlive the sheet; a listener that is gone is skipped.
        if (!completed) return;
        if (auto told = listener.lock()) told->sharedApp();
    });
}

}
