#pragma once
// Sets the font and colour of a navigation bar's title.
#include "kit/AttributedString.hpp"
#include "kit/Color.hpp"

namespace kit { class NavigationController; }

namespace tarnix {

class NavigationBarFacade {
public:
    NavigationBarFacade() = delete;
    static void setTitleTextAttributes(kit::NavigationController& navigationController, const kit::Font& font,
                                       const kit::Color& color);
};

}
