#pragma once
// The game's sound written to a WAV file instead of the sound server, on the run loop's
// clock: a sound played 1.25 s after the output was made starts 1.25 s into the file, so
// a run on virtual time gives the same file every time. Rendering happens on the main
// thread, up to the clock's time, whenever a player changes something and at the end.
#include "kit/AudioMixer.hpp"
#include "kit/AudioOutput.hpp"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

namespace kit {

class FileAudioOutput final : public AudioOutput {
public:
    // The file starts at the clock's time now. `unavailable` is told, once, why the file
    // cannot be written; the game then plays on in silence.
    FileAudioOutput(std::filesystem::path path, std::function<void(const std::string&)> unavailable);
    ~FileAudioOutput() override;
    FileAudioOutput(const FileAudioOutput&) = delete;
    FileAudioOutput& operator=(const FileAudioOutput&) = delete;

    void send(AudioCommand command) override;
    void close() override;

private:
    bool open();
    void renderUntil(double seconds);
    void fail(const std::string& why);

    std::filesystem::path path;
    std::function<void(const std::string&)> unavailable;
    AudioMixer mixer;
    double startSeconds;
    std::FILE* file = nullptr;
    std::uint64_t framesWritten = 0;
    bool failed = false;
    bool closed = false;
    bool toldFull = false;
};

}
