#include "ui/AudioAmbientSoundEffectsFacade.hpp"

#include "kit/Reset.hpp"
#include "ui/SoundSettings.hpp"

#include <memory>

namespace tarnix {

AudioAmbientSoundEffectsFacade& AudioAmbientSoundEffectsFacade::shared()
{
    static std::unique_ptr<AudioAmbientSoundEffectsFacade> instance;
    if (!instance) {
        instance.reset(new AudioAmbientSoundEffectsFacade());
        kit::ResetHooks::add("tarnix.AudioAmbientSoundEffectsFacade", [] { instance.reset(); });
    }
    return *instance;
}

AudioAmbientSoundEffectsFacade::AudioAmbientSoundEffectsFacade()
{
    AudioChannelSlot::useAmbientSession();
}

void AudioAmbientSoundEffectsFacade::playAmbientSound(const std::string& name)
{
    audioPlayer.playOnce(name, {SoundSettings::ambientSoundOnOffKey, SoundSettings::ambientSoundOnDefault,
                                SoundSettings::ambientSoundVolumeKey, SoundSettings::ambientSoundVolumeDefault});
}

}
