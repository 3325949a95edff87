#pragma once
// The game's sound effects and enemy cries, made here from tones and noise. Sounds that
// mean different things differ in shape: good news rises, bad news falls, a hit cracks,
// a hurt thuds and groans, a cry growls.
#include "ui/SoundScore.hpp"

#include <memory>
#include <string>
#include <vector>

namespace tarnix {

// The effect of that resource name ("sonavel_good"); null for any other name.
std::unique_ptr<SoundScore> makeEffectSound(const std::string& name);
// Every effect name there is a sound for.
std::vector<std::string> effectSoundNames();
bool hasEffectSound(const std::string& name);

}
