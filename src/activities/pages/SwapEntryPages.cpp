/*
 * Gives the craft and magic pages their texts, unlock keys and actions, and registers a factory
 * for each; the behaviour they share comes from SwapEntryViewController.
 */
#include "activities/pages/SwapEntryPages.hpp"

#include "activities/pages/CraftViewController.hpp"
#include "activities/pages/MagicViewController.hpp"
#include "core/UnlockKeys.hpp"
#include "kit/Storyboards.hpp"

namespace tarnix {

CraftViewController::CraftViewController()
    : SwapEntryViewController({"Craft", craftTabUnlockedKey, "Crafting not yet unlocked",
                               "Gather some stones or branches to unlock this page", ActionType::craft,
                               "Open the crafting page"})
{
}

MagicViewController::MagicViewController()
    : SwapEntryViewController({"Magic", magicTabUnlockedKey, "Magic not yet unlocked", "Visit a Shrine to learn magic",
                               ActionType::magic, "Open the magic page"})
{
}

namespace {

template <class Page>
void registerSwapEntryPage(kit::Storyboards& storyboards)
{
    // Page supplies its own storyboard name and identifier, so one template serves both pages. The
    // factory makes a new page on each call, so isPageLoaded starts out false again.
    storyboards.registerScene(Page::storyboardName, Page::storyboardIdentifier, [] { return std::make_shared<Page>(); });
}

}

void registerSwapEntryPages(kit::Storyboards& storyboards)
{
    registerSwapEntryPage<CraftViewController>(storyboards);
    registerSwapEntryPage<MagicViewController>(storyboards);
}

}
