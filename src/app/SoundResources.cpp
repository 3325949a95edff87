#include "app/SoundResources.hpp"

#include "kit/Audio.hpp"
#include "kit/Resources.hpp"
#include "ui/GameSounds.hpp"
#include "ui/MusicTrackGenerator.hpp"

#include <string>

namespace tarnix {

void registerSoundResources()
{
    auto& resources = kit::Resources::shared();
    const auto add = [&resources](const std::string& name) { resources.add(name + ".mp3"); };
    for (const auto& track : MusicTrackGenerator::allTracks()) add(track.mp3FileName);
    for (const auto& name : gameSoundNames()) add(name);
    kit::Audio::setSoundMaker(makeGameSound);
}

}
