// Typed text of any length: wrapping one long word and reading one long line take time in
// proportion to their length (the complexity the benchmark reports should be N).
#include "kit/term/InputLines.hpp"
#include "kit/term/Terminal.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void wrapOneLongWord(benchmark::State& state)
{
    const std::string word(static_cast<std::size_t>(state.range(0)), 'a');
    for (auto _ : state) {
        auto lines = kit::term::Terminal::wrapped(word);
        benchmark::DoNotOptimize(lines);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(wrapOneLongWord)->RangeMultiplier(4)->Range(1 << 12, 1 << 22)->Complexity(benchmark::oN);

// A line without an end, arriving as a terminal hands it over: 4 KB at a time.
void readOneLongLine(benchmark::State& state)
{
    const std::string chunk(4096, 'a');
    const auto chunks = state.range(0) / 4096;
    for (auto _ : state) {
        kit::term::InputLines lines;
        for (std::int64_t index = 0; index < chunks; ++index) lines.append(chunk);
        auto refused = lines.next();
        benchmark::DoNotOptimize(refused);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(readOneLongLine)->RangeMultiplier(4)->Range(1 << 16, 1 << 26)->Complexity(benchmark::oN);

}
