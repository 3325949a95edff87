/*
 * Ties two page controllers to the storyboard name and identifier each declares itself, with a
 * factory that makes a new shared controller on every call, so no page is built while registering.
 */
#include "activities/pages/GatheringPages.hpp"

#include "activities/pages/GatheringViewController.hpp"
#include "activities/pages/HuntLocationViewController.hpp"
#include "kit/Storyboards.hpp"

namespace tarnix {

void registerGatheringPages(kit::Storyboards& storyboards)
{
    storyboards.registerScene(HuntLocationViewController::storyboardName, HuntLocationViewController::storyboardIdentifier,
                              [] { return std::make_shared<HuntLocationViewController>(); });
    storyboards.registerScene(GatheringViewController::storyboardName, GatheringViewController::storyboardIdentifier,
                              [] { return std::make_shared<GatheringViewController>(); });
}

}
