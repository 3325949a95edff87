#pragma once

namespace kit { class Storyboards; }

namespace tarnix {

// Registers the world's pages (the map, the key places and the portals) with the storyboards.
void registerWorldPages(kit::Storyboards& storyboards);

}
