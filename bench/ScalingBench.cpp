// How a save and a long page grow with what the player holds: the late game's save (the
// journal at its 1,000 lines, every item kind, 159 entries) with ten and a hundred times the
// journal or the inventory's pieces, saved as the game saves (archived and committed with its
// one sync); and the journal page read with ten times its lines. More than 1,000 journal
// lines is more than play keeps (a longer saved journal is trimmed at its next line): those
// rows measure the cost alone.
#include "LateGameItems.hpp"
#include "items/PlayerInventory.hpp"
#include "kit/DataDirectory.hpp"
#include "kit/KeyedArchiver.hpp"
#include "kit/Random.hpp"
#include "kit/Reset.hpp"
#include "kit/RunLoop.hpp"
#include "kit/Window.hpp"
#include "kit/term/Renderer.hpp"
#include "kit/term/ScreenReader.hpp"
#include "quests/JournalEntry.hpp"
#include "quests/PlayerJournal.hpp"
#include "quests/pages/JournalViewController.hpp"
#include "state/PersistenceController.hpp"
#include "state/Player.hpp"
#include "state/PlayerStorage.hpp"
#include "state/StateClasses.hpp"
#include "state/Stats.hpp"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace {

// A fresh data folder and the shared player of a late game, its journal `journalTimes` and its
// items `itemTimes` over (each piece of equipment an entry of its own).
struct LateGame {
    LateGame(int journalTimes, int itemTimes)
        : dataDirectory(std::filesystem::temp_directory_path() / ("vq-scaling-bench-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(dataDirectory);
        std::filesystem::create_directories(dataDirectory);
        kit::setDataDirectoryForTesting(dataDirectory);
        kit::RunLoop::main().useManualClock(1772445600);
        kit::Random::useSeed(1);
        tarnix::registerStateClasses();
        tarnix::installSharedPlayer();
        auto& player = tarnix::Player::shared();
        bench::addLateGameItems(*player.inventory, itemTimes);
        // Distinct lines, a thousand at a time (the journal keeps the newest thousand).
        std::vector<std::shared_ptr<tarnix::JournalEntry>> lines;
        for (int batch = 0; batch < journalTimes; ++batch) {
            player.journal->journalEntries.clear();
            for (int i = 0; i < tarnix::PlayerJournal::journalEntryHistoryCount; ++i) {
                player.journal->addEntry("Gathered 3 Berries and 2 Sticks by the river, day " +
                                             std::to_string(batch * tarnix::PlayerJournal::journalEntryHistoryCount + i),
                                         tarnix::ActionType::regularQuest);
            }
            lines.insert(lines.end(), player.journal->journalEntries.begin(), player.journal->journalEntries.end());
        }
        player.journal->journalEntries = std::move(lines);
        player.stats->xp = 250000;
    }
    ~LateGame()
    {
        kit::ResetHooks::runAll();
        std::filesystem::remove_all(dataDirectory);
    }

    std::filesystem::path dataDirectory;
};

// Args: the journal's and the inventory's times over.
void saveLateGame(benchmark::State& state)
{
    LateGame game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto& player = tarnix::Player::shared();
    tarnix::PlayerStorage::save();          // the record made, as after a first save
    double archiving = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        player.stats->xp += 1;              // a change, so that each save writes
        tarnix::PlayerStorage::save();
        state.PauseTiming();
        const auto started = std::chrono::steady_clock::now();
        bytes = kit::KeyedArchiver::archivedData(player)->size();
        archiving += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
        state.ResumeTiming();
    }
    state.counters["MB"] = static_cast<double>(bytes) / (1024 * 1024);
    state.counters["archiveMs"] = archiving / static_cast<double>(state.iterations());
    state.counters["entries"] = static_cast<double>(player.inventory->items.size());
    state.counters["lines"] = static_cast<double>(player.journal->journalEntries.size());
}
BENCHMARK(saveLateGame)->Args({1, 1})->Args({10, 1})->Args({100, 1})->Args({1, 10})->Args({1, 100})
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The journal page opened and read whole. Args: the journal's times over.
void openJournalPage(benchmark::State& state)
{
    LateGame game(static_cast<int>(state.range(0)), 1);
    const kit::term::Renderer renderer;
    std::size_t lines = 0;
    for (auto _ : state) {
        auto page = std::make_shared<tarnix::JournalViewController>();
        auto window = std::make_shared<kit::Window>();
        window->setRootViewController(page);
        window->makeKeyAndVisible();
        kit::RunLoop::main().runPending();
        const auto screen = kit::term::ScreenReader::read(window.get());
        lines = renderer.readAll(screen).size();
    }
    state.counters["lines"] = static_cast<double>(lines);
}
BENCHMARK(openJournalPage)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

}
