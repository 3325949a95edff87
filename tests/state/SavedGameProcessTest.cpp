// The saved game across processes: a game killed while saving, and a data directory that
// is full or cannot be written.
#include "kit/AlertController.hpp"
#include "kit/FatalStop.hpp"
#include "kit/Log.hpp"
#include "kit/Reset.hpp"
#include "kit/UserDefaults.hpp"
#include "state/PersistenceController.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/PlayerStorage.hpp"
#include "state/StateFixture.hpp"
#include "state/Stats.hpp"
#include "support/FileSizeLimit.hpp"
#include "support/ScreenDriver.hpp"

#include <poll.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace tarnix {
namespace {

// A forked copy of the test that runs one step of the game and ends with its own status.
// The copy never returns into the test; the parent kills it if the test ends first.
class Child {
public:
    explicit Child(const std::function<int()>& body)
    {
        std::fflush(nullptr);                    // no buffered output written twice
        pid = fork();
        if (pid == 0) {
            int status = 99;
            kit::Console::startCapture();        // the expected error lines stay out of the test's output
            try {
                status = body();
            } catch (...) {
                status = 98;
            }
            _exit(status);
        }
    }
    ~Child()
    {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    // The raw wait status once the child ended.
    int wait()
    {
        int status = 0;
        EXPECT_EQ(waitpid(pid, &status, 0), pid);
        pid = -1;
        return status;
    }
    pid_t pid = -1;
};

// Every test here has a game on screen, so that the error alerts have a page.
class SavedGameProcessTest : public StateFixture {
protected:
    void SetUp() override
    {
        StateFixture::SetUp();
        screen.emplace(page);
    }
    void TearDown() override
    {
        screen.reset();
        StateFixture::TearDown();
    }
    // Saves a player of that experience and closes the store, as quitting the game does.
    void saveAndQuit(std::int64_t xp)
    {
        Player::shared().stats->xp = xp;
        PlayerStorage::save();
        screen.reset();
        kit::ResetHooks::runAll();
        registerStateClasses();
        screen.emplace(page);
    }
    // The title of the alert on the page, or none.
    std::optional<std::string> alertTitle() const
    {
        auto* alert = dynamic_cast<kit::AlertController*>(page->presentedViewController());
        return alert ? alert->title() : std::nullopt;
    }
    // Runs the step in a child, as nobody when the test runs as the super-user (who writes
    // anywhere), with the data folder's files read-only and the folder of that mode; the
    // modes are restored afterwards. The child's raw wait status.
    int runWithReadOnlyFiles(mode_t folderMode, const std::function<int()>& step)
    {
        for (const auto& entry : std::filesystem::directory_iterator(dataDir)) ::chmod(entry.path().c_str(), 0444);
        EXPECT_EQ(::chmod(dataDir.c_str(), folderMode), 0);
        Child child([&] {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 97;
            return step();
        });
        EXPECT_GT(child.pid, 0);
        const int status = child.pid > 0 ? child.wait() : -1;     // -1: not a status of an exit
        ::chmod(dataDir.c_str(), 0700);
        for (const auto& entry : std::filesystem::directory_iterator(dataDir)) ::chmod(entry.path().c_str(), 0644);
        return status;
    }
    // Loads as the next launch does and answers the player's experience.
    std::int64_t xpAfterLoading()
    {
        kit::ResetHooks::runAll();
        registerStateClasses();
        PlayerStorage::load();
        return Player::shared().stats->xp;
    }

    std::shared_ptr<kit::ViewController> page = std::make_shared<kit::ViewController>();
    std::optional<kit::testing::ScreenDriver> screen;
};

// Status codes of the children below.
constexpr int stoppedAsExpected = 0;
constexpr int stoppedOtherwise = 1;
constexpr int wentOn = 2;

// A name whose length follows the experience, so that a record torn between two saves
// shows as a player whose name and experience disagree.
std::string nameFor(std::int64_t xp)
{
    return std::string(static_cast<std::size_t>(1000 + (xp % 7) * 5000), 'a');
}

}

TEST_F(SavedGameProcessTest, aGameKilledWhileSavingReloadsItsLastSave)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    Child child([&] {
        close(fds[0]);
        PlayerStorage::load();
        for (std::int64_t xp = 1;; ++xp) {
            Player::shared().stats->xp = xp;
            Player::shared().customisation->playerName = nameFor(xp);
            PlayerStorage::save();
            if (write(fds[1], &xp, sizeof xp) != static_cast<ssize_t>(sizeof xp)) return wentOn;
        }
    });
    ASSERT_GT(child.pid, 0);
    close(fds[1]);
    std::int64_t reported = 0;
    while (reported < 5) {
        pollfd ready{fds[0], POLLIN, 0};
        ASSERT_EQ(poll(&ready, 1, 20000), 1) << "the saving game stopped";
        ASSERT_EQ(read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported));
    }
    kill(child.pid, SIGKILL);     // most likely in the middle of a save
    EXPECT_TRUE(WIFSIGNALED(child.wait()));
    close(fds[0]);

    const auto xp = xpAfterLoading();
    EXPECT_GE(xp, reported);
    EXPECT_EQ(Player::shared().customisation->playerName, nameFor(xp));
}

TEST_F(SavedGameProcessTest, aFullDiskAsksToTryAgainAndKeepsTheLastSave)
{
    saveAndQuit(100);
    Child child([&] {
        PlayerStorage::load();
        // Files may grow no further than 64 KB: the disk is full.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{64 * 1024, 64 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 97;
        Player::shared().stats->xp = 200;
        Player::shared().customisation->playerName = std::string(256 * 1024, 'a');
        PlayerStorage::save();
        if (alertTitle() != "KJD Error 96") return stoppedOtherwise;
        // Space is freed: a shorter name fits, and trying again saves.
        Player::shared().customisation->playerName = "Ada";
        screen->chooseAlertAction("Try Again");
        screen->runPending();
        return alertTitle() ? stoppedOtherwise : stoppedAsExpected;
    });
    ASSERT_GT(child.pid, 0);
    const int status = child.wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), stoppedAsExpected);
    EXPECT_EQ(xpAfterLoading(), 200);
    EXPECT_EQ(Player::shared().customisation->playerName, "Ada");
}

// A store that cannot be opened at the start leaves its files as they are: the player is
// told, may play on without saving, or try again once the cause is mended.
TEST_F(SavedGameProcessTest, aDataDirectoryThatCannotBeWrittenPlaysOnWithoutSaving)
{
    saveAndQuit(100);
    // Without its journal beside it (copied in and gone), a file in a folder that cannot be
    // written cannot be opened: SQLite cannot make the journal.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dataDir / "tarnix.sqlite").c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
    const int status = runWithReadOnlyFiles(0555, [&] {
        try {
            PlayerStorage::load();
            screen->runPending();
            if (alertTitle() != "Progress Will Not Be Kept" || Player::shared().stats->xp != 0) return wentOn;
            screen->chooseAlertAction("Play Without Saving");
            Player::shared().stats->xp = 300;
            PlayerStorage::save();
            PersistenceController::shared().saveContext();
        } catch (const kit::FatalStopped&) {
            return stoppedOtherwise;
        }
        return alertTitle() ? stoppedOtherwise : stoppedAsExpected;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), stoppedAsExpected);
    EXPECT_EQ(xpAfterLoading(), 100);
}

TEST_F(SavedGameProcessTest, aFullDiskAtTheStartOffersToTryAgainAndThenLoadsTheSave)
{
    saveAndQuit(100);
    Child child([&] {
        try {
            std::optional<testsupport::FileSizeLimit> full(std::in_place);
            PlayerStorage::load();
            screen->runPending();
            if (alertTitle() != "Progress Will Not Be Kept") return wentOn;
            // Still full: asked again.
            screen->chooseAlertAction("Try Again");
            screen->runPending();
            if (alertTitle() != "Progress Will Not Be Kept" || Player::shared().stats->xp != 0) return stoppedOtherwise;
            // Space freed: the save is opened and read.
            full.reset();
            screen->chooseAlertAction("Try Again");
            screen->runPending();
            if (alertTitle() || Player::shared().stats->xp != 100) return stoppedOtherwise;
            Player::shared().stats->xp = 150;
            PlayerStorage::save();
        } catch (const kit::FatalStopped&) {
            return stoppedOtherwise;
        }
        return stoppedAsExpected;
    });
    ASSERT_GT(child.pid, 0);
    const int status = child.wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), stoppedAsExpected);
    EXPECT_EQ(xpAfterLoading(), 150);
}

TEST_F(SavedGameProcessTest, readOnlyFilesAreToldAtTheStart)
{
    kit::UserDefaults::standard().setInteger(1, "opened");
    saveAndQuit(100);
    // The folder can be written, its files cannot.
    const int status = runWithReadOnlyFiles(0777, [&] {
        PlayerStorage::load();
        PlayerStorage::checkCanSave();
        screen->runPending();
        auto* alert = dynamic_cast<kit::AlertController*>(page->presentedViewController());
        if (!alert || alert->title() != "Progress Will Not Be Kept") return wentOn;
        const bool both = alert->message().value_or("").starts_with("The game cannot write your saved game and your settings (");
        return both && Player::shared().stats->xp == 100 ? stoppedAsExpected : stoppedOtherwise;
    });
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), stoppedAsExpected);
    EXPECT_EQ(xpAfterLoading(), 100);
}

}
