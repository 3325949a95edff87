#pragma once

namespace kit { class Storyboards; }

namespace tarnix {

// Registers the fight's pages (the battle page) with the storyboards.
void registerCombatPages(kit::Storyboards& storyboards);

}
