/*
 * Writes the title's font and colour straight into the given bar.
 */
#include "hub/NavigationBarFacade.hpp"

#include "kit/NavigationController.hpp"

namespace tarnix {

void NavigationBarFacade::setTitleTextAttributes(kit::NavigationController& navigationController, const kit::Font& font,
                                                 const kit::Color& color)
{
    // Taken by reference, so the bar itself changes; other title attributes keep their values.
    auto& attributes = navigationController.navigationBar().titleTextAttributes;
    attributes.font = font;
    attributes.color = color;
}

}
