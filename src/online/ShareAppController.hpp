#pragma once
// Shares the game: the platform's share sheet with a text, the game's store link and its
// logo. A share the player completes is remembered as support given; a cancelled one
// changes nothing.
#include <string>

namespace tarnix {

class ShareAppController {
public:
    void shareApp(const std::string& text);
    // Remembers that the player has shared the game.
    static void recordAppShared();

    static constexpr const char* sharedAppKey = "SupportProvidedshareAppKey";
    static constexpr const char* logoImageName = "logo";
};

}
