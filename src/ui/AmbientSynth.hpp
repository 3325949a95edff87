#pragma once
// The surroundings' occasional sounds, made here: water, fire, wind, birds and the night,
// three of each, a few seconds long.
#include "ui/SoundScore.hpp"

#include <memory>
#include <string>
#include <vector>

namespace tarnix {

// The sound of that resource name ("sonavel_ambient_water1"); null for any other name.
std::unique_ptr<SoundScore> makeAmbientSound(const std::string& name);
std::vector<std::string> ambientSoundNames();
bool hasAmbientSound(const std::string& name);

}
