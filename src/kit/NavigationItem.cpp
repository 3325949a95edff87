/*
 * Holds what a page wants shown in the navigation bar. Each setter stores its value and then tells
 * the owner, even when the value is the same as before; the unnamed flag some setters take has no
 * effect.
 */
#include "kit/NavigationItem.hpp"

#include "kit/ViewController.hpp"

namespace kit {

void NavigationItem::setTitle(std::optional<std::string> title)
{
    titleText = std::move(title);
    changed();
}

void NavigationItem::setTitleAccessibilityLabel(std::optional<std::string> label)
{
    titleLabel = std::move(label);
    changed();
}

void NavigationItem::setBackButtonTitle(std::optional<std::string> title)
{
    backTitle = std::move(title);
    changed();
}

void NavigationItem::setHidesBackButton(bool hides, bool)
{
    hidesBack = hides;
    changed();
}

void NavigationItem::setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool)
{
    leftItems = std::move(items);
    changed();
}

void NavigationItem::setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool)
{
    rightItems = std::move(items);
    changed();
}

// Turns a single item into a list; null gives an empty list, not a list holding a null.
std::vector<std::shared_ptr<BarButtonItem>> NavigationItem::listOf(std::shared_ptr<BarButtonItem> item)
{
    std::vector<std::shared_ptr<BarButtonItem>> list;
    if (item) list.push_back(std::move(item));
    return list;
}

void NavigationItem::changed()
{
    owner.itemsChanged();
}

}
