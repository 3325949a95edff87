/*
 * Plays the place's occasional sounds by handing each name to one channel slot, together with the
 * setting keys and defaults for ambient sound.
 */
#include "ui/AudioAmbientSoundEffectsFacade.hpp"

#include "kit/SharedInstance.hpp"
#include "ui/SoundSettings.hpp"

#include <memory>

namespace tarnix {

AudioAmbientSoundEffectsFacade& AudioAmbientSoundEffectsFacade::shared()
{
    return kit::sharedInstance<AudioAmbientSoundEffectsFacade>("tarnix.AudioAmbientSoundEffectsFacade", [] { return std::unique_ptr<AudioAmbientSoundEffectsFacade>(new AudioAmbientSoundEffectsFacade()); });
}

AudioAmbientSoundEffectsFacade::AudioAmbientSoundEffectsFacade()
{
    AudioChannelSlot::useAmbientSession();
}

void AudioAmbientSoundEffectsFacade::playAmbientSound(const std::string& name)
{
    // The slot reads the switch and the volume on every call, so a changed setting takes effect
    // with the next sound.
    audioPlayer.playOnce(name, {SoundSettings::ambientSoundOnOffKey, SoundSettings::ambientSoundOnDefault,
                                SoundSettings::ambientSoundVolumeKey, SoundSettings::ambientSoundVolumeDefault});
}

}
