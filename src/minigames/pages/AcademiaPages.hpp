#pragma once
namespace kit { class Storyboards; }

namespace tarnix {

// The academia game's page and its item picker.
void registerAcademiaPages(kit::Storyboards& storyboards);

}
