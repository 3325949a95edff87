/*
 * Forwards taps on a row's two buttons to its delegate. A tap after the page has gone does
 * nothing, because the delegate is held weakly.
 */
#include "ui/CustomTableViewCell.hpp"

#include "ui/CustomButton.hpp"

namespace tarnix {

void CustomTableViewCell::connectButtons()
{
    // Binds the button in the slot now; refilling a slot needs another call.
    if (mainButton) mainButton->onTap = [this, button = mainButton] { mainButtonPressed(*button); };
    if (subButton) subButton->onTap = [this, button = subButton] { subButtonPressed(*button); };
}

void CustomTableViewCell::mainButtonPressed(CustomButton& sender)
{
    if (auto page = delegate.lock()) page->mainButtonPressed(sender);
}

void CustomTableViewCell::subButtonPressed(CustomButton& sender)
{
    if (auto page = delegate.lock()) page->subButtonPressed(sender);
}

}
