#pragma once
// A stand-in for the sound server, for tests and benchmarks that play through the mixing
// thread: it keeps every sample it is given and the moment each block starts to be heard.
// Given a buffer length it keeps time as a server does, taking samples only as fast as they
// play and holding at most that much; without one it takes them as fast as they come.
#include "kit/Audio.hpp"
#include "kit/AudioStream.hpp"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testsupport {

// What the stream was given; read it under its mutex.
struct Recording {
    using Clock = std::chrono::steady_clock;

    std::mutex mutex;
    std::condition_variable changed;                              // told after every block
    std::vector<float> samples;
    std::vector<std::pair<std::size_t, Clock::time_point>> blocks;   // first sample, when it is heard

    // When the first sample not silent from `from` on is heard; none while there is none.
    std::optional<Clock::time_point> firstSoundFrom(std::size_t from) const
    {
        auto block = std::upper_bound(blocks.begin(), blocks.end(), from,
                                      [](std::size_t at, const auto& candidate) { return at < candidate.first; });
        if (block != blocks.begin()) --block;
        for (; block != blocks.end(); ++block) {
            const auto end = std::next(block) == blocks.end() ? samples.size() : std::next(block)->first;
            for (auto at = std::max(from, block->first); at < end; ++at) {
                if (samples[at] != 0) return block->second + sampleTime(at - block->first);
            }
        }
        return std::nullopt;
    }

    static Clock::duration sampleTime(std::size_t count)
    {
        return std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(static_cast<double>(count) / kit::Audio::sampleRate));
    }
};

class RecordingStream final : public kit::AudioStream {
public:
    explicit RecordingStream(std::shared_ptr<Recording> recording, std::optional<double> bufferSeconds = std::nullopt)
        : recording(std::move(recording))
    {
        if (bufferSeconds) buffer = std::chrono::duration_cast<Recording::Clock::duration>(std::chrono::duration<double>(*bufferSeconds));
    }

    bool write(const float* samples, std::size_t frames) override
    {
        const auto length = Recording::sampleTime(frames);
        const auto now = Recording::Clock::now();
        // What was queued has been playing meanwhile; the rest must fit the buffer.
        if (playedUntil < now) playedUntil = now;
        if (buffer && playedUntil + length - now > *buffer) std::this_thread::sleep_until(playedUntil + length - *buffer);
        std::lock_guard lock(recording->mutex);
        recording->blocks.emplace_back(recording->samples.size(), playedUntil);
        recording->samples.insert(recording->samples.end(), samples, samples + frames);
        playedUntil += length;
        recording->changed.notify_all();
        return true;
    }
    std::string error() const override { return {}; }

private:
    std::shared_ptr<Recording> recording;
    std::optional<Recording::Clock::duration> buffer;
    Recording::Clock::time_point playedUntil{};
};

}
