#pragma once

namespace kit { class Storyboards; }

namespace tarnix {

// Registers the hunting-ground page with the storyboards.
void registerGatheringPages(kit::Storyboards& storyboards);

}
