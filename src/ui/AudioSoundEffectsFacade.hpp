#pragma once
// Short sound effects on two independent channels: a new sound cuts the previous one of
// its own channel only, so a priority sound (an enemy's cry) is never cut by an ordinary
// one and at most two effects sound at once.
#include "ui/AudioChannelSlot.hpp"

#include <string>

namespace tarnix {

class AudioSoundEffectsFacade {
public:
    static AudioSoundEffectsFacade& shared();
    virtual ~AudioSoundEffectsFacade() = default;

    // Plays the named sound once when sound effects are on; a name that does not ship is silent.
    virtual void playSound(const std::string& name, bool isPriority);

    AudioChannelSlot audioPlayer{kit::AudioChannel::effects};
    AudioChannelSlot audioPlayerPriority{kit::AudioChannel::priorityEffects};

protected:
    AudioSoundEffectsFacade();
};

}
