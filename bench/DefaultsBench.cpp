#include "kit/UserDefaults.hpp"

#include <benchmark/benchmark.h>

namespace {

// A typed read of a present key: what the game does on every settings check.
void integerForPresentKey(benchmark::State& state)
{
    kit::UserDefaults defaults({});
    for (int i = 0; i < 200; ++i) defaults.setInteger(i, "key" + std::to_string(i));
    const std::string key = "key100";
    for (auto _ : state) benchmark::DoNotOptimize(defaults.integerForKey(key));
}
BENCHMARK(integerForPresentKey);

}
