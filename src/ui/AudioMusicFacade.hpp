#pragma once
// The background music: one looping track at a time, cross-faded from the last through two
// alternating player slots. The slot not in use may still hold the previous track, faded
// to silence; it is let go only when the next change of track reuses that slot, so at
// most two tracks sound at once.
#include "kit/Audio.hpp"

#include <memory>
#include <optional>
#include <string>

namespace tarnix {

class AudioMusicFacade {
public:
    static AudioMusicFacade& shared();
    virtual ~AudioMusicFacade() = default;

    // Applies the volume at once to the current track and remembers it; outside 0 to 1 it
    // is ignored.
    virtual void setVolume(float volume);
    // Makes the named track the music, fading in over the current one. Asking for the
    // track already playing only applies the stored volume; with music off it stops.
    virtual void playSong(const std::string& name);
    // Stops the current track at once, without a fade; the volume is kept.
    virtual void stop();

    std::optional<std::string> activeSong;          // the track playing or fading in
    double fadeDuration = 2.0;                      // seconds of every fade in and out
    std::shared_ptr<kit::AudioPlayer> audioPlayer0;
    std::shared_ptr<kit::AudioPlayer> audioPlayer1;
    bool isPlayer0Playing = false;                  // slot 0 holds the current track
    bool isPlayer1Playing = false;
    int activePlayerIndex = 0;                      // slot of the current track
    float currentVolume = 1.0f;                     // what a new track fades in to

protected:
    AudioMusicFacade();

private:
    // Replaces the slot's player with a new one for the track, started silent and faded
    // in; false, with the slot empty, when the file cannot be opened.
    bool startTrack(std::shared_ptr<kit::AudioPlayer>& slot, const std::string& name);
};

}
