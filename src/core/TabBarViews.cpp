/*
 * Maps each tab to its page's class name and recognises a page by comparing that name with its
 * storyboard identifier.
 */
#include "core/TabBarViews.hpp"

#include "kit/ViewController.hpp"

namespace tarnix {

std::string_view pageClassName(TabBarViews view)
{
    switch (view) {
    case TabBarViews::action: return "ActionsViewController";
    case TabBarViews::craft: return "CraftViewController";
    case TabBarViews::inventory: return "InventoryViewController";
    case TabBarViews::map: return "MapViewController";
    case TabBarViews::more: return "MoreViewController";
    case TabBarViews::stats: return "StatsViewController";
    }
    // Reached only by a value outside the enum, which gets an empty name.
    return {};
}

bool isPageOf(const kit::ViewController& page, TabBarViews view)
{
    return page.storyboardIdentifier == pageClassName(view);
}

}
