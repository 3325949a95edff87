#pragma once
// Sound. A player is made for a named resource and both plays it and records what it does:
// play, loop, stop, volume and fades. The samples come from the game's sound maker, made
// as they are first played; the output (the sound server, a WAV file, or none) mixes
// them. Tests read the log; the front end can show each event as a line when asked.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class AudioStream;
class SoundGenerator;

// Which of the game's outputs a player feeds; the front end names its lines by it.
enum class AudioChannel { music, effects, priorityEffects, ambient, other };

enum class AudioSessionCategory { ambient, playback };

struct AudioEvent {
    // unavailable: sound cannot be heard (no sound server); name holds the sentence to say.
    enum class Kind { play, stop, volume, fade, missing, unreadable, category, activate, unavailable };
    Kind kind = Kind::play;
    AudioChannel channel = AudioChannel::other;
    std::string name;                 // the resource; empty for the session's events
    double volume = 0;                // volume and fade: the target
    double duration = 0;              // fade: seconds
    int numberOfLoops = 0;            // play: -1 loops without end
    std::optional<AudioSessionCategory> category;
    bool operator==(const AudioEvent&) const = default;
};

// A player for one sound resource, as the platform's audio player.
class AudioPlayer {
public:
    // A player for the resource, or an error: "missing" when no resource has that name
    // (the caller stays silent), otherwise a description of why it cannot be opened.
    struct Made {
        std::shared_ptr<AudioPlayer> player;
        std::optional<std::string> error;
        bool missing = false;
    };
    static Made make(const std::string& resourceName, AudioChannel channel);

    bool prepareToPlay();
    bool play();
    void stop();
    bool isPlaying() const { return playing; }
    int numberOfLoops = 0;            // 0 plays once, -1 loops without end
    double volume() const { return currentVolume; }
    void setVolume(double volume);
    void setVolume(double volume, double fadeDuration);
    const std::string& name() const { return resourceName; }
    AudioChannel channel() const { return outputChannel; }

    AudioPlayer(std::string resourceName, AudioChannel channel);
    ~AudioPlayer();                   // a player let go stops sounding
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

private:
    std::string resourceName;
    AudioChannel outputChannel;
    double currentVolume = 1.0;
    bool playing = false;
    std::uint64_t voice;              // its voice in the mix
};

// The process's audio session: its category and whether it is active.
class AudioSession {
public:
    static AudioSession& shared();
    // Each answers an error description, or nothing on success.
    std::optional<std::string> setCategory(AudioSessionCategory category);
    std::optional<std::string> setActive(bool active);
    AudioSessionCategory category() const { return currentCategory; }
    bool isActive() const { return active; }
    // Tests: the next setCategory or setActive call fails with this description.
    void failNextCategory(const std::string& description) { categoryFailure = description; }
    void failNextActivation(const std::string& description) { activationFailure = description; }

    void reset();

private:
    AudioSessionCategory currentCategory = AudioSessionCategory::ambient;
    bool active = false;
    std::optional<std::string> categoryFailure;
    std::optional<std::string> activationFailure;
};

// The shared log and the resource lookup behind every player. Main thread only.
class Audio {
public:
    // Whether a sound of that name ships: by default, whether the resource manifest holds
    // the name with ".mp3"; a lookup set here replaces that (the game's own list, tests).
    static void setResourceExists(std::function<bool(const std::string&)> exists);
    static bool resourceExists(const std::string& name);
    // The name a player knows a sound by ("Grassland Melody"), where the file's name is not
    // speech; the file's name when none was given.
    static void setSpokenName(const std::string& resourceName, std::string spoken);
    static std::string spokenName(const std::string& resourceName);
    // Tests: a resource that exists but cannot be opened.
    static void markUnreadable(const std::string& name);

    static std::vector<AudioEvent> events();
    static void clearEvents();
    // Called with every event as it happens; the front end shows them when asked to.
    static void setListener(std::function<void(const AudioEvent&)> listener);
    // One line for a player: "music: grassland (looping)", "sound: sonavel_good".
    static std::string describe(const AudioEvent& event);

    // Every sound is mono at this rate.
    static constexpr int sampleRate = 48000;
    // What makes the samples of a named sound; null for a name without a sound. Called when
    // a sound first plays, on the thread that mixes, so it must be safe on any thread; the
    // samples are kept for later plays.
    using SoundMaker = std::function<std::unique_ptr<SoundGenerator>(const std::string& name)>;
    static void setSoundMaker(SoundMaker maker);

    // Where sound goes from now on (nowhere until one is chosen: tests stay silent).
    // The computer's sound server, opened with the first sound on a thread of its own;
    // where none answers, the game says so once and plays on in silence.
    static void playThroughSoundServer(const std::string& server = {});
    // Any stream, opened the same way (the benchmark's stand-in for a server).
    static void playThroughStream(std::function<std::unique_ptr<AudioStream>(std::string& failure)> open);
    // A WAV file (mono, 16-bit), in time with the run loop's clock from now on.
    static void renderToFile(const std::filesystem::path& path);
    // Waits until the sound server (or stream) has answered, once its thread has started
    // (tests and the benchmark; the game never waits for sound).
    static void waitForOutput();
    // Ends the output: the sound stops, the file is complete. Also done by reset().
    static void closeOutput();

    static void reset();
};

}
