/*
 * Each setter stores its value first and then calls changed(), so the page's itemsChanged()
 * already reads the new state. Setting the same value again notifies as well.
 */
#include "kit/TabBarItem.hpp"

#include "kit/ViewController.hpp"

namespace kit {

void TabBarItem::setTitle(std::optional<std::string> title)
{
    titleText = std::move(title);
    changed();
}

void TabBarItem::setImageName(std::optional<std::string> name)
{
    image = std::move(name);
    changed();
}

void TabBarItem::setSelectedImageName(std::optional<std::string> name)
{
    selectedImage = std::move(name);
    changed();
}

void TabBarItem::setBadgeValue(std::optional<std::string> value)
{
    badge = std::move(value);
    changed();
}

void TabBarItem::changed()
{
    owner.itemsChanged();
}

}
