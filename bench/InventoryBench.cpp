// What a player pays for the inventory page, through the terminal front end as it plays:
// `t 2`, which opens the page and says its opening (the page before its sections, their
// names and the first one), and `r`, which reads it whole. For a late game's inventory
// (every item kind, three of each: 159 entries) and for inventories with many more pieces of
// equipment, each piece an entry of its own. Reports the entries, the words said, the
// elements read and the memory the open page holds.
#include "core/UnlockKeys.hpp"
#include "hub/CustomTabBarViewController.hpp"
#include "LateGameItems.hpp"
#include "items/PlayerInventory.hpp"
#include "items/pages/InventoryViewController.hpp"
#include "kit/Accessibility.hpp"
#include "kit/DataDirectory.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Random.hpp"
#include "kit/RunLoop.hpp"
#include "kit/UserDefaults.hpp"
#include "kit/Window.hpp"
#include "kit/term/FrontEnd.hpp"
#include "kit/term/ScreenReader.hpp"
#include "state/Player.hpp"
#include "state/StateClasses.hpp"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace {

// What the program has allocated and not freed, in kilobytes.
long allocatedKilobytes()
{
    return static_cast<long>(mallinfo2().uordblks / 1024);
}

// The game's tabs with the inventory unlocked, its items added `copies` times over (three of
// each every time: stackable kinds grow their count, each piece of equipment is an entry).
struct InventoryScreen {
    explicit InventoryScreen(int copies)
        : dataDirectory(std::filesystem::temp_directory_path() / ("vq-inventory-bench-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(dataDirectory);
        kit::setDataDirectoryForTesting(dataDirectory);
        kit::RunLoop::main().useManualClock(0);
        kit::Random::useSeed(1);                  // the same qualities every run
        tarnix::registerStateClasses();
        tarnix::installSharedPlayer();
        kit::Accessibility::setVoiceOverRunning(true);
        auto& inventory = *tarnix::Player::shared().inventory;
        bench::addLateGameItems(inventory, copies);
        entries = inventory.items.size();
        kit::UserDefaults::standard().setBool(true, tarnix::inventoryTabUnlockedKey);

        auto actions = std::make_shared<kit::ViewController>();
        actions->storyboardIdentifier = "ActionsViewController";
        auto tabs = std::make_shared<tarnix::CustomTabBarViewController>();
        tabs->setViewControllers({std::make_shared<kit::NavigationController>(actions),
                                  std::make_shared<kit::NavigationController>(std::make_shared<tarnix::InventoryViewController>())});
        window = std::make_shared<kit::Window>();
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        kit::RunLoop::main().runPending();
    }
    ~InventoryScreen()
    {
        listener.reset();
        window.reset();
        kit::UserDefaults::standard().commitPending();    // before its folder goes
        tarnix::Player::shared().inventory = std::make_shared<tarnix::PlayerInventory>();
        std::filesystem::remove_all(dataDirectory);
    }
    tarnix::CustomTabBarViewController& tabs() { return *static_cast<tarnix::CustomTabBarViewController*>(window->rootViewController()); }

    // A player who has heard the action tab and not yet the inventory: a front end of its own,
    // which has said the first screen.
    void startListening()
    {
        tabs().setSelectedIndex(0);
        kit::RunLoop::main().runPending();
        listener.reset();       // before the next one listens
        said.str({});
        listener = std::make_unique<kit::term::FrontEnd>(input, said, kit::term::FrontEnd::Options{});
        listener->start();
        said.str({});
    }
    // The words of one command's answer.
    std::size_t say(std::string_view command)
    {
        said.str({});
        listener->handleLine(command);
        std::istringstream words(said.str());
        std::size_t count = 0;
        for (std::string word; words >> word;) ++count;
        return count;
    }

    std::filesystem::path dataDirectory;
    std::shared_ptr<kit::Window> window;
    std::istringstream input;
    std::ostringstream said;
    std::unique_ptr<kit::term::FrontEnd> listener;
    std::size_t entries = 0;
};

// The elements the screen reader reads on the open page.
std::size_t elementsRead(InventoryScreen& inventory)
{
    return kit::term::ScreenReader::read(inventory.window.get()).items.size();
}

// Args: how many times the late game's items are added (1: 159 entries; 10: 528; 100: 4,218).
// `t 2` from the action tab, heard for the first time.
void openInventoryPage(benchmark::State& state)
{
    const long before = allocatedKilobytes();
    InventoryScreen inventory(static_cast<int>(state.range(0)));
    std::size_t words = 0;
    long open = 0;
    for (auto _ : state) {
        state.PauseTiming();
        inventory.startListening();
        state.ResumeTiming();
        words = inventory.say("t 2");
        state.PauseTiming();
        open = std::max(open, allocatedKilobytes() - before);     // the inventory's items and the page open
        state.ResumeTiming();
    }
    state.counters["entries"] = static_cast<double>(inventory.entries);
    state.counters["words"] = static_cast<double>(words);
    state.counters["elements"] = static_cast<double>(elementsRead(inventory));
    state.counters["openMB"] = static_cast<double>(open) / 1024;
}
BENCHMARK(openInventoryPage)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

// `r` on the open page: all of it.
void readWholeInventoryPage(benchmark::State& state)
{
    InventoryScreen inventory(static_cast<int>(state.range(0)));
    inventory.startListening();
    inventory.say("t 2");
    std::size_t words = 0;
    for (auto _ : state) words = inventory.say("r");
    state.counters["entries"] = static_cast<double>(inventory.entries);
    state.counters["words"] = static_cast<double>(words);
    state.counters["elements"] = static_cast<double>(elementsRead(inventory));
}
BENCHMARK(readWholeInventoryPage)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}
