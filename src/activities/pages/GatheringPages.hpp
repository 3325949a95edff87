#pragma once

namespace kit { class Storyboards; }

namespace tarnix {

// Registers the gathering and hunting-ground pages with the storyboards.
void registerGatheringPages(kit::Storyboards& storyboards);

}
