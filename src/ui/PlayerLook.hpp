#pragma once
#include "kit/Color.hpp"

#include <functional>

namespace tarnix {

// What the look of the screens reads of the shared player: the banner colour the player
// chose. The player connects itself at start-up; until then the banner has its starting
// colour.
class PlayerLook {
public:
    static kit::Color bannerColor();
    static void connect(std::function<kit::Color()> bannerColor);
    // The banner colour of a new player: dark green.
    static kit::Color startingBannerColor() { return kit::Color::rgba(0, 128.0 / 255, 64.0 / 255); }
};

// Black at night, else the player's banner colour; read afresh on every use, so it follows
// the clock and the player's choice without being told.
kit::Color themeColor();

}
