#pragma once
#include "kit/AttributedString.hpp"

namespace tarnix {

// The game's fonts and text sizes. The font files ship with the game, so every font is
// always there; a font is a name and a size.
class FontConfig {
public:
    static constexpr double standardFontSize = 16;
    static constexpr double largeFontSize = 18;

    static kit::Font standardFont();     // labels, text views, plain buttons, rich text
    static kit::Font boldFont();         // prioritised buttons, bold parts of rich text
    static kit::Font largeBoldFont();
    static kit::Font mediumBoldFont();   // the level section of the action page
    static kit::Font hugeBoldFont();     // the large numbers of the fight animation
    static kit::Font titleFont();        // every navigation bar's title
};

}
