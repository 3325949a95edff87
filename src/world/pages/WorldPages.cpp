/*
 * Ties each world page to its storyboard name and identifier, with a function that makes the page.
 */
#include "world/pages/WorldPages.hpp"

#include "kit/Storyboards.hpp"
#include "world/pages/MapViewController.hpp"
#include "world/pages/PortalViewController.hpp"
#include "world/pages/SignificantLocationsViewController.hpp"

namespace tarnix {

// Factories are registered, not pages, because the portal and key places pages read the player's
// position in their constructors. Using make_shared also gives the portal page the shared owner
// its shared_from_this call needs.
void registerWorldPages(kit::Storyboards& storyboards)
{
    storyboards.registerScene(SignificantLocationsViewController::storyboardName,
                              SignificantLocationsViewController::storyboardIdentifier,
                              [] { return std::make_shared<SignificantLocationsViewController>(); });
    storyboards.registerScene(MapViewController::storyboardName, MapViewController::storyboardIdentifier,
                              [] { return std::make_shared<MapViewController>(); });
    storyboards.registerScene(PortalViewController::storyboardName, PortalViewController::storyboardIdentifier,
                              [] { return std::make_shared<PortalViewController>(); });
}

}
