#pragma once
// The game's scenes: the tab bar that the game starts with, the first page of each tab,
// and every page that the game opens by storyboard and identifier. Pages not built yet
// are stand-ins with their titles, so that every route of the game can be walked.
namespace kit { class Storyboards; }

namespace tarnix {

// The scene the game starts with: the tab bar with its five tabs.
inline constexpr const char* mainInitialScene = "CustomTabBarViewController";

// Registers the pages each part of the game has built, then stand-ins for the rest;
// scenes registered before are kept.
void registerGameScenes(kit::Storyboards& storyboards);

}
