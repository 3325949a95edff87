#pragma once

namespace kit { class Storyboards; }

namespace tarnix {

// Registers the fight's pages (the battle page, the boss page, the bestiary and its
// entries' pop-up) with the storyboards.
void registerCombatPages(kit::Storyboards& storyboards);

}
