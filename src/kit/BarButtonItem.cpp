/*
 * Makes an item either around a button it builds from the title, image and action, or around a
 * view handed in, which leaves button() null.
 */
#include "kit/BarButtonItem.hpp"

namespace kit {

BarButtonItem::BarButtonItem(std::optional<std::string> title, std::optional<std::string> imageName,
                             BarButtonItemStyle style, std::function<void()> action)
    : style(style), ownButton(std::make_shared<Button>())
{
    ownButton->setTitle(std::move(title));
    ownButton->setImageName(std::move(imageName));
    ownButton->onTap = std::move(action);
    // Both pointers share the one button, so changes made through button() show in view().
    shown = ownButton;
}

BarButtonItem::BarButtonItem(std::shared_ptr<View> customView) : shown(std::move(customView)) {}

}
