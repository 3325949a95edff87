#pragma once
// Shares the game: a text with the game's store link and its logo on the share sheet. A
// share the player completes is remembered as support given (and unlocks the supporter's
// looks); a cancelled one changes nothing.
#include "online/AppInfo.hpp"
#include "online/SocialMediaFacade.hpp"

#include <memory>
#include <string>

namespace tarnix {

// A page that shows what sharing unlocks.
class ShareAppControllerDelegate {
public:
    virtual ~ShareAppControllerDelegate() = default;
    // The player completed a share; the support is already recorded. The page reloads its table.
    virtual void appShared() = 0;
};

// Owned through std::shared_ptr: the share sheet tells it of the share through a weak link.
class ShareAppController : public SocialMediaFacadeDelegate, public std::enable_shared_from_this<ShareAppController> {
public:
    // On a share sheet of its own.
    ShareAppController();
    // Nothing is shared without a facade.
    explicit ShareAppController(std::shared_ptr<SocialMediaFacade> socialMediaFacade);

    void shareApp(const std::string& text);
    // Remembers that the player has shared the game, and tells the delegate.
    void recordAppShared();
    void sharedApp() override;

    std::weak_ptr<ShareAppControllerDelegate> delegate;   // told after a completed share; not owned
    std::shared_ptr<SocialMediaFacade> socialMediaFacade;

    static constexpr const char* sharedAppKey = "SupportProvidedshareAppKey";
    static constexpr const char* logoImageName = "logo";
    static constexpr const char* storePageAddress = appStoreLink;
    // What the game's own share offers say it is.
    static constexpr const char* gameShareText = "Vandry Quest (for Linux)";
};

}
