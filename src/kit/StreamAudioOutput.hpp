#pragma once
// The game's sound played as it happens: a mixing thread adds up the voices a few
// milliseconds at a time and hands them to a stream (the sound server). The main thread
// only queues changes, so the run loop never waits for sound. The thread starts with the
// first sound, once the first screen is out and a moment has passed, and opens the stream
// itself: a start never loads the sound library, and a computer without a sound server
// costs nothing but one line.
#include "kit/AudioOutput.hpp"
#include "kit/AudioStream.hpp"

#include <functional>
#include <memory>
#include <string>

namespace kit {

class StreamAudioOutput final : public AudioOutput {
public:
    // Opens the stream on the mixing thread; null, with the reason in `failure`, when it cannot.
    using Opener = std::function<std::unique_ptr<AudioStream>(std::string& failure)>;
    // `unavailable` is called on the main thread when the stream cannot be opened or fails.
    StreamAudioOutput(Opener opener, std::function<void(const std::string&)> unavailable);
    ~StreamAudioOutput() override;
    StreamAudioOutput(const StreamAudioOutput&) = delete;
    StreamAudioOutput& operator=(const StreamAudioOutput&) = delete;

    void send(AudioCommand command) override;
    void waitUntilOpen() override;
    // Stops the mixing thread and waits for it, unless it is still opening the stream (a
    // server that does not answer must not hold up quitting): then it is left to end alone.
    void close() override;

    // Frames the thread mixes at a time: 5 ms, so that a change waits at most that long.
    static constexpr int blockFrames = 240;
    // How long after the first screen the thread starts; the first music fades in over
    // two seconds, so starting it this much later is not heard as late.
    static constexpr double openDelaySeconds = 0.5;

    struct Shared;

private:
    void startThread();
    std::shared_ptr<Shared> shared;
    bool started = false;
};

}
