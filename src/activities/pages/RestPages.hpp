#pragma once

namespace kit { class Storyboards; }

namespace tarnix {

// Registers the pages where the player rests and restores: drinking, sleeping, the inn,
// worship and the recharge of enchantments.
void registerRestPages(kit::Storyboards& storyboards);

}
