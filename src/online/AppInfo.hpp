#pragma once
// What the game says about itself to the world outside: its version, where players find it
// and where bug reports go.
#include <string>

namespace tarnix {

// The game's page in the store; settled when the game is built.
inline constexpr const char* appStoreLink = "https://store.vandryquest.example/app/vandry-quest";
// The address that receives bug reports; settled when the game is built.
inline constexpr const char* supportEmailAddress = "support@vandryquest.example";

// The game's version, or "Version Unknown" when the build gave none.
std::string appVersionString();

}
