// Opening the inventory page and reading it as the front end does, for a late game's
// inventory (every item kind, three of each: 159 entries) and for inventories with many more
// pieces of equipment, each piece an entry of its own. Reports the entries, the lines read
// and the memory the open page holds.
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
#include "kit/term/Renderer.hpp"
#include "kit/term/ScreenReader.hpp"
#include "state/Player.hpp"
#include "state/StateClasses.hpp"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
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
        window.reset();
        kit::UserDefaults::standard().commitPending();    // before its folder goes
        tarnix::Player::shared().inventory = std::make_shared<tarnix::PlayerInventory>();
        std::filesystem::remove_all(dataDirectory);
    }
    tarnix::CustomTabBarViewController& tabs() { return *static_cast<tarnix::CustomTabBarViewController*>(window->rootViewController()); }

    // The tab chosen and the page read whole, as `t 2` does: the lines' characters.
    std::size_t open(const kit::term::Renderer& renderer)
    {
        tabs().setSelectedIndex(1);
        kit::RunLoop::main().runPending();
        const auto screen = kit::term::ScreenReader::read(window.get());
        std::size_t characters = 0;
        for (const auto& line : renderer.readAll(screen)) characters += line.size();
        lines = screen.items.size();
        return characters;
    }
    void close()
    {
        tabs().setSelectedIndex(0);
        kit::RunLoop::main().runPending();
        kit::term::ScreenReader::read(window.get());
    }

    std::filesystem::path dataDirectory;
    std::shared_ptr<kit::Window> window;
    std::size_t entries = 0;
    std::size_t lines = 0;
};

// Args: how many times the late game's items are added (1: 159 entries; 35: 1,587, ten times as
// many; 100: 4,218).
void openInventoryPage(benchmark::State& state)
{
    const long before = allocatedKilobytes();
    InventoryScreen inventory(static_cast<int>(state.range(0)));
    const kit::term::Renderer renderer;
    std::size_t characters = 0;
    long open = 0;
    for (auto _ : state) {
        characters = inventory.open(renderer);
        state.PauseTiming();
        open = std::max(open, allocatedKilobytes() - before);     // the inventory's items and the page open
        inventory.close();
        state.ResumeTiming();
    }
    state.counters["entries"] = static_cast<double>(inventory.entries);
    state.counters["lines"] = static_cast<double>(inventory.lines);
    state.counters["KB"] = static_cast<double>(characters) / 1024;
    state.counters["openMB"] = static_cast<double>(open) / 1024;
}
BENCHMARK(openInventoryPage)->Arg(1)->Arg(10)->Arg(35)->Arg(100)->Unit(benchmark::kMillisecond);

}
