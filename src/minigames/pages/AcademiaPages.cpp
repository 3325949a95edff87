/*
 * Registers the two academia pages under their own storyboard names and identifiers, each with a
 * factory that makes a new page; the game page finds its item picker through the same constants,
 * so this has to run before a slot is tapped.
 */
#include "minigames/pages/AcademiaPages.hpp"

#include "kit/Storyboards.hpp"
#include "minigames/pages/MatchGameViewController.hpp"
#include "minigames/pages/MatchSelectionViewController.hpp"

namespace tarnix {

void registerAcademiaPages(kit::Storyboards& storyboards)
{
    storyboards.registerScene(MatchGameViewController::storyboardName, MatchGameViewController::storyboardIdentifier,
                              [] { return std::make_shared<MatchGameViewController>(); });
    storyboards.registerScene(MatchSelectionViewController::storyboardName,
                              MatchSelectionViewController::storyboardIdentifier,
                              [] { return std::make_shared<MatchSelectionViewController>(); });
}

}
