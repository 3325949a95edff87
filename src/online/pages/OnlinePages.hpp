#pragma once

namespace kit { class Storyboards; }

namespace tarnix {

// Registers the online pages (the share page) with the storyboards.
void registerOnlinePages(kit::Storyboards& storyboards);

}
