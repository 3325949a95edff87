#pragma once
// The game's scenes: the tab bar that the game starts with, the first page of each tab,
// and every page that the game opens by storyboard and identifier.
namespace kit { class Storyboards; }

namespace tarnix {

// The scene the game starts with: the tab bar with its five tabs.
inline constexpr const char* mainInitialScene = "CustomTabBarViewController";

// Registers the pages of each part of the game, then the tab bar and the action page;
// scenes registered before are kept.
void registerGameScenes(kit::Storyboards& storyboards);

}
