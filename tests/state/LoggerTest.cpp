/*
 * Checks the console lines of the logger: a message without a flag reads the same as one logged
 * with true, while false gives the error form with its exclamation marks.
 */
#include "kit/Log.hpp"
#include "state/Logger.hpp"
#include "support/GameTest.hpp"

using testsupport::GameTest;

TEST_F(GameTest, loggerWritesNewsAndErrorLines)
{
    kit::Console::startCapture();
    tarnix::Logger::log("Game Center user authenticated");
    tarnix::Logger::log("Game Center user authenticated", true);
    tarnix::Logger::log("Save failed", false);
    const std::vector<std::string> expected = {
        "\nKJD:Game Center user authenticated\n",
        "\nKJD:Game Center user authenticated\n",
        "\n\n!!! KJD: Save failed\n\n",
    };
    EXPECT_EQ(kit::Console::captured(), expected);
}
