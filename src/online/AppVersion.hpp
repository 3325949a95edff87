#pragma once
#include <string>

namespace tarnix {

// The game's version as players see it, or "Version Unknown" when the build does not say.
std::string appVersionString();

}
