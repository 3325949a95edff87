/*
 * Ties each resting page's storyboard name and identifier to a factory, so that a page can be
 * opened by those names without its class being known to the caller.
 */
#include "activities/pages/RestPages.hpp"

#include "activities/pages/DrinkViewController.hpp"
#include "activities/pages/EnchantingViewController.hpp"
#include "activities/pages/InnViewController.hpp"
#include "activities/pages/SleepViewController.hpp"
#include "activities/pages/WorshipViewController.hpp"
#include "kit/Storyboards.hpp"

namespace tarnix {
namespace {

// Page needs a default constructor and both storyboard constants. The factory runs per request, so
// each opening gets a fresh page with its flags reset.
template <class Page>
void registerPage(kit::Storyboards& storyboards)
{
    storyboards.registerScene(Page::storyboardName, Page::storyboardIdentifier, [] { return std::make_shared<Page>(); });
}

}

void registerRestPages(kit::Storyboards& storyboards)
{
    registerPage<DrinkViewController>(storyboards);
    registerPage<SleepViewController>(storyboards);
    registerPage<InnViewController>(storyboards);
    registerPage<WorshipViewController>(storyboards);
    registerPage<EnchantingViewController>(storyboards);
}

}
