// Starting the built game on a pipe to its first screen and quitting it, as a player does:
// with a new profile and with the save that a first game leaves. The clock request is off
// (TARNIX_CLOCK_SERVER=none), so that the figures do not depend on the network.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double firstScreenSeconds = 0;    // until the first screen is printed
    double totalSeconds = 0;          // until the game has quit
    long peakKilobytes = 0;
};

// Runs the game with `q` waiting on its input; the first screen ends with a blank read.
Run startAndQuit(const std::filesystem::path& dataDirectory)
{
    int input[2];
    int output[2];
    if (::pipe(input) != 0 || ::pipe(output) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, input[1]);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    std::vector<std::string> environment{"TARNIX_DATA_DIR=" + dataDirectory.string(), "TARNIX_CLOCK_SERVER=none",
                                         "TARNIX_SEED=1", "NO_COLOR=1"};
    for (char** at = environ; *at; ++at) environment.emplace_back(*at);
    std::vector<char*> envp;
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = VQ_BINARY;
    char* argv[] = {program.data(), nullptr};

    const auto started = std::chrono::steady_clock::now();
    pid_t child = 0;
    const bool spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(input[0]);
    ::close(output[1]);
    Run run;
    if (spawned) {
        // The game prints its first screen before it reads a command; wait for a pause in
        // its output by handing it `q` only after the first block has come.
        char buffer[4096];
        if (::read(output[0], buffer, sizeof buffer) > 0)
            run.firstScreenSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        const char quit[] = "q\n";
        if (::write(input[1], quit, sizeof quit - 1) < 0) {}
        ::close(input[1]);
        while (::read(output[0], buffer, sizeof buffer) > 0) {}
        int status = 0;
        rusage usage{};
        ::wait4(child, &status, 0, &usage);
        run.totalSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        run.peakKilobytes = usage.ru_maxrss;
    } else {
        ::close(input[1]);
    }
    ::close(output[0]);
    return run;
}

void report(benchmark::State& state, const std::vector<Run>& runs)
{
    double slowest = 0;
    double screens = 0;
    long peak = 0;
    std::vector<double> firstScreens;
    for (const auto& run : runs) {
        slowest = std::max(slowest, run.totalSeconds);
        screens += run.firstScreenSeconds;
        peak = std::max(peak, run.peakKilobytes);
        firstScreens.push_back(run.firstScreenSeconds);
    }
    state.counters["firstScreenMs"] = runs.empty() ? 0 : 1000 * screens / static_cast<double>(runs.size());
    // The median as well: on a shared machine a few slow runs move the mean a long way.
    if (!firstScreens.empty()) {
        const auto middle = firstScreens.begin() + static_cast<std::ptrdiff_t>(firstScreens.size() / 2);
        std::nth_element(firstScreens.begin(), middle, firstScreens.end());
        state.counters["firstScreenMedianMs"] = 1000 * *middle;
    }
    state.counters["slowestRunMs"] = 1000 * slowest;
    state.counters["peakMB"] = static_cast<double>(peak) / 1024;
}

std::filesystem::path freshFolder(const char* name)
{
    auto folder = std::filesystem::temp_directory_path() / (std::string(name) + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

void startNewProfile(benchmark::State& state)
{
    const auto root = freshFolder("vq-start-new-");
    std::vector<Run> runs;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto folder = root / std::to_string(round++);
        state.ResumeTiming();
        runs.push_back(startAndQuit(folder));
    }
    report(state, runs);
    std::filesystem::remove_all(root);
}
BENCHMARK(startNewProfile)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

void startWithSave(benchmark::State& state)
{
    const auto folder = freshFolder("vq-start-saved-");
    startAndQuit(folder);                          // a first game leaves its save
    std::vector<Run> runs;
    for (auto _ : state) runs.push_back(startAndQuit(folder));
    report(state, runs);
    std::filesystem::remove_all(folder);
}
BENCHMARK(startWithSave)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

// As a player some weeks in: the journal at its cap, every item kind, quests, encounters.
void startWithLateGameSave(benchmark::State& state)
{
    const auto folder = freshFolder("vq-start-late-");
    const std::string command = "TARNIX_DATA_DIR='" + folder.string() + "' " VQ_LATE_GAME_SAVE;
    if (std::system(command.c_str()) != 0) {
        state.SkipWithError("the late-game save could not be written");
        return;
    }
    std::vector<Run> runs;
    for (auto _ : state) runs.push_back(startAndQuit(folder));
    report(state, runs);
    std::filesystem::remove_all(folder);
}
BENCHMARK(startWithLateGameSave)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}
