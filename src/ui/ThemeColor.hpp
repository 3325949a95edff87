#pragma once
#include "kit/Color.hpp"

namespace tarnix {

// The theme colour of bars, buttons, headings and parchments: black at night, else the
// player's banner colour. Read afresh on every use, so it follows the clock and the
// player's choice without being told.
kit::Color themeColor();

}
