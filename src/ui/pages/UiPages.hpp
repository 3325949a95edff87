#pragma once

namespace kit { class Storyboards; }

namespace tarnix {

// Registers the interface kit's own pages (the music room) with the storyboards.
void registerUiPages(kit::Storyboards& storyboards);

}
