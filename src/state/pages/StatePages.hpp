#pragma once

namespace kit { class Storyboards; }

namespace tarnix {

// Registers the player's own pages: stats, personalisation with its detail page, and the
// class and enhancement choices.
void registerStatePages(kit::Storyboards& storyboards);

}
