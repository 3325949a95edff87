#include "ui/AudioSoundEffectsFacade.hpp"

#include "kit/Reset.hpp"
#include "ui/SoundSettings.hpp"

#include <memory>

namespace tarnix {

AudioSoundEffectsFacade& AudioSoundEffectsFacade::shared()
{
    static std::unique_ptr<AudioSoundEffectsFacade> instance;
    if (!instance) {
        instance.reset(new AudioSoundEffectsFacade());
        kit::ResetHooks::add("tarnix.AudioSoundEffectsFacade", [] { instance.reset(); });
    }
    return *instance;
}

AudioSoundEffectsFacade::AudioSoundEffectsFacade()
{
    AudioChannelSlot::useAmbientSession();
}

void AudioSoundEffectsFacade::playSound(const std::string& name, bool isPriority)
{
    auto& channel = isPriority ? audioPlayerPriority : audioPlayer;
    channel.playOnce(name, {SoundSettings::soundsEffectsOnOffKey, SoundSettings::soundsEffectsOnDefault,
                            SoundSettings::soundsEffectsVolumeKey, SoundSettings::soundsEffectsVolumeDefault});
}

}
