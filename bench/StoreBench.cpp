/*
 * Times how long the store takes to write one player record whose properties change on each pass.
 * The store lives in a temporary folder named after the process id, chosen before the container
 * opens.
 */
#include "kit/DataDirectory.hpp"
#include "kit/PersistentContainer.hpp"

#include <benchmark/benchmark.h>
#include <unistd.h>

namespace {

// Saving a saved game of about 1 MB through the view context, with full syncs to disk.
void saveOneMegabyteRecord(benchmark::State& state)
{
    const auto dir = std::filesystem::temp_directory_path() / ("vq-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    kit::setDataDirectoryForTesting(dir);
    {
        // The inner block destroys the container before its folder is unset and deleted below.
        kit::PersistentContainer container("tarnix");
        if (auto error = container.loadPersistentStores()) {
            state.SkipWithError(error->description.c_str());
            return;
        }
        auto& context = container.viewContext();
        auto* player = context.insertPlayerEntity();
        std::vector<std::uint8_t> bytes(1 << 20, 0);
        std::uint8_t round = 0;
        for (auto _ : state) {
            // The counter wraps from 255 to 0, so two passes in a row still differ in this byte.
            bytes[0] = ++round;     // a change, so that the save writes
            player->properties = bytes;
            if (auto error = context.save()) state.SkipWithError(error->description.c_str());
        }
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * (1 << 20));
    }
    kit::setDataDirectoryForTesting({});
    std::filesystem::remove_all(dir);
}
BENCHMARK(saveOneMegabyteRecord)->Unit(benchmark::kMillisecond);

}
