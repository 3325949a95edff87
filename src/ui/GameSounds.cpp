/*
 * Joins the effect, ambient and music sounds behind one lookup by name and keeps no state.
 */
#include "ui/GameSounds.hpp"

#include "ui/AmbientSynth.hpp"
#include "ui/EffectSynth.hpp"
#include "ui/MusicSynth.hpp"

namespace tarnix {

std::unique_ptr<kit::SoundGenerator> makeGameSound(const std::string& name)
{
    // The first maker to return a sound wins, so a name known to two of them gives the effect.
    if (auto effect = makeEffectSound(name)) return effect;
    if (auto ambient = makeAmbientSound(name)) return ambient;
    return makeMusicTrack(name);
}

bool hasGameSound(const std::string& name)
{
    return hasEffectSound(name) || hasAmbientSound(name) || hasMusicTrack(name);
}

std::vector<std::string> gameSoundNames()
{
    auto names = effectSoundNames();
    for (auto& name : ambientSoundNames()) names.push_back(std::move(name));
    return names;
}

}
