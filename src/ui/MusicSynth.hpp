#pragma once
// The game's thirteen music tracks, composed here: each a loop of a few bars with the
// character its title gives it.
#include "ui/SoundScore.hpp"

#include <memory>
#include <string>

namespace tarnix {

// The track of that resource name ("sonavel_ambient1"); null for any other name.
std::unique_ptr<SoundScore> makeMusicTrack(const std::string& name);
bool hasMusicTrack(const std::string& name);

}
