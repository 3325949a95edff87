#pragma once
// Every sound the game plays, by its resource name: effects, enemy cries, the
// surroundings and the music, all made in code when first played.
#include "kit/SoundGenerator.hpp"

#include <memory>
#include <string>
#include <vector>

namespace tarnix {

// The sound of that name; null for a name the game has no sound for.
std::unique_ptr<kit::SoundGenerator> makeGameSound(const std::string& name);
// Whether the game has a sound of that name, without making it.
bool hasGameSound(const std::string& name);
// The names of every effect, cry and surroundings' sound (the music tracks are
// MusicTrackGenerator's).
std::vector<std::string> gameSoundNames();

}
