#pragma once
// Shares the game: a share sheet with a text, the game's store link and its logo, presented
// by the page that shares. A share the player completes is remembered as support given; a
// cancelled one changes nothing.
#include <functional>
#include <string>

namespace kit { struct ShareItems; }

namespace tarnix {

class ShareAppController {
public:
    // Shows the share sheet on the sharing page and reports whether the player shared.
    using SharePresenter = std::function<void(const kit::ShareItems& items, std::function<void(bool completed)> done)>;

    explicit ShareAppController(SharePresenter presentShareSheet);

    // Nothing happens without a presenter.
    void shareApp(const std::string& text);
    // Remembers that the player has shared the game.
    static void recordAppShared();

    static constexpr const char* sharedAppKey = "SupportProvidedshareAppKey";
    static constexpr const char* logoImageName = "logo";
    static constexpr const char* storePageAddress = "https://store.vandryquest.example/app/vandry-quest";

private:
    SharePresenter presentShareSheet;
};

}
