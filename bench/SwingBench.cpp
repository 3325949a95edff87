// One swing in a battle as the player meets it: the front end carries out "2" on the battle
// page, the game plays the round, and what changed is read and printed. On a terminal the
// fight's save waits until the answer is out; the second case times the answer with it.
#include "combat/Enemy.hpp"
#include "combat/pages/CombatPages.hpp"
#include "hub/PagePresenter.hpp"
#include "kit/DataDirectory.hpp"
#include "kit/Log.hpp"
#include "kit/NavigationController.hpp"
#include "kit/RunLoop.hpp"
#include "kit/Storyboards.hpp"
#include "kit/Window.hpp"
#include "kit/term/FrontEnd.hpp"
#include "state/Player.hpp"
#include "state/PlayerStat.hpp"
#include "state/StateClasses.hpp"
#include "state/Stats.hpp"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace {

// A goblin that neither dies nor wounds quickly, fought on the action page's stack.
struct Battle {
    Battle()
        : dataDirectory(std::filesystem::temp_directory_path() / ("vq-swing-bench-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(dataDirectory);
        kit::setDataDirectoryForTesting(dataDirectory);
        kit::Console::setSink([](const std::string&) {});   // the fight's trace lines
        kit::RunLoop::main().useManualClock(0);
        tarnix::registerStateClasses();
        tarnix::installSharedPlayer();
        tarnix::installEnemyEncounters();
        tarnix::registerCombatPages(kit::Storyboards::shared());
        frontEnd = std::make_unique<kit::term::FrontEnd>(input, output, kit::term::FrontEnd::Options{});

        stack = std::make_shared<kit::NavigationController>(std::make_shared<kit::ViewController>());
        window = std::make_shared<kit::Window>();
        window->setRootViewController(stack);
        window->makeKeyAndVisible();
        enemy = std::make_shared<tarnix::Enemy>(tarnix::EnemyType::goblin, tarnix::MapType::map1, true);
        enemy->health->setCurrentValue(1000000);
        enemy->attack->setCurrentValue(1);
        tarnix::PagePresenter(stack.get()).showEnemyFight(enemy, false, {});
        frontEnd->start();
        frontEnd->handleLine("w 1");
    }
    ~Battle()
    {
        frontEnd.reset();
        window.reset();
        stack.reset();
        kit::Console::useStandardError();
        std::filesystem::remove_all(dataDirectory);
    }

    // Until the round is over and the swing is ready again, the player kept alive.
    void endRound()
    {
        frontEnd->handleLine("w 3");
        tarnix::Player::shared().stats->health->setValue(100);
        output.str({});
    }

    std::filesystem::path dataDirectory;
    std::istringstream input;
    std::ostringstream output;
    std::unique_ptr<kit::term::FrontEnd> frontEnd;
    std::shared_ptr<kit::NavigationController> stack;
    std::shared_ptr<kit::Window> window;
    std::shared_ptr<tarnix::Enemy> enemy;
};

// The answer alone, the save held back as the front end holds it on a terminal.
void swingAnswered(benchmark::State& state)
{
    Battle battle;
    auto& loop = kit::RunLoop::main();
    for (auto _ : state) {
        loop.holdLowPriorityWork(true);
        battle.frontEnd->handleLine("2");
        state.PauseTiming();
        benchmark::DoNotOptimize(battle.output.str().size());
        loop.holdLowPriorityWork(false);
        loop.runPending();
        battle.endRound();
        state.ResumeTiming();
    }
}
BENCHMARK(swingAnswered)->Unit(benchmark::kMicrosecond);

// The answer with the fight's save (archived, committed, synced) made before it.
void swingWithItsSave(benchmark::State& state)
{
    Battle battle;
    for (auto _ : state) {
        battle.frontEnd->handleLine("2");
        state.PauseTiming();
        benchmark::DoNotOptimize(battle.output.str().size());
        battle.endRound();
        state.ResumeTiming();
    }
}
BENCHMARK(swingWithItsSave)->Unit(benchmark::kMicrosecond);

}
