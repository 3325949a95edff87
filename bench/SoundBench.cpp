// What making the game's sounds costs: each is made as it first plays, on the mixing
// thread, so a second of sound must take far less than a second to make.
#include "kit/Audio.hpp"
#include "ui/GameSounds.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// Makes the whole sound of that name; reports how many seconds of it are made in a second.
void makeWholeSound(benchmark::State& state, const std::string& name)
{
    std::vector<float> block(240);      // as the mixing thread asks: 5 ms at a time
    std::size_t frames = 0;
    for (auto _ : state) {
        auto sound = tarnix::makeGameSound(name);
        frames = 0;
        while (const auto got = sound->render(block.data(), block.size())) frames += got;
        benchmark::DoNotOptimize(block.data());
    }
    const double seconds = static_cast<double>(frames) / kit::Audio::sampleRate;
    state.counters["soundSeconds"] = seconds;
    state.counters["timesRealTime"] = benchmark::Counter(seconds, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK_CAPTURE(makeWholeSound, grasslandMelody, std::string("sonavel_ambient1"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(makeWholeSound, bossyChant, std::string("sonavel_bossFight"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(makeWholeSound, dragonElite, std::string("dragonElite"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(makeWholeSound, sneakPop, std::string("sonavel_pop2"))->Unit(benchmark::kMicrosecond);

}
