#pragma once
// Shares the game: a share sheet with a text, the game's store link and its logo, presented
// by the page that shares (the kit's share sheet unless the page gives its own way). A share
// the player completes is remembered as support given; a cancelled one changes nothing.
#include <functional>
#include <memory>
#include <string>

namespace kit { struct ShareItems; }

namespace tarnix {

// A page that shows what sharing unlocks.
class ShareAppControllerDelegate {
public:
    virtual ~ShareAppControllerDelegate() = default;
    // The player completed a share; the support is already recorded.
    virtual void appShared() = 0;
};

class ShareAppController {
public:
    // Shows the share sheet on the sharing page and reports whether the player shared.
    using SharePresenter = std::function<void(const kit::ShareItems& items, std::function<void(bool completed)> done)>;

    // On the kit's share sheet.
    ShareAppController();
    explicit ShareAppController(SharePresenter presentShareSheet);

    // Nothing happens without a presenter.
    void shareApp(const std::string& text);
    // Remembers that the player has shared the game.
    static void recordAppShared();

    std::weak_ptr<ShareAppControllerDelegate> delegate;   // told after a completed share; not owned

    static constexpr const char* sharedAppKey = "SupportProvidedshareAppKey";
    static constexpr const char* logoImageName = "logo";
    static constexpr const char* storePageAddress = "https://store.vandryquest.example/app/vandry-quest";

private:
    SharePresenter presentShareSheet;
};

}
