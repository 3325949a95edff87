#pragma once
// Runs the real game on a script through a pipe, on virtual time, from a fresh data
// directory a test, as a player's session would run it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

inline std::string readFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
}

// Wrapped lines joined back into the text they came from.
inline std::string sentenceOf(const std::string& text)
{
    std::string sentence;
    for (const auto& line : linesOf(text)) sentence += (sentence.empty() ? "" : " ") + line.substr(line.find_first_not_of(' '));
    return sentence;
}

struct GameRun {
    int status = -1;
    std::string output;
    std::string errors;
};

// A fresh data directory a test; the game runs with a fixed seed on virtual time.
class SessionTest : public testing::Test {
protected:
    void SetUp() override
    {
        static std::atomic<int> counter{0};
        dataDir = std::filesystem::temp_directory_path() /
                  ("vq-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
    }

    void TearDown() override { std::filesystem::remove_all(dataDir); }

    // Saves a game for the next run to start from; the arguments are e2e_save_fixture's.
    void prepareSave(const std::string& arguments)
    {
        const std::string command = "TARNIX_VIRTUAL_START=1772445600 TARNIX_DATA_DIR='" + (dataDir / "data").string() + "' '" VQ_SAVE_FIXTURE "' " + arguments + " > /dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    GameRun play(const std::string& input, const std::string& options = "--virtual-time --disable-animations")
    {
        return playWith("TARNIX_DATA_DIR='" + (dataDir / "data").string() + "'", input, options);
    }

    // With the environment given in env's own words: "-u NAME" takes a setting away and
    // "-C folder" runs the game there; settings ("NAME=value") come after those.
    GameRun playWith(const std::string& environment, const std::string& input, const std::string& options)
    {
        const auto in = dataDir / "input.txt";
        const auto out = dataDir / "output.txt";
        const auto err = dataDir / "errors.txt";
        std::ofstream(in, std::ios::binary) << input;
        // Every path here is made by this test, without quotes in it. No run asks a server for the
        // date: what a session hears must not hang on the network.
        const std::string command = "env " + environment + " TARNIX_CLOCK_SERVER=none TARNIX_SEED=1 TARNIX_VIRTUAL_START=1772445600 '" VQ_BINARY "' " + options + " < '" +
                                    in.string() + "' > '" + out.string() + "' 2> '" + err.string() + "'";
        GameRun run;
        const int status = std::system(command.c_str());
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.output = readFile(out);
        run.errors = readFile(err);
        return run;
    }

    std::filesystem::path dataDir;
};

}  // namespace e2e
