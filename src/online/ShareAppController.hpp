#pragma once
// Shares the game: the platform's share sheet with a text, the game's store link and its
// logo. A share the player completes is remembered as support given; a cancelled one
// changes nothing.
#include <memory>
#include <string>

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
    void shareApp(const std::string& text);
    // Remembers that the player has shared the game.
    static void recordAppShared();

    std::weak_ptr<ShareAppControllerDelegate> delegate;   // told after a completed share; not owned

    static constexpr const char* sharedAppKey = "SupportProvidedshareAppKey";
    static constexpr const char* logoImageName = "logo";
};

}
