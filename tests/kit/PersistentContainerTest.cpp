/*
 * Checks the SQLite-backed store by writing through one container and reading back through
 * another, so that results come from the files and not from objects in memory. A container must
 * load its store before its context is of use; records are then inserted or fetched as pointers,
 * edited in place and written by save(). Loading and saving return an optional error, so a false
 * result means success. Later tests fork a child process, to kill it during saves or to let it
 * hold the data folder, and the last one follows the size of the main file against its journal.
 */
#include "kit/DataDirectory.hpp"
#include "kit/PersistentContainer.hpp"
#include "kit/RunLoop.hpp"
#include "kit/UserDefaults.hpp"
#include "support/GameTest.hpp"

#include <poll.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <fstream>

using testsupport::GameTest;

namespace {

using Bytes = std::vector<std::uint8_t>;

class PersistentContainerTest : public GameTest {
protected:
    // A store opened afresh, as the next launch of the game would.
    std::unique_ptr<kit::PersistentContainer> open()
    {
        auto container = std::make_unique<kit::PersistentContainer>("tarnix");
        auto error = container->loadPersistentStores();
        // The message is streamed only when the check fails, so an empty error is not
        // dereferenced. A failed load does not stop the test here: the container is still
        // returned.
        EXPECT_FALSE(error) << error->description;
        return container;
    }
};

// Whether another program's connection could read the file now.
bool othersCanRead(const std::filesystem::path& file)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    // Opening alone does not read the file; the query does, and so meets any lock held on it. No
    // busy timeout is set, so a locked file gives an error at once. A failed open needs no check
    // of its own, because the query then fails too.
    const int code = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return code == SQLITE_OK;
}

// Copies the bytes out of the records, because the pointers belong to a context whose container is
// often a temporary that ends with the calling statement.
std::vector<Bytes> propertiesOf(const std::vector<kit::PlayerEntityRecord*>& players)
{
    std::vector<Bytes> result;
    for (const auto* player : players) result.push_back(player->properties);
    return result;
}

std::vector<std::string> idsOf(const std::vector<kit::EnemyEncounterRecord*>& encounters)
{
    std::vector<std::string> result;
    for (const auto* encounter : encounters) result.push_back(encounter->enemyId);
    return result;
}

}

TEST_F(PersistentContainerTest, aNewStoreIsWrittenAheadFromItsFirstPageAndLeavesNoRollbackJournal)
{
    auto container = open();
    container->viewContext().insertPlayerEntity()->properties = {7};
    EXPECT_FALSE(container->viewContext().save());
    // Bytes 18 and 19 of the file's header say which journal it was made for: 2 is write-ahead.
    std::ifstream file(dataDir / "tarnix.sqlite", std::ios::binary);
    // Twenty bytes are just enough to reach offsets 18 and 19.
    char header[20] = {};
    ASSERT_TRUE(file.read(header, sizeof header));
    EXPECT_EQ(header[18], 2);
    EXPECT_EQ(header[19], 2);
    EXPECT_FALSE(std::filesystem::exists(dataDir / "tarnix.sqlite-journal"));
    // Closed before reopening, so the bytes have to come from the files.
    container.reset();
    EXPECT_EQ(propertiesOf(open()->viewContext().fetchPlayerEntities()), (std::vector<Bytes>{{7}}));
}

TEST_F(PersistentContainerTest, savedRecordsComeBackInOrderAfterReopening)
{
    // Pasted into a statement as text, this id would end the quoted literal and drop the table. It
    // has to come back character for character, with the table intact.
    const std::string hostileId = "x'; DROP TABLE EnemyEncounter; --";
    {
        auto container = open();
        auto& context = container->viewContext();
        EXPECT_FALSE(context.hasChanges());
        context.insertPlayerEntity()->properties = {1, 2, 3};
        context.insertPlayerEntity();                       // empty bytes stay empty, not missing
        auto* goblin = context.insertEnemyEncounter("goblin");
        goblin->killedCount = 2;
        goblin->seenCount = 3;
        context.insertEnemyEncounter(hostileId)->seenCount = 1;
        EXPECT_TRUE(context.hasChanges());
        EXPECT_FALSE(context.save());
        EXPECT_FALSE(context.hasChanges());
        EXPECT_EQ(container->storeFile(), dataDir / "tarnix.sqlite");
        EXPECT_TRUE(std::filesystem::exists(dataDir / "tarnix.sqlite-wal"));
    }
    auto container = open();
    auto& context = container->viewContext();
    EXPECT_EQ(propertiesOf(context.fetchPlayerEntities()), (std::vector<Bytes>{{1, 2, 3}, {}}));
    EXPECT_EQ(idsOf(context.fetchEnemyEncounters()), (std::vector<std::string>{"goblin", hostileId}));
    auto* goblin = context.fetchEnemyEncounter("goblin");
    ASSERT_TRUE(goblin);
    EXPECT_EQ(*goblin, (kit::EnemyEncounterRecord{"goblin", 2, 3}));
    // Looking up an id that is not stored gives null and creates no record, so the context still
    // has nothing to save.
    EXPECT_EQ(context.fetchEnemyEncounter("orc"), nullptr);
    EXPECT_FALSE(context.hasChanges());
}

TEST_F(PersistentContainerTest, changesAreFoundByComparingWithWhatWasFetched)
{
    {
        auto container = open();
        container->viewContext().insertEnemyEncounter("goblin");
        ASSERT_FALSE(container->viewContext().save());
    }
    auto container = open();
    auto& context = container->viewContext();
    auto* goblin = context.fetchEnemyEncounter("goblin");
    ASSERT_TRUE(goblin);
    // The stored count is 0. Setting 4 makes a change, setting 0 again removes it, and saving 5
    // makes 5 the value that later comparisons use.
    goblin->killedCount = 4;
    EXPECT_TRUE(context.hasChanges());
    // A second fetch gives the same object with its unsaved change.
    EXPECT_EQ(context.fetchEnemyEncounters(), std::vector<kit::EnemyEncounterRecord*>{goblin});
    EXPECT_EQ(goblin->killedCount, 4);
    goblin->killedCount = 0;
    EXPECT_FALSE(context.hasChanges());                      // back to what is stored
    goblin->killedCount = 5;
    ASSERT_FALSE(context.save());
    EXPECT_FALSE(context.hasChanges());
    EXPECT_EQ(open()->viewContext().fetchEnemyEncounter("goblin")->killedCount, 5);
}

// The player's bytes handed out share one buffer with what the store keeps to find changes:
// bytes put back equal are no change, one byte changed at the end is.
TEST_F(PersistentContainerTest, playerChangesAreFoundExactlyWhileItsBytesAreShared)
{
    Bytes large(300000);
    // i * 7 alone repeats every 256 bytes, which would make blocks of the data look alike. Adding
    // i / 251 shifts the pattern: offset 0 holds 0, while offset 4096 holds 16, so blocks read in
    // the wrong order would show.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<std::uint8_t>(i * 7 + i / 251);
    {
        auto container = open();
        container->viewContext().insertPlayerEntity()->properties = large;
        ASSERT_FALSE(container->viewContext().save());
    }
    auto container = open();
    auto& context = container->viewContext();
    auto* player = context.fetchPlayerEntities().at(0);
    EXPECT_EQ(player->properties.bytes(), large);             // read whole across many pages
    EXPECT_FALSE(context.hasChanges());
    // Copies the whole record before the assignments below, to show that giving the player new
    // bytes leaves other holders of the old ones alone.
    const auto fetched = *player;

    player->properties = Bytes(large);                        // equal bytes in a buffer of their own
    EXPECT_FALSE(context.hasChanges());
    auto changed = large;
    // Only the last of 300000 bytes differs, and the length stays the same, so a comparison that
    // looked at the size or the beginning would miss it.
    changed.back() ^= 1;
    player->properties = changed;
    EXPECT_TRUE(context.hasChanges());
    EXPECT_EQ(fetched.properties.bytes(), large);             // a copy keeps its bytes
    ASSERT_FALSE(context.save());
    EXPECT_FALSE(context.hasChanges());
    player->properties = large;                               // back to what was fetched, not what is stored
    EXPECT_TRUE(context.hasChanges());
    player->properties = changed;
    EXPECT_FALSE(context.hasChanges());
    EXPECT_EQ(propertiesOf(open()->viewContext().fetchPlayerEntities()), std::vector<Bytes>{changed});
}

TEST_F(PersistentContainerTest, unsavedInsertsAreFoundButLostAtExit)
{
    {
        auto container = open();
        auto& context = container->viewContext();
        auto* orc = context.insertEnemyEncounter("orc");
        EXPECT_EQ(*orc, (kit::EnemyEncounterRecord{"orc", 0, 0}));
        // Fetches also see records that are not saved yet, and give the same object that the
        // insert returned.
        EXPECT_EQ(context.fetchEnemyEncounter("orc"), orc);
        EXPECT_EQ(context.insertEnemyEncounter("orc"), orc);    // ids are unique: no second record
        auto* player = context.insertPlayerEntity();
        EXPECT_EQ(context.fetchPlayerEntities(), std::vector<kit::PlayerEntityRecord*>{player});
        // Drops the unsaved orc and player, which leaves the troll as the only pending insert when
        // the container is destroyed. The empty store found afterwards shows that closing does not
        // save.
        context.reset();
        EXPECT_FALSE(context.hasChanges());
        context.insertEnemyEncounter("troll");
    }
    auto container = open();
    auto& context = container->viewContext();
    EXPECT_TRUE(context.fetchEnemyEncounters().empty());
    EXPECT_TRUE(context.fetchPlayerEntities().empty());
}

TEST_F(PersistentContainerTest, failedSaveWritesNothingAndKeepsTheChanges)
{
    {
        auto container = open();
        auto& context = container->viewContext();
        context.insertPlayerEntity()->properties = {1};
        context.insertEnemyEncounter("goblin");
        context.insertEnemyEncounter("orc");
        ASSERT_FALSE(context.save());
    }
    // Reopened so that the edits below are updates of stored rows, not inserts.
    auto container = open();
    auto& context = container->viewContext();
    auto* player = context.fetchPlayerEntities().at(0);
    auto* orc = context.fetchEnemyEncounter("orc");

    // A store error: the player is written first, then the clashing id fails the save.
    player->properties = {2};
    // The store already has a goblin row, so renaming the orc breaks the unique id.
    orc->enemyId = "goblin";
    auto error = context.save();
    ASSERT_TRUE(error);
    EXPECT_NE(error->description.find("UNIQUE"), std::string::npos) << error->description;
    // A second container still reads {1}: the player's new {2} was undone together with the failed
    // encounter.
    EXPECT_EQ(propertiesOf(open()->viewContext().fetchPlayerEntities()), std::vector<Bytes>{{1}});
    EXPECT_TRUE(context.hasChanges());

    // An injected failure, after the first write, with a new record waiting.
    orc->enemyId = "orc";
    // With its id restored the orc no longer clashes, so the next failure can only come from the
    // injected error. The troll makes the save hold an insert besides the player's update.
    context.insertEnemyEncounter("troll");
    kit::PersistentContainer::setSaveFailureForTesting(kit::StoreError{13, "disk full"});
    error = context.save();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->description, "disk full");
    {
        auto other = open();
        EXPECT_EQ(propertiesOf(other->viewContext().fetchPlayerEntities()), std::vector<Bytes>{{1}});
        EXPECT_EQ(idsOf(other->viewContext().fetchEnemyEncounters()), (std::vector<std::string>{"goblin", "orc"}));
    }

    // With the failure cleared, the same context saves what it kept through both failed attempts:
    // the player's {2} and the new troll.
    kit::PersistentContainer::setSaveFailureForTesting(std::nullopt);
    ASSERT_FALSE(context.save());
    auto other = open();
    EXPECT_EQ(propertiesOf(other->viewContext().fetchPlayerEntities()), std::vector<Bytes>{{2}});
    EXPECT_EQ(idsOf(other->viewContext().fetchEnemyEncounters()), (std::vector<std::string>{"goblin", "orc", "troll"}));
}

TEST_F(PersistentContainerTest, injectedFetchAndLoadFailuresAreReported)
{
    auto container = open();
    auto& context = container->viewContext();
    context.insertEnemyEncounter("goblin");
    // The failure stays set across calls, so both fetches below report it. An empty list or a null
    // record looks the same as finding nothing; only the error argument tells them apart.
    kit::PersistentContainer::setFetchFailureForTesting(kit::StoreError{1, "fetch broke"});
    kit::StoreError error;
    EXPECT_TRUE(context.fetchPlayerEntities(&error).empty());
    EXPECT_EQ(error.description, "fetch broke");
    // Emptied so that the message checked next cannot be left over from the first fetch.
    error = {};
    EXPECT_EQ(context.fetchEnemyEncounter("goblin", &error), nullptr);
    EXPECT_EQ(error.description, "fetch broke");

    kit::PersistentContainer::setSaveFailureForTesting(kit::StoreError{2, "save broke"});
    // Drops the pending goblin, so the save that follows has nothing to write.
    context.reset();
    auto saveError = context.save();                        // fails even with nothing to write
    ASSERT_TRUE(saveError);
    EXPECT_EQ(saveError->description, "save broke");

    kit::PersistentContainer::setLoadFailureForTesting(kit::StoreError{3, "load broke"});
    auto loadError = kit::PersistentContainer("tarnix").loadPersistentStores();
    ASSERT_TRUE(loadError);
    EXPECT_EQ(loadError->description, "load broke");
}

TEST_F(PersistentContainerTest, unusableStoresGiveAnErrorNotACrash)
{
    // The file must have content: SQLite takes an empty file for a new database and would open it
    // without complaint.
    std::ofstream(dataDir / "tarnix.sqlite", std::ios::binary) << std::string(8192, '\x7f');
    kit::PersistentContainer garbage("tarnix");
    auto error = garbage.loadPersistentStores();
    ASSERT_TRUE(error);
    EXPECT_NE(error->description.find("not a database"), std::string::npos) << error->description;
    kit::StoreError fetchError;
    // After a failed load the context can still be called. Fetches come back empty with an error
    // filled in, and a save returns an error.
    EXPECT_TRUE(garbage.viewContext().fetchPlayerEntities(&fetchError).empty());
    EXPECT_FALSE(fetchError.description.empty());
    garbage.viewContext().insertPlayerEntity();
    EXPECT_TRUE(garbage.viewContext().save());

    // The name becomes part of the store's path. An empty name, one that climbs out of the data
    // folder and one that names a subfolder must each make the load return an error.
    for (const std::string name : {"", "../tarnix", "a/b"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(kit::PersistentContainer(name).loadPersistentStores());
    }
}

namespace {

// The bytes of the n-th save: its counter first, then a pattern of a length that varies,
// so that a torn write shows as a wrong length or a wrong byte.
Bytes recordBytes(std::uint64_t counter)
{
    // Counter 1 gives 69632 bytes and counter 2 gives 73728; counter 7 is back at 65536. The
    // pattern also moves by 31 from one counter to the next, so bytes of two neighbouring saves
    // cannot pass for one.
    Bytes bytes(65536 + (counter % 7) * 4096);
    std::memcpy(bytes.data(), &counter, sizeof counter);
    for (std::size_t i = sizeof counter; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(counter * 31 + i);
    return bytes;
}

// The child: saves one record over and over and reports each committed counter.
[[noreturn]] void saveForever(int reportFd)
{
    kit::PersistentContainer container("tarnix");
    // _exit leaves without running the exit handlers and stream flushes that the child inherited
    // from the test program.
    if (container.loadPersistentStores()) _exit(2);
    auto& context = container.viewContext();
    // One record is inserted and then overwritten by each round, so the store holds a single
    // player however many saves were made.
    auto* player = context.insertPlayerEntity();
    for (std::uint64_t counter = 1;; ++counter) {
        player->properties = recordBytes(counter);
        if (context.save()) _exit(3);
        // Sent only after save() has succeeded, so the parent never hears of a counter that is not
        // committed. Eight bytes go through a pipe in one piece.
        if (write(reportFd, &counter, sizeof counter) != static_cast<ssize_t>(sizeof counter)) _exit(4);
    }
}

// Kills and reaps the child when the test leaves early through a failed ASSERT, so that no saving
// process is left running.
struct ChildProcess {
    pid_t pid = -1;
    ~ChildProcess()
    {
        // kill() takes 0 for the whole process group and -1 for every process it may signal, so
        // neither value may reach it.
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
};

}

TEST_F(PersistentContainerTest, lastCommittedSaveSurvivesAKilledProcess)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ChildProcess child;
    child.pid = fork();
    ASSERT_GE(child.pid, 0);
    if (child.pid == 0) {
        close(fds[0]);
        saveForever(fds[1]);
    }
    // With the parent's copy of the write end closed, a child that exits ends the pipe: poll then
    // returns at once and read gives 0 bytes, which fails the check below. Left open, it would
    // make the loop wait out the full 20 seconds.
    close(fds[1]);
    std::uint64_t reported = 0;
    while (reported < 5) {
        pollfd ready{fds[0], POLLIN, 0};
        ASSERT_EQ(poll(&ready, 1, 20000), 1) << "the saving process stopped";
        ASSERT_EQ(read(fds[0], &reported, sizeof reported), static_cast<ssize_t>(sizeof reported)) << "the saving process stopped";
    }
    kill(child.pid, SIGKILL);   // most likely in the middle of the next save
    int status = 0;
    ASSERT_EQ(waitpid(child.pid, &status, 0), child.pid);
    // The child is already reaped, and the system may give its number to another process, so the
    // destructor must not signal it.
    child.pid = -1;
    close(fds[0]);
    // Ended by the signal and not by one of its own exits, so the child was still saving when it
    // was killed.
    EXPECT_TRUE(WIFSIGNALED(status));

    auto container = open();
    auto players = container->viewContext().fetchPlayerEntities();
    ASSERT_EQ(players.size(), 1u);
    const Bytes& bytes = players[0]->properties;
    ASSERT_GE(bytes.size(), sizeof(std::uint64_t));
    std::uint64_t counter = 0;
    std::memcpy(&counter, bytes.data(), sizeof counter);
    // The child may have committed more after its last report was read: with 5 reported, the store
    // may hold 6, but not 4.
    EXPECT_GE(counter, reported);
    // Builds the expected bytes from the counter found in the store, so a mix of two saves fails
    // whichever save was the last.
    EXPECT_EQ(bytes, recordBytes(counter));
}

TEST_F(PersistentContainerTest, theStoresOfAHeldDataFolderKeepTheirFilesUntilTheyClose)
{
    const std::vector<std::filesystem::path> files{dataDir / "tarnix.sqlite", dataDir / "defaults.sqlite"};
    // Indexes a run left behind when it was killed.
    for (const auto& file : files) std::ofstream(file.string() + "-shm") << std::string(32768, '\x01');
    // In a child process, so that this one never holds a folder. Each failed check sets a bit.
    const pid_t child = ::fork();
    if (child == 0) {
        // The bits are 1 for claiming the folder, 2 for loading or saving, 4 for a file others
        // could read while held, 8 for an index file on disk, and 16 for a file still unreadable
        // after closing. An exit status of 20 would mean 4 and 16 together.
        int failed = kit::claimDataDirectory() == kit::DataDirectoryProblem::none ? 0 : 1;
        auto container = std::make_unique<kit::PersistentContainer>("tarnix");
        if (container->loadPersistentStores()) failed |= 2;
        container->viewContext().insertPlayerEntity()->properties = {7};
        if (container->viewContext().save()) failed |= 2;
        kit::UserDefaults::standard().setInteger(5, "level");
        // Writes the setting out now, so that the defaults store has been used as well before its
        // files are looked at.
        kit::UserDefaults::standard().commitPending();
        for (const auto& file : files) {
            if (othersCanRead(file)) failed |= 4;
            if (std::filesystem::exists(file.string() + "-shm")) failed |= 8;      // the index is in memory
        }
        // Both stores are closed before the next check, which expects other connections to get in
        // again.
        container.reset();
        kit::UserDefaults::standard().close();
        for (const auto& file : files)
            if (!othersCanRead(file)) failed |= 16;
        ::_exit(failed);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // Checked first, because the exit status means nothing if a signal ended the child.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(propertiesOf(open()->viewContext().fetchPlayerEntities()), std::vector<Bytes>{{7}});

    // A folder this program does not hold is shared while the store is open.
    auto container = open();
    EXPECT_TRUE(othersCanRead(files[0]));
}

// A save syncs its own commit and nothing else: the journal stays beside the file when the
// store closes, and is copied into it only once it has grown large, when the game is idle.
TEST_F(PersistentContainerTest, theJournalIsCopiedInOnlyWhenLargeAndIdle)
{
    const auto fileSize = [&] { return std::filesystem::file_size(dataDir / "tarnix.sqlite"); };
    auto container = open();
    auto* player = container->viewContext().insertPlayerEntity();
    player->properties = Bytes(100 * 1024, 1);
    ASSERT_FALSE(container->viewContext().save());
    kit::RunLoop::main().runPending();
    const auto small = fileSize();
    // The record alone takes 100 KiB, so a main file below 64 KiB shows that it is still in the
    // journal, even though the run loop has had its turn.
    EXPECT_LT(small, 64u * 1024);
    container.reset();
    EXPECT_TRUE(std::filesystem::exists(dataDir / "tarnix.sqlite-wal"));

    // The record is read back although the main file is too small to hold it: reopening takes the
    // journal into account.
    container = open();
    player = container->viewContext().fetchPlayerEntities().front();
    EXPECT_EQ(player->properties.size(), 100u * 1024);
    player->properties = Bytes(1200 * 1024, 2);
    ASSERT_FALSE(container->viewContext().save());
    // The save has returned, yet the main file has not grown. Copying 1200 KiB is left to the run
    // loop, so the save does not wait for it.
    EXPECT_EQ(fileSize(), small);
    kit::RunLoop::main().runPending();
    EXPECT_GT(fileSize(), 1200u * 1024);
    container.reset();
    EXPECT_EQ(open()->viewContext().fetchPlayerEntities().front()->properties, Bytes(1200 * 1024, 2));
}
