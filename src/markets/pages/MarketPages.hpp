#pragma once

namespace kit { class Storyboards; }

namespace tarnix {

// Registers the coin market's pages (the choice between buying and selling, and the two)
// the gem shop, the free gift and the aristocracy.
void registerMarketPages(kit::Storyboards& storyboards);

}
