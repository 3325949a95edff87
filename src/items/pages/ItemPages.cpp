/*
 * Makes the inventory page available to the storyboards by registering a factory that builds a new
 * controller at each call.
 */
#include "items/pages/ItemPages.hpp"

#include "items/pages/InventoryViewController.hpp"
#include "kit/Storyboards.hpp"

namespace tarnix {

void registerItemPages(kit::Storyboards& storyboards)
{
    storyboards.registerScene(InventoryViewController::storyboardName, InventoryViewController::storyboardIdentifier,
                              [] { return std::make_shared<InventoryViewController>(); });
}

}
