/*
 * Keeps the background music going through two player slots that take turns. A change of song
 * fades out the slot in use, starts the new track silent in the other and fades it in, then swaps
 * the flags and the index. The flags, the index and the active song describe the same current
 * track and must change together.
 */
#include "ui/AudioMusicFacade.hpp"

#include "kit/SharedInstance.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "ui/AudioChannelSlot.hpp"
#include "ui/SoundSettings.hpp"

namespace tarnix {
namespace {

bool isVolume(float volume)
{
    return volume >= 0.0f && volume <= 1.0f;     // also false for NaN
}

void release(std::shared_ptr<kit::AudioPlayer>& slot)
{
    if (!slot) return;
    slot->stop();
    slot.reset();
}

}

AudioMusicFacade& AudioMusicFacade::shared()
{
    return kit::sharedInstance<AudioMusicFacade>("tarnix.AudioMusicFacade", [] { return std::unique_ptr<AudioMusicFacade>(new AudioMusicFacade()); });
}

AudioMusicFacade::AudioMusicFacade()
{
    AudioChannelSlot::useAmbientSession();
}

void AudioMusicFacade::setVolume(float volume)
{
    if (!isVolume(volume)) return;
    // With neither slot playing this picks slot 1, but the check below then leaves it alone and
    // only the remembered volume changes.
    auto& current = isPlayer0Playing ? audioPlayer0 : audioPlayer1;
    if ((isPlayer0Playing || isPlayer1Playing) && current) current->setVolume(volume);
    currentVolume = volume;
}

void AudioMusicFacade::playSong(const std::string& name)
{
    if (!UserDefaultsFacade::boolValue(SoundSettings::musicOnOffKey, SoundSettings::musicOnDefault)) {
        stop();
        return;
    }
    const float storedVolume = UserDefaultsFacade::floatValue(SoundSettings::musicVolumeKey, SoundSettings::musicVolumeDefault);
    // Done before the check for the same song, so asking for the current track again still applies
    // a changed volume setting. A stored value out of range leaves the last volume in force.
    if (isVolume(storedVolume)) setVolume(storedVolume);
    if (!kit::Audio::resourceExists(name)) return;
    if (activeSong == name) return;

    // After a stop or at the start there is nothing to fade out, so the track goes into slot 0.
    if (!isPlayer0Playing && !isPlayer1Playing) {
        if (!startTrack(audioPlayer0, name)) return;
        activePlayerIndex = 0;
        isPlayer0Playing = true;
    } else if (activePlayerIndex == 1) {
        // The outgoing player is only faded, not stopped; its slot is cleared when startTrack next
        // reuses it.
        if (audioPlayer1) audioPlayer1->setVolume(0, fadeDuration);
        if (!startTrack(audioPlayer0, name)) return;
        activePlayerIndex = 0;
        isPlayer0Playing = true;
        isPlayer1Playing = false;
    } else {
        if (audioPlayer0) audioPlayer0->setVolume(0, fadeDuration);
        if (!startTrack(audioPlayer1, name)) return;
        activePlayerIndex = 1;
        isPlayer1Playing = true;
        isPlayer0Playing = false;
    }
    activeSong = name;
}

void AudioMusicFacade::stop()
{
    if (isPlayer0Playing) {
        release(audioPlayer0);
        isPlayer0Playing = false;
    }
    // Only a slot flagged as current is released.
    if (isPlayer1Playing) {
        release(audioPlayer1);
        isPlayer1Playing = false;
    }
    // Clearing the name lets the same song be started again later; otherwise playSong would return
    // early.
    activeSong.reset();
}

bool AudioMusicFacade::startTrack(std::shared_ptr<kit::AudioPlayer>& slot, const std::string& name)
{
    // The slot may still hold the track before last, faded to silence.
    release(slot);
    slot = AudioChannelSlot::makePlayer(name, kit::AudioChannel::music);
    if (!slot) return false;
    slot->numberOfLoops = -1;
    slot->prepareToPlay();
    // Silence is set before playing and the fade after it, so the track does not burst in at full
    // volume.
    slot->setVolume(0);
    slot->play();
    slot->setVolume(currentVolume, fadeDuration);
    return true;
}

}
