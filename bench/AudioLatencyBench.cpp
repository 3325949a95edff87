// How soon a sound is heard after the game plays it. The mixing thread feeds a stand-in
// for the sound server that keeps time as one does: it takes samples only as fast as they
// are played, holding at most a server's small buffer, and notes when each block arrived.
// A sound is heard when its first sample leaves that buffer: the time it arrived plus what
// was queued ahead of it. The figure is from play() to then.
#include "kit/Audio.hpp"
#include "kit/RunLoop.hpp"
#include "kit/SoundGenerator.hpp"
#include "support/RecordingStream.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace {

using Clock = testsupport::Recording::Clock;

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

void soundHeardAfterPlay(benchmark::State& state)
{
    kit::Audio::reset();
    kit::Audio::setResourceExists([](const std::string&) { return true; });
    kit::Audio::setSoundMaker([](const std::string& name) -> std::unique_ptr<kit::SoundGenerator> {
        if (name == "music") return std::make_unique<Silence>();
        return std::make_unique<Click>();
    });
    // The manual clock from the start, so that the mixing thread's start, asked for by the
    // first play, falls within the advance below.
    kit::RunLoop::main().useManualClock(0);
    auto heard = std::make_shared<testsupport::Recording>();
    kit::Audio::playThroughStream([heard](std::string&) { return std::make_unique<testsupport::RecordingStream>(heard, 0.015); });
    // With music the mixing thread is always writing, as in the game; without, it sleeps
    // until the sound comes.
    auto music = kit::AudioPlayer::make(state.range(0) ? "music" : "click", kit::AudioChannel::music).player;
    music->numberOfLoops = state.range(0) ? -1 : 0;
    music->play();
    kit::RunLoop::main().advance(1);            // the thread starts a moment after the first sound
    kit::Audio::waitForOutput();

    std::vector<double> milliseconds;
    for (auto _ : state) {
        // The game plays at any moment, not in step with the mixing thread's blocks; without
        // music, long enough after the last click for the buffer to have run dry.
        const int pause = state.range(0) ? 3000 : 30000;
        std::this_thread::sleep_for(std::chrono::microseconds(pause + 997 * (milliseconds.size() % 7)));
        std::size_t from = 0;
        {
            std::lock_guard lock(heard->mutex);
            from = heard->samples.size();
        }
        const auto played = Clock::now();
        auto click = kit::AudioPlayer::make("click", kit::AudioChannel::effects).player;
        click->play();
        std::unique_lock lock(heard->mutex);
        std::optional<Clock::time_point> firstSound;
        heard->changed.wait(lock, [&] { return (firstSound = heard->firstSoundFrom(from)).has_value(); });
        milliseconds.push_back(std::chrono::duration<double, std::milli>(*firstSound - played).count());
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
