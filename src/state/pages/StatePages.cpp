/*
 * Registers a factory for each of the player's pages, so that a storyboard can create a page from
 * its storyboard name and identifier.
 */
#include "state/pages/StatePages.hpp"

#include "kit/Storyboards.hpp"
#include "state/pages/CustomisationDetailViewController.hpp"
#include "state/pages/CustomisationViewController.hpp"
#include "state/pages/PlayerClassChoiceViewController.hpp"
#include "state/pages/PlayerEnhancementChoiceViewController.hpp"
#include "state/pages/StatsViewController.hpp"
#include "state/pages/UnconsciousViewController.hpp"

namespace tarnix {
namespace {

// Page must have both static storyboard names and a default constructor. The factory makes a new
// page at each call, so no state carries over from an earlier showing.
template <class Page>
void registerStatePage(kit::Storyboards& storyboards)
{
    storyboards.registerScene(Page::storyboardName, Page::storyboardIdentifier, [] { return std::make_shared<Page>(); });
}

}

void registerStatePages(kit::Storyboards& storyboards)
{
    registerStatePage<StatsViewController>(storyboards);
    registerStatePage<CustomisationViewController>(storyboards);
    registerStatePage<CustomisationDetailViewController>(storyboards);
    registerStatePage<PlayerClassChoiceViewController>(storyboards);
    registerStatePage<PlayerEnhancementChoiceViewController>(storyboards);
    registerStatePage<UnconsciousViewController>(storyboards);
}

}
