/*
 * Plays one sound at a time per slot: it checks the setting and the resource first, then replaces
 * the slot's player with a new one.
 */
#include "ui/AudioChannelSlot.hpp"

#include "kit/Log.hpp"
#include "core/UserDefaultsFacade.hpp"

namespace tarnix {

void AudioChannelSlot::useAmbientSession()
{
    auto& session = kit::AudioSession::shared();
    (void)session.setCategory(kit::AudioSessionCategory::ambient);
    (void)session.setActive(true);
}

std::shared_ptr<kit::AudioPlayer> AudioChannelSlot::makePlayer(const std::string& name, kit::AudioChannel channel)
{
    auto made = kit::AudioPlayer::make(name, channel);
    if (made.error) kit::Console::print(*made.error);
    return made.player;
}

void AudioChannelSlot::playOnce(const std::string& name, const Settings& settings)
{
    if (!UserDefaultsFacade::boolValue(settings.onOffKey, settings.onDefault)) return;
    // A sound that does not ship is silent and must not cut what is playing.
    if (!kit::Audio::resourceExists(name)) return;
    // The old sound is stopped before the new file is opened, so if opening fails the slot is left
    // silent and empty.
    if (player) {
        player->stop();
        player.reset();
    }
    player = makePlayer(name, channel);
    if (!player) return;
    player->prepareToPlay();
    // The volume is set before playback starts, so the sound does not begin at another level.
    player->setVolume(UserDefaultsFacade::floatValue(settings.volumeKey, settings.volumeDefault));
    player->play();
}

}
