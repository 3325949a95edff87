/*
 * Logs what players and the session do, and passes changes of sound on to the current output. A
 * player's call updates its own fields, records an event (log first, then listener) and sends a
 * command carrying its voice number. One shared state holds log, lookups, sounds and output; it
 * has no lock. Without an output or a sound maker the events are still recorded but a play starts
 * no voice, so both must be set before the first play that is to be heard.
 */
#include "kit/Audio.hpp"

#include "kit/AudioOutput.hpp"
#include "kit/AudioStream.hpp"
#include "kit/FileAudioOutput.hpp"
#include "kit/Log.hpp"
#include "kit/PreparedSound.hpp"
#include "kit/Reset.hpp"
#include "kit/Resources.hpp"
#include "kit/SoundGenerator.hpp"
#include "kit/SoundServerStream.hpp"
#include "kit/StreamAudioOutput.hpp"

#include <fmt/format.h>

#include <map>
#include <set>
#include <utility>

namespace kit {
namespace {

// Audio::reset clears everything here but nextVoice: a player that outlives a reset must not share
// its number with a newer one.
struct AudioState {
    AudioState() { ResetHooks::add("kit.Audio", [] { Audio::reset(); }); }
    std::function<bool(const std::string&)> exists;
    std::set<std::string> unreadable;
    std::map<std::string, std::string> spokenNames;
    std::vector<AudioEvent> events;
    std::function<void(const AudioEvent&)> listener;
    Audio::SoundMaker maker;
    std::map<std::string, std::shared_ptr<PreparedSound>> sounds;   // made so far, kept for later plays
    std::unique_ptr<AudioOutput> output;
    bool toldUnavailable = false;
    // Starts at 1, so the 0 of a default AudioCommand belongs to no player.
    std::uint64_t nextVoice = 1;
};

AudioState& audioState()
{
    // Never destroyed: players held by other shared instances stop their voices as the
    // program ends, after this would have gone. The output is closed by name before that.
    static AudioState& audio = *new AudioState;
    return audio;
}

// The event is in the log before the listener runs, so a listener reading Audio::events() finds it
// there. The listener gets the caller's event, not the log's copy, and may clear the log
// meanwhile.
void recordAudio(const AudioEvent& event)
{
    auto& audio = audioState();
    audio.events.push_back(event);
    // A copy, so that a listener may replace itself.
    if (auto listener = audio.listener) listener(event);
}

// Volume, duration and loops stay 0 here; callers fill in those their kind of event uses.
AudioEvent playerEvent(AudioEvent::Kind kind, const AudioPlayer& player)
{
    AudioEvent event;
    event.kind = kind;
    event.channel = player.channel();
    event.name = player.name();
    return event;
}

// The samples of a sound, made as far as it has played before; null when there is no
// output to play it (a name without a sound plays as silence).
std::shared_ptr<PreparedSound> preparedSound(const std::string& name)
{
    auto& audio = audioState();
    if (!audio.output || !audio.maker) return nullptr;
    // A new name gets an empty slot, filled below. Players of the same name share one
    // PreparedSound.
    auto& sound = audio.sounds[name];
    // The maker runs where the samples are made (the mixing thread), not here on the start.
    if (!sound) sound = std::make_shared<PreparedSound>([maker = audio.maker, name] { return maker(name); });
    return sound;
}

AudioCommand commandFor(AudioCommand::Kind kind, std::uint64_t voice)
{
    AudioCommand command;
    command.kind = kind;
    command.voice = voice;
    return command;
}

// With no output the command is dropped, not kept for a later one.
void send(AudioCommand command)
{
    if (auto& output = audioState().output) output->send(std::move(command));
}

// Says once a run that sound cannot be heard, in the sentence given.
void tellUnavailable(const std::string& sentence)
{
    auto& audio = audioState();
    if (audio.toldUnavailable) return;
    // Set before recording, so a listener that leads back here cannot record a second event. Only
    // a reset clears it; a change of output does not.
    audio.toldUnavailable = true;
    AudioEvent event;
    event.kind = AudioEvent::Kind::unavailable;
    event.name = sentence;
    recordAudio(event);
}

// Null leaves no output. Voices are not carried over: a player already playing is heard on the new
// output only after its next play().
void useOutput(std::unique_ptr<AudioOutput> output)
{
    auto& audio = audioState();
    if (audio.output) audio.output->close();
    audio.output = std::move(output);
}

std::string channelLabel(AudioChannel channel)
{
    // There is no default case, so a compiler can warn about a channel without a label.
    switch (channel) {
    case AudioChannel::music: return "music";
    case AudioChannel::effects: return "sound";
    case AudioChannel::priorityEffects: return "priority sound";
    case AudioChannel::ambient: return "ambient sound";
    case AudioChannel::other: break;
    }
    return "audio";
}

std::string categoryName(AudioSessionCategory category)
{
    return category == AudioSessionCategory::playback ? "playback" : "ambient";
}

}

// Existence is checked first, so a name both absent and marked unreadable comes back as missing.
// Success records nothing; the log begins with the first play.
AudioPlayer::Made AudioPlayer::make(const std::string& resourceName, AudioChannel channel)
{
    AudioEvent event;
    event.channel = channel;
    event.name = resourceName;
    if (!Audio::resourceExists(resourceName)) {
        // No sound files ship, so a missing name is the normal case: quiet, only recorded.
        event.kind = AudioEvent::Kind::missing;
        recordAudio(event);
        return {nullptr, std::nullopt, true};
    }
    if (audioState().unreadable.count(resourceName)) {
        event.kind = AudioEvent::Kind::unreadable;
        recordAudio(event);
        return {nullptr, fmt::format("The file \u201c{}.mp3\u201d couldn\u2019t be opened.", resourceName), false};
    }
    return {std::make_shared<AudioPlayer>(resourceName, channel), std::nullopt, false};
}

// The voice number is kept for life, so playing again replaces this player's voice in the mix and
// does not add a second.
AudioPlayer::AudioPlayer(std::string resourceName, AudioChannel channel)
    : resourceName(std::move(resourceName)), outputChannel(channel), voice(audioState().nextVoice++)
{
}

AudioPlayer::~AudioPlayer()
{
    // Sends the stop but records no event. The voice may have run out by now; the mixer ignores a
    // number it does not hold.
    if (playing) send(commandFor(AudioCommand::Kind::stop, voice));
}

bool AudioPlayer::prepareToPlay()
{
    return true;
}

// Answers true even when nothing can be heard. Loops and volume are read here, so a new
// numberOfLoops takes effect at the next play().
bool AudioPlayer::play()
{
    playing = true;
    auto event = playerEvent(AudioEvent::Kind::play, *this);
    event.volume = currentVolume;
    event.numberOfLoops = numberOfLoops;
    recordAudio(event);
    if (auto sound = preparedSound(resourceName)) {
        auto command = commandFor(AudioCommand::Kind::start, voice);
        command.sound = std::move(sound);
        command.numberOfLoops = numberOfLoops;
        command.volume = currentVolume;
        send(std::move(command));
    }
    return true;
}

void AudioPlayer::stop()
{
    // A stop before any play, or a second one, leaves neither event nor command.
    if (!playing) return;
    playing = false;
    recordAudio(playerEvent(AudioEvent::Kind::stop, *this));
    send(commandFor(AudioCommand::Kind::stop, voice));
}

void AudioPlayer::setVolume(double volume)
{
    // Kept as given; the mixer does the clamping. After setVolume(1.5), volume() answers 1.5 while
    // the mix uses 1. Before the first play the mixer has no such voice, and the start command
    // brings the volume along.
    currentVolume = volume;
    auto event = playerEvent(AudioEvent::Kind::volume, *this);
    event.volume = volume;
    recordAudio(event);
    auto command = commandFor(AudioCommand::Kind::volume, voice);
    command.volume = volume;
    send(std::move(command));
}

void AudioPlayer::setVolume(double volume, double fadeDuration)
{
    // The player answers the new volume at once; the mix gets there over the fade.
    currentVolume = volume;
    auto event = playerEvent(AudioEvent::Kind::fade, *this);
    event.volume = volume;
    event.duration = fadeDuration;
    recordAudio(event);
    auto command = commandFor(AudioCommand::Kind::volume, voice);
    command.volume = volume;
    // Playing again during a fade begins at the target: one second into a 3 s fade from 1 to 0.2,
    // play() starts at 0.2.
    command.fadeSeconds = fadeDuration;
    send(std::move(command));
}

AudioSession& AudioSession::shared()
{
    // The hook is added in the one-time initialiser, so it is registered once however often
    // shared() is called.
    static AudioSession& session = [] () -> AudioSession& {
        static AudioSession instance;
        ResetHooks::add("kit.AudioSession", [] { AudioSession::shared().reset(); });
        return instance;
    }();
    return session;
}

std::optional<std::string> AudioSession::setCategory(AudioSessionCategory newCategory)
{
    // Takes the prepared failure out as it answers it, so just one call fails. The category and
    // the log stay as they were.
    if (auto failure = std::exchange(categoryFailure, std::nullopt)) return failure;
    currentCategory = newCategory;
    AudioEvent event;
    event.kind = AudioEvent::Kind::category;
    event.category = newCategory;
    recordAudio(event);
    return std::nullopt;
}

std::optional<std::string> AudioSession::setActive(bool makeActive)
{
    if (auto failure = std::exchange(activationFailure, std::nullopt)) return failure;
    active = makeActive;
    // Only activation is logged; deactivating changes the flag silently. A prepared failure hits
    // either.
    if (makeActive) {
        AudioEvent event;
        event.kind = AudioEvent::Kind::activate;
        event.category = currentCategory;
        recordAudio(event);
    }
    return std::nullopt;
}

void AudioSession::reset()
{
    // Field by field: assigning a fresh session trips a false uninitialised warning in g++ 12.
    currentCategory = AudioSessionCategory::ambient;
    active = false;
    categoryFailure.reset();
    activationFailure.reset();
}

void Audio::setResourceExists(std::function<bool(const std::string&)> exists)
{
    audioState().exists = std::move(exists);
}

// A lookup that was set gets the bare name ("grassland"), the manifest the file name
// ("grassland.mp3"). Setting an empty function brings the manifest back.
bool Audio::resourceExists(const std::string& name)
{
    auto& audio = audioState();
    if (audio.exists) return audio.exists(name);
    return Resources::shared().contains(name + ".mp3");
}

void Audio::setSpokenName(const std::string& resourceName, std::string spoken)
{
    audioState().spokenNames[resourceName] = std::move(spoken);
}

std::string Audio::spokenName(const std::string& resourceName)
{
    const auto& names = audioState().spokenNames;
    const auto found = names.find(resourceName);
    return found == names.end() ? resourceName : found->second;
}

void Audio::markUnreadable(const std::string& name)
{
    audioState().unreadable.insert(name);
}

// A copy, which later events do not change.
std::vector<AudioEvent> Audio::events()
{
    return audioState().events;
}

void Audio::clearEvents()
{
    audioState().events.clear();
}

// There is one listener at a time; an empty function removes it.
void Audio::setListener(std::function<void(const AudioEvent&)> listener)
{
    audioState().listener = std::move(listener);
}

std::string Audio::describe(const AudioEvent& event)
{
    const auto label = channelLabel(event.channel);
    switch (event.kind) {
    case AudioEvent::Kind::play:
        // One extra loop already counts as looping, not just -1.
        return fmt::format("{}: {}{}", label, event.name, event.numberOfLoops != 0 ? " (looping)" : "");
    case AudioEvent::Kind::stop: return fmt::format("{} stops: {}", label, event.name);
    case AudioEvent::Kind::volume: return fmt::format("{} volume {:g}: {}", label, event.volume, event.name);
    case AudioEvent::Kind::fade:
        // {:g} drops trailing zeros: "music fades to 0.2 over 3 s: grassland".
        return fmt::format("{} fades to {:g} over {:g} s: {}", label, event.volume, event.duration, event.name);
    case AudioEvent::Kind::missing: return fmt::format("{} not found: {}", label, event.name);
    case AudioEvent::Kind::unreadable: return fmt::format("{} unreadable: {}", label, event.name);
    case AudioEvent::Kind::category:
        return fmt::format("audio session: {}", categoryName(event.category.value_or(AudioSessionCategory::ambient)));
    case AudioEvent::Kind::activate: return "audio session active";
    case AudioEvent::Kind::unavailable: return event.name;
    }
    return label;
}

// Sounds already played keep the maker they began with, as each holds its own copy, until a reset
// clears them.
void Audio::setSoundMaker(SoundMaker maker)
{
    audioState().maker = std::move(maker);
}

void Audio::playThroughSoundServer(const std::string& server)
{
    // The server name is captured by value because the stream is opened later, on another thread,
    // when the argument may be gone.
    playThroughStream([server](std::string& failure) {
        auto stream = openSoundServerStream(server, failure);
        return stream;
    });
}

void Audio::playThroughStream(std::function<std::unique_ptr<AudioStream>(std::string& failure)> open)
{
    // The console gets the technical reason; the event gets a fixed sentence for the player, once
    // until a reset.
    useOutput(std::make_unique<StreamAudioOutput>(std::move(open), [](const std::string& reason) {
        Console::print("No sound: " + reason + ".");
        tellUnavailable("No sound server answers, so the game is silent; sounds on describes each sound.");
    }));
}

void Audio::renderToFile(const std::filesystem::path& path)
{
    useOutput(std::make_unique<FileAudioOutput>(path, [](const std::string& sentence) {
        Console::print(sentence);
        tellUnavailable(sentence);
    }));
}

void Audio::waitForOutput()
{
    // Returns at once when no output is chosen.
    if (auto& output = audioState().output) output->waitUntilOpen();
}

void Audio::closeOutput()
{
    useOutput(nullptr);
}

void Audio::reset()
{
    auto& audio = audioState();
    // The output goes first, so nothing is sounding while the rest is cleared. Existing players
    // keep their own fields, and their later stops find no output.
    closeOutput();
    audio.maker = nullptr;
    audio.sounds.clear();
    audio.toldUnavailable = false;
    audio.exists = nullptr;
    audio.unreadable.clear();
    audio.spokenNames.clear();
    audio.events.clear();
    audio.listener = nullptr;
}

}
