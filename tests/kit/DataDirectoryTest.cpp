#include "kit/DataDirectory.hpp"
#include "support/GameTest.hpp"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Follows the rule rather than the tests' own folder, with a data home inside the test's.
class DataDirectoryTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        if (const char* home = std::getenv("XDG_DATA_HOME")) previousHome = home;
        ::setenv("XDG_DATA_HOME", (dataDir / "share").c_str(), 1);
        kit::setDataDirectoryForTesting({});
    }
    void TearDown() override
    {
        kit::configureDataDirectory("", {});
        if (previousHome) ::setenv("XDG_DATA_HOME", previousHome->c_str(), 1);
        else ::unsetenv("XDG_DATA_HOME");
        kit::setDataDirectoryForTesting(dataDir);
        GameTest::TearDown();
    }

private:
    std::optional<std::string> previousHome;
};

}

TEST_F(DataDirectoryTest, theProgramNamesItsFolderOrChoosesAnother)
{
    kit::configureDataDirectory("some-game", {});
    EXPECT_EQ(kit::dataDirectory(), dataDir / "share" / "some-game");
    EXPECT_EQ(std::filesystem::status(dataDir / "share" / "some-game").permissions(), std::filesystem::perms::owner_all);

    kit::configureDataDirectory("some-game", dataDir / "chosen");
    EXPECT_EQ(kit::dataDirectory(), dataDir / "chosen");

    // Unnamed, the folder is the running program's.
    kit::configureDataDirectory("", {});
    EXPECT_EQ(kit::dataDirectory(), dataDir / "share" / program_invocation_short_name);
}
