/*
 * Sends each sound effect to one of two channel slots, ordinary or priority, which share the same
 * on/off and volume settings.
 */
#include "ui/AudioSoundEffectsFacade.hpp"

#include "kit/SharedInstance.hpp"
#include "ui/SoundSettings.hpp"

#include <memory>

namespace tarnix {

AudioSoundEffectsFacade& AudioSoundEffectsFacade::shared()
{
    return kit::sharedInstance<AudioSoundEffectsFacade>("tarnix.AudioSoundEffectsFacade", [] { return std::unique_ptr<AudioSoundEffectsFacade>(new AudioSoundEffectsFacade()); });
}

AudioSoundEffectsFacade::AudioSoundEffectsFacade()
{
    AudioChannelSlot::useAmbientSession();
}

void AudioSoundEffectsFacade::playSound(const std::string& name, bool isPriority)
{
    // Taken by reference, because the slot must keep the new player after this call; a copy would
    // lose track of what is playing.
    auto& channel = isPriority ? audioPlayerPriority : audioPlayer;
    channel.playOnce(name, {SoundSettings::soundsEffectsOnOffKey, SoundSettings::soundsEffectsOnDefault,
                            SoundSettings::soundsEffectsVolumeKey, SoundSettings::soundsEffectsVolumeDefault});
}

}
