/*
 * Gives the storyboard registry a factory for each of seven pages, keyed by the storyboard name
 * and identifier that the page class itself declares. Code that opens a page then needs only those
 * two constants, as the PvP page does when it opens the tame selection page.
 */
#include "online/pages/OnlinePages.hpp"

#include "kit/Storyboards.hpp"
#include "online/pages/ClansMainViewController.hpp"
#include "online/pages/GameCenterViewController.hpp"
#include "online/pages/GodsViewController.hpp"
#include "online/pages/PvpViewController.hpp"
#include "online/pages/ShareAppViewController.hpp"
#include "online/pages/SupportersViewController.hpp"
#include "online/pages/TameSelectionViewController.hpp"

namespace tarnix {

// Run this before any of these pages is instantiated. The factories capture nothing and make a new
// page on each call, so two openings share no page state. They must return shared pointers,
// because PvpViewController calls shared_from_this to hand itself out as a delegate.
void registerOnlinePages(kit::Storyboards& storyboards)
{
    storyboards.registerScene(ShareAppViewController::storyboardName, ShareAppViewController::storyboardIdentifier,
                              [] { return std::make_shared<ShareAppViewController>(); });
    storyboards.registerScene(GodsViewController::storyboardName, GodsViewController::storyboardIdentifier,
                              [] { return std::make_shared<GodsViewController>(); });
    storyboards.registerScene(SupportersViewController::storyboardName, SupportersViewController::storyboardIdentifier,
                              [] { return std::make_shared<SupportersViewController>(); });
    storyboards.registerScene(GameCenterViewController::storyboardName, GameCenterViewController::storyboardIdentifier,
                              [] { return std::make_shared<GameCenterViewController>(); });
    storyboards.registerScene(ClansMainViewController::storyboardName, ClansMainViewController::storyboardIdentifier,
                              [] { return std::make_shared<ClansMainViewController>(); });
    storyboards.registerScene(PvpViewController::storyboardName, PvpViewController::storyboardIdentifier,
                              [] { return std::make_shared<PvpViewController>(); });
    storyboards.registerScene(TameSelectionViewController::storyboardName, TameSelectionViewController::storyboardIdentifier,
                              [] { return std::make_shared<TameSelectionViewController>(); });
}

}
