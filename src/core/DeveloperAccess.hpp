#pragma once
// The developer menu is never within a player's reach: only a debug build started with
// the developer's launch option shows the way in.
namespace tarnix {

inline constexpr const char* developerMenuArgument = "--developer-menu";

// Whether this is a debug build.
bool isDebugBuild();
// A debug build launched with developerMenuArgument.
bool isDeveloperMenuAvailable();

}
