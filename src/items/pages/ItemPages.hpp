#pragma once

namespace kit { class Storyboards; }

namespace tarnix {

// Registers the item pages (the inventory) with the storyboards.
void registerItemPages(kit::Storyboards& storyboards);

}
