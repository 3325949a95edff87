// How soon a sound is heard after the game plays it. The mixing thread feeds a stand-in
// for the sound server that keeps time as one does: it takes samples only as fast as they
// are played, holding at most a server's small buffer, and notes when each block arrived.
// A sound is heard when its first sample leaves that buffer: the time it arrived plus what
// was queued ahead of it. The figure is from play() to then.
#include "kit/Audio.hpp"
#include "kit/AudioStream.hpp"
#include "kit/RunLoop.hpp"
#include "kit/SoundGenerator.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A click of one sample, then silence: its arrival is easy to see.
class Click final : public kit::SoundGenerator {
public:
    std::size_t render(float* out, std::size_t frames) override
    {
        if (done) return 0;
        std::fill(out, out + frames, 0.0f);
        out[0] = 0.5f;
        done = true;
        return std::min<std::size_t>(frames, 480);
    }

private:
    bool done = false;
};

// Music's stand-in: a second of silence, looped, which keeps the mixing thread writing.
class Silence final : public kit::SoundGenerator {
public:
    std::size_t render(float* out, std::size_t frames) override
    {
        const std::size_t count = std::min(frames, left);
        std::fill(out, out + count, 0.0f);
        left -= count;
        return count;
    }

private:
    std::size_t left = kit::Audio::sampleRate;
};

struct Timeline {
    std::mutex mutex;
    std::condition_variable heard;
    std::optional<Clock::time_point> firstSound;     // when the click leaves the buffer
};

class PacedStream final : public kit::AudioStream {
public:
    PacedStream(std::shared_ptr<Timeline> timeline, double bufferSeconds)
        : timeline(std::move(timeline)), buffer(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(bufferSeconds)))
    {
    }

    bool write(const float* samples, std::size_t frames) override
    {
        const auto length = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(static_cast<double>(frames) / kit::Audio::sampleRate));
        auto now = Clock::now();
        // What was queued has been playing meanwhile; the rest must fit the buffer.
        if (playedUntil < now) playedUntil = now;
        if (playedUntil + length - now > buffer) {
            std::this_thread::sleep_until(playedUntil + length - buffer);
            now = Clock::now();
        }
        const auto startsAt = playedUntil;
        playedUntil += length;
        for (std::size_t i = 0; i < frames; ++i) {
            if (samples[i] == 0) continue;
            std::lock_guard lock(timeline->mutex);
            if (!timeline->firstSound) {
                timeline->firstSound = startsAt + std::chrono::duration_cast<Clock::duration>(
                                                      std::chrono::duration<double>(static_cast<double>(i) / kit::Audio::sampleRate));
                timeline->heard.notify_all();
            }
            break;
        }
        return true;
    }
    std::string error() const override { return {}; }

private:
    std::shared_ptr<Timeline> timeline;
    Clock::duration buffer;
    Clock::time_point playedUntil{};
};

void soundHeardAfterPlay(benchmark::State& state)
{
    kit::Audio::reset();
    kit::Audio::setResourceExists([](const std::string&) { return true; });
    kit::Audio::setSoundMaker([](const std::string& name) -> std::unique_ptr<kit::SoundGenerator> {
        if (name == "music") return std::make_unique<Silence>();
        return std::make_unique<Click>();
    });
    auto timeline = std::make_shared<Timeline>();
    kit::Audio::playThroughStream([timeline](std::string&) { return std::make_unique<PacedStream>(timeline, 0.015); });
    // With music the mixing thread is always writing, as in the game; without, it sleeps
    // until the sound comes.
    auto music = kit::AudioPlayer::make(state.range(0) ? "music" : "click", kit::AudioChannel::music).player;
    music->numberOfLoops = state.range(0) ? -1 : 0;
    music->play();
    kit::RunLoop::main().useManualClock(0);
    kit::RunLoop::main().advance(1);            // the thread starts a moment after the first sound
    kit::Audio::waitForOutput();

    std::vector<double> milliseconds;
    for (auto _ : state) {
        // The game plays at any moment, not in step with the mixing thread's blocks; without
        // music, long enough after the last click for the buffer to have run dry.
        const int pause = state.range(0) ? 3000 : 30000;
        std::this_thread::sleep_for(std::chrono::microseconds(pause + 997 * (milliseconds.size() % 7)));
        {
            std::lock_guard lock(timeline->mutex);
            timeline->firstSound.reset();
        }
        const auto played = Clock::now();
        auto click = kit::AudioPlayer::make("click", kit::AudioChannel::effects).player;
        click->play();
        std::unique_lock lock(timeline->mutex);
        timeline->heard.wait(lock, [&] { return timeline->firstSound.has_value(); });
        milliseconds.push_back(std::chrono::duration<double, std::milli>(*timeline->firstSound - played).count());
        state.SetIterationTime(milliseconds.back() / 1000);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    state.counters["medianMs"] = milliseconds[milliseconds.size() / 2];
    state.counters["p95Ms"] = milliseconds[milliseconds.size() * 95 / 100];
    state.counters["worstMs"] = milliseconds.back();
    music.reset();
    kit::Audio::reset();
    kit::RunLoop::main().useSystemClock();
}
BENCHMARK(soundHeardAfterPlay)->ArgName("music")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

}
