#pragma once
#include "kit/Color.hpp"

#include <functional>

namespace tarnix {

// The banner colour a new player starts with.
kit::Color defaultBannerColor();

// The theme colour of bars, buttons, headings and parchments for a banner colour: black at
// night, else the banner colour.
kit::Color themeColorFor(const kit::Color& bannerColor);

// The theme colour of the player's banner. Read afresh on every use, so it follows the clock
// and the player's choice without being told.
kit::Color themeColor();

// Where themeColor() reads the player's banner colour; the game installs its player's at
// start-up. Without a source (or after the shared instances are reset) the banner is the
// default one.
void installBannerColorSource(std::function<kit::Color()> source);

}
