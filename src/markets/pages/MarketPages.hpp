#pragma once

namespace kit { class Storyboards; }

namespace tarnix {

// Registers the coin market's pages (the choice between buying and selling, and the two)
// and the gem shop's.
void registerMarketPages(kit::Storyboards& storyboards);

}
