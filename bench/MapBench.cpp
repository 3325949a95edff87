// Reading and printing the map page as the front end does after every command. The realm's
// 2,500 squares are all in the grid; the page shows those in its window around the player.
#include "hub/CustomTabBarViewController.hpp"
#include "items/ClothingItem.hpp"
#include "items/PlayerInventory.hpp"
#include "items/UtilityItem.hpp"
#include "kit/Accessibility.hpp"
#include "kit/DataDirectory.hpp"
#include "kit/NavigationController.hpp"
#include "kit/RunLoop.hpp"
#include "kit/UserDefaults.hpp"
#include "kit/Window.hpp"
#include "kit/term/FrontEnd.hpp"
#include "kit/term/Renderer.hpp"
#include "kit/term/ScreenReader.hpp"
#include "state/Player.hpp"
#include "state/StateClasses.hpp"
#include "core/UnlockKeys.hpp"
#include "world/pages/MapViewController.hpp"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace {

// The map tab shown (or the tab before it, the map's page not yet loaded), unlocked, to a
// player with boots on the start square.
struct MapScreen {
    explicit MapScreen(int shownTab = 1)
        : dataDirectory(std::filesystem::temp_directory_path() / ("vq-map-bench-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(dataDirectory);
        kit::setDataDirectoryForTesting(dataDirectory);
        kit::RunLoop::main().useManualClock(0);
        tarnix::registerStateClasses();
        tarnix::installSharedPlayer();
        kit::Accessibility::setVoiceOverRunning(true);
        auto& inventory = *tarnix::Player::shared().inventory;
        inventory.addItem(std::make_shared<tarnix::UtilityItem>(tarnix::UtilityItemType::map, 1), 1);
        inventory.addItem(std::make_shared<tarnix::ClothingItem>(tarnix::ClothingItemType::boots, 1), 1);
        kit::UserDefaults::standard().setBool(true, tarnix::mapTabUnlockedKey);

        auto actions = std::make_shared<kit::ViewController>();
        actions->storyboardIdentifier = "ActionsViewController";
        page = std::make_shared<tarnix::MapViewController>();
        auto tabs = std::make_shared<tarnix::CustomTabBarViewController>();
        tabs->setViewControllers({std::make_shared<kit::NavigationController>(actions),
                                  std::make_shared<kit::NavigationController>(page)});
        window = std::make_shared<kit::Window>();
        window->setRootViewController(tabs);
        window->makeKeyAndVisible();
        tabs->setSelectedIndex(shownTab);
        kit::RunLoop::main().runPending();
    }
    ~MapScreen()
    {
        window.reset();
        page.reset();
        std::filesystem::remove_all(dataDirectory);
    }

    std::filesystem::path dataDirectory;
    std::shared_ptr<tarnix::MapViewController> page;
    std::shared_ptr<kit::Window> window;
};

std::size_t readAndPrint(kit::Window& window, const kit::term::Renderer& renderer)
{
    const auto screen = kit::term::ScreenReader::read(&window);
    std::size_t characters = 0;
    for (const auto& line : renderer.readAll(screen)) characters += line.size();
    return characters;
}

// The page as it stands: what `r` costs.
void readMapScreen(benchmark::State& state)
{
    MapScreen map;
    const kit::term::Renderer renderer;
    for (auto _ : state) benchmark::DoNotOptimize(readAndPrint(*map.window, renderer));
}
BENCHMARK(readMapScreen)->Unit(benchmark::kMicrosecond);

// The grid moved to other squares and back, each screen read: new cells every time.
void moveAndReadMapScreen(benchmark::State& state)
{
    MapScreen map;
    const kit::term::Renderer renderer;
    bool away = false;
    for (auto _ : state) {
        away = !away;
        if (away) {
            map.page->placeDestinationMarker({30, 30, tarnix::MapType::map1});
        } else {
            map.page->recentreMap();
        }
        benchmark::DoNotOptimize(readAndPrint(*map.window, renderer));
    }
}
BENCHMARK(moveAndReadMapScreen)->Unit(benchmark::kMicrosecond);

// The front end's answers on the map page, as a terminal gets them: the command carried out,
// the page read and what changed printed; work that can wait is held back until it is out.
struct MapAnswers {
    explicit MapAnswers(int shownTab = 1) : map(shownTab)
    {
        frontEnd = std::make_unique<kit::term::FrontEnd>(input, output, kit::term::FrontEnd::Options{});
        frontEnd->start();
        output.str({});
    }

    std::size_t answer(std::string_view line)
    {
        auto& loop = kit::RunLoop::main();
        loop.holdLowPriorityWork(true);
        frontEnd->handleLine(line);
        const auto said = output.str().size();
        loop.holdLowPriorityWork(false);
        loop.runPending();
        output.str({});
        return said;
    }

    MapScreen map;
    std::istringstream input;
    std::ostringstream output;
    std::unique_ptr<kit::term::FrontEnd> frontEnd;
};

// `r`: the page read again, whole.
void answerReadAgain(benchmark::State& state)
{
    MapAnswers answers;
    for (auto _ : state) benchmark::DoNotOptimize(answers.answer("r"));
}
BENCHMARK(answerReadAgain)->Unit(benchmark::kMicrosecond);

// A square chosen (the grid moves to it), then the map re-centred on the player.
void answerMove(benchmark::State& state)
{
    MapAnswers answers;
    bool away = false;
    for (auto _ : state) {
        away = !away;
        benchmark::DoNotOptimize(answers.answer(away ? "16" : "30"));
    }
}
BENCHMARK(answerMove)->Unit(benchmark::kMicrosecond);

// The map's tab chosen from the action page's.
void answerOpen(benchmark::State& state)
{
    MapAnswers answers;
    for (auto _ : state) {
        state.PauseTiming();
        answers.answer("t 1");
        state.ResumeTiming();
        benchmark::DoNotOptimize(answers.answer("t 2"));
    }
}
BENCHMARK(answerOpen)->Unit(benchmark::kMicrosecond);

// The map's tab chosen for the first time, as in a new game: the page loads, lays out its
// grid and makes its cells.
void answerFirstOpen(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto answers = std::make_unique<MapAnswers>(0);
        state.ResumeTiming();
        benchmark::DoNotOptimize(answers->answer("t 2"));
        state.PauseTiming();
        answers.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(answerFirstOpen)->Unit(benchmark::kMicrosecond);

}
