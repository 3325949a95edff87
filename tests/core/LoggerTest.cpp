/*
 * Checks the exact text the logger captures: a call with no flag and one passed true give the same
 * line, while false adds exclamation marks and extra blank lines.
 */
#include "kit/Log.hpp"
#include "core/Logger.hpp"
#include "support/GameTest.hpp"

using testsupport::GameTest;

class LoggerTest : public GameTest {};

TEST_F(LoggerTest, loggerWritesNewsAndErrorLines)
{
    kit::Console::startCapture();
    tarnix::Logger::log("Player signed in");
    tarnix::Logger::log("Player signed in", true);
    tarnix::Logger::log("Save failed", false);
    const std::vector<std::string> expected = {
        "\nKJD:Player signed in\n",
        "\nKJD:Player signed in\n",
        "\n\n!!! KJD: Save failed\n\n",
    };
    EXPECT_EQ(kit::Console::captured(), expected);
}
