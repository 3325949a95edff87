/*
 * Checks where saves are kept, why a folder may be unfit for them and how one program at a time
 * claims it. The fixture points XDG_DATA_HOME into the test's own folder and lifts the override
 * the other tests use, so the real rule for choosing a folder applies. Environment, program name
 * and chosen folder belong to the whole process, so they are put back afterwards. Checks that
 * change the user or claim a folder run in forked children, where the effects end with the child.
 */
#include "kit/DataDirectory.hpp"
#include "support/GameTest.hpp"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <fstream>
#include <optional>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Follows the rule rather than the tests' own folder, with a data home inside the test's.
class DataDirectoryTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        // The base class goes first, because the lines below build on its dataDir.
        GameTest::SetUp();
        if (const char* home = std::getenv("XDG_DATA_HOME")) previousHome = home;
        ::setenv("XDG_DATA_HOME", (dataDir / "share").c_str(), 1);
        // An empty path removes the override, so that the folder is worked out from the
        // configuration and the environment.
        kit::setDataDirectoryForTesting({});
    }
    void TearDown() override
    {
        kit::configureDataDirectory("", {});
        if (previousHome) ::setenv("XDG_DATA_HOME", previousHome->c_str(), 1);
        else ::unsetenv("XDG_DATA_HOME");
        // Set only by tests that called leaveHome; otherwise HOME was never touched.
        if (previousUserHome) ::setenv("HOME", previousUserHome->c_str(), 1);
        // Must come before the base class is torn down, as it still uses dataDir.
        kit::setDataDirectoryForTesting(dataDir);
        GameTest::TearDown();
    }

    // Without XDG_DATA_HOME nor HOME until the test ends.
    void leaveHome()
    {
        // The value is copied into a string before the variable is removed, since the pointer from
        // getenv may not outlive the change.
        if (const char* home = std::getenv("HOME")) previousUserHome = home;
        ::unsetenv("XDG_DATA_HOME");
        ::unsetenv("HOME");
    }

private:
    // Empty means that the variable was not set before the test, and it is then unset again.
    std::optional<std::string> previousHome;
    std::optional<std::string> previousUserHome;
};

}

TEST_F(DataDirectoryTest, theProgramNamesItsFolderOrChoosesAnother)
{
    kit::configureDataDirectory("some-game", {});
    EXPECT_EQ(kit::dataDirectory(), dataDir / "share" / "some-game");
    // Asking for the path also makes the folder, open to its owner alone (mode 0700).
    EXPECT_EQ(std::filesystem::status(dataDir / "share" / "some-game").permissions(), std::filesystem::perms::owner_all);

    kit::configureDataDirectory("some-game", dataDir / "chosen");
    // A chosen folder is used as given, without the program's name added.
    EXPECT_EQ(kit::dataDirectory(), dataDir / "chosen");

    // Unnamed, the folder is the running program's.
    kit::configureDataDirectory("", {});
    EXPECT_EQ(kit::dataDirectory(), dataDir / "share" / program_invocation_short_name);
}

TEST_F(DataDirectoryTest, aFolderThatCannotHoldSavesIsToldApart)
{
    // The temporary stream closes at the end of this statement, so the file is complete before any
    // check runs.
    std::ofstream(dataDir / "a-file") << "not a folder";
    struct Case {
        std::filesystem::path chosen;
        kit::DataDirectoryProblem problem;
    };
    // The first path lacks its parent too, and both levels are made. The other two fail
    // differently: one is itself a file, the other would have to lie inside that file.
    for (const auto& [chosen, problem] : std::vector<Case>{
             {dataDir / "new" / "saves", kit::DataDirectoryProblem::none},
             {dataDir / "a-file", kit::DataDirectoryProblem::notAFolder},
             {dataDir / "a-file" / "saves", kit::DataDirectoryProblem::cannotMake}}) {
        SCOPED_TRACE(chosen);
        kit::configureDataDirectory("some-game", chosen);
        const auto check = kit::checkDataDirectory();
        EXPECT_EQ(check.problem, problem);
        EXPECT_EQ(check.path, chosen);
        // The detail text is there exactly when there is a problem to explain.
        EXPECT_EQ(check.detail.empty(), problem == kit::DataDirectoryProblem::none);
    }
    EXPECT_TRUE(std::filesystem::is_directory(dataDir / "new" / "saves"));

    // Without a home nothing is made under the current folder.
    kit::configureDataDirectory("some-game", {});
    leaveHome();
    const auto homeless = kit::checkDataDirectory();
    EXPECT_EQ(homeless.problem, kit::DataDirectoryProblem::noHome);
    EXPECT_TRUE(homeless.path.empty());
    EXPECT_FALSE(std::filesystem::exists(".local"));
}

TEST_F(DataDirectoryTest, aReadOnlyFolderCannotHoldSaves)
{
    const auto folder = dataDir / "read-only";
    std::filesystem::create_directories(folder);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    kit::configureDataDirectory("some-game", folder);
    const pid_t child = ::fork();
    // The group is changed before the user, because a process that has given up root may no longer
    // change its group. The child leaves through _exit, so it runs none of the parent's test
    // clean-up; 97 marks a failed change of user.
    if (child == 0) {
        // The super-user writes anywhere, so the check runs as nobody.
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(97);
        ::_exit(kit::checkDataDirectory().problem == kit::DataDirectoryProblem::notWritable ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(folder.c_str(), 0755);
    // The folder is made writable again before this point, as a failed ASSERT returns at once and
    // would leave it read-only.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

namespace {

// Runs `check` in a child process, so that this one never holds a folder.
bool holdsInAChild(const std::function<bool()>& check)
{
    const pid_t child = ::fork();
    if (child == 0) ::_exit(check() ? 0 : 1);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that crashed or was killed counts as a failed check, not only one that returned
    // false.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}

TEST_F(DataDirectoryTest, aFolderAnotherGameHoldsIsToldApartAndOneProgramHoldsItAtATime)
{
    const auto folder = dataDir / "saves";
    kit::configureDataDirectory("some-game", folder);
    std::filesystem::create_directories(folder);
    // The lock belongs to this open of the folder, so a separate open conflicts with it, as
    // another game's would.
    const int otherGame = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(otherGame, LOCK_EX | LOCK_NB), 0);
    // The claim must report the folder as in use and leave this process without a hold on it.
    EXPECT_TRUE(holdsInAChild([] {
        return kit::claimDataDirectory() == kit::DataDirectoryProblem::inUse && !kit::holdsDataDirectory();
    }));
    ::close(otherGame);

    // The first child has exited, and with it went its inherited copy of the descriptor, so the
    // close above really released the lock.
    EXPECT_TRUE(holdsInAChild([&] {
        // Claiming a folder the process already holds succeeds again instead of colliding with its
        // own lock.
        const bool claimed = kit::claimDataDirectory() == kit::DataDirectoryProblem::none && kit::holdsDataDirectory() &&
                             kit::claimDataDirectory() == kit::DataDirectoryProblem::none;
        // A second game would find it held.
        const int second = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        // The error code is checked as well, so that a failure for another reason, such as a bad
        // descriptor, does not pass as a held folder.
        const bool refused = ::flock(second, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        // Another folder is not held until it is claimed.
        kit::configureDataDirectory("some-game", dataDir / "other");
        return claimed && refused && !kit::holdsDataDirectory();
    }));
}
