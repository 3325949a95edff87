#pragma once
// The occasional sound of the place the player stands in (birds, water, fire, wind), on a
// channel of its own. Off until the player switches it on.
#include "ui/AudioChannelSlot.hpp"

#include <string>

namespace tarnix {

class AudioAmbientSoundEffectsFacade {
public:
    static AudioAmbientSoundEffectsFacade& shared();
    virtual ~AudioAmbientSoundEffectsFacade() = default;

    // Plays the named sound once when ambient sound is on; a new one cuts the last.
    virtual void playAmbientSound(const std::string& name);

    AudioChannelSlot audioPlayer{kit::AudioChannel::ambient};

protected:
    AudioAmbientSoundEffectsFacade();
};

}
