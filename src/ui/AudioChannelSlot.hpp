#pragma once
// What the game's three sound players share: looking a sound up by name, making a player
// for it in the ambient audio session, and playing an effect once on a channel that the
// next sound of that channel cuts.
#include "kit/Audio.hpp"

#include <memory>
#include <string>

namespace tarnix {

class AudioChannelSlot {
public:
    // Puts the shared audio session in the ambient category and activates it, ignoring
    // errors; every shared player does this when it is made.
    static void useAmbientSession();
    // A player for a sound that exists, or none after writing why the file cannot be
    // opened to the console.
    static std::shared_ptr<kit::AudioPlayer> makePlayer(const std::string& name, kit::AudioChannel channel);

    // Plays the sound once when the on/off setting reads true, at the volume setting as
    // read (not range-checked): a missing sound changes nothing, any other stops what this
    // slot plays first.
    struct Settings {
        const char* onOffKey;
        bool onDefault;
        const char* volumeKey;
        float volumeDefault;
    };
    void playOnce(const std::string& name, const Settings& settings);

    explicit AudioChannelSlot(kit::AudioChannel channel) : channel(channel) {}
    std::shared_ptr<kit::AudioPlayer> player;      // the sound now playing, kept until the next one

private:
    kit::AudioChannel channel;
};

}
