/*
 * Gives each test an empty data directory and a repeatable clock, time zone and random seed, and
 * removes the directory afterwards. The directory is switched before the reset hooks run, so
 * anything they read or write goes there and not to the previous test's files.
 */
#include "support/GameTest.hpp"

#include "kit/DataDirectory.hpp"
#include "kit/FatalStop.hpp"
#include "kit/Log.hpp"
#include "kit/Random.hpp"
#include "kit/Reset.hpp"
#include "kit/RunLoop.hpp"

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <string>

namespace testsupport {
namespace {

// Separates calls within one process; the process id in the directory name separates test programs
// running at the same time.
std::atomic<int> counter{0};

}

std::filesystem::path prepareFreshState()
{
    auto dir = std::filesystem::temp_directory_path() /
               ("vq-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    kit::setDataDirectoryForTesting(dir);
    kit::setFatalStopThrowsForTesting(true);
    kit::ResetHooks::runAll();
    // Local hours (day and night) must not depend on the machine running the tests.
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    kit::RunLoop::main().useManualClock(fixedStartSeconds);
    kit::Random::useSeed(1);
    return dir;
}

void cleanUpState(const std::filesystem::path& dataDir)
{
    kit::ResetHooks::runAll();
    kit::Console::stopCapture();
    std::error_code error;
    // The overload with an error code does not throw, so a failed removal cannot break the
    // teardown.
    std::filesystem::remove_all(dataDir, error);
}

void GameTest::SetUp()
{
    dataDir = prepareFreshState();
}

void GameTest::TearDown()
{
    cleanUpState(dataDir);
}

void GameTest::advance(double seconds)
{
    kit::RunLoop::main().advance(seconds);
}

}
