/*
 * Exercises a typed key-value settings store that is backed by an SQLite file, or by memory alone
 * when its path is empty or cannot be opened. Several tests write through one store, let its scope
 * end and open a second one on the same path, since that shows what reached the disk. The shared
 * standard store is seen to gather changes and write them at a commit, when the run loop runs, or
 * on closing. The failure tests watch the console and a failure handler side by side, because a
 * run of failed writes must be reported once, not once per write.
 */
#include "kit/DataDirectory.hpp"
#include "kit/Log.hpp"
#include "kit/Reset.hpp"
#include "kit/RunLoop.hpp"
#include "kit/UserDefaults.hpp"
#include "support/FileSizeLimit.hpp"
#include "support/GameTest.hpp"

#include <gmock/gmock.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

using testsupport::GameTest;

namespace {

class UserDefaultsTest : public GameTest {
protected:
    // A different name from defaults.sqlite, which the standard store uses in the same folder, so
    // the two never share a file.
    std::filesystem::path file() const { return dataDir / "settings.sqlite"; }
};

// Reads in binary mode so that the bytes compare exactly. A file that cannot be opened gives an
// empty string, not an error.
std::string readFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}

TEST_F(UserDefaultsTest, everyTypeSurvivesReopening)
{
    // The quote in this key would end an SQL literal if the key were pasted into a statement. It
    // has to come back as an ordinary key, with the table intact.
    const std::string hostileKey = "x'); DROP TABLE defaults; --";
    // Holds the extremes and the empty form of several types, so that an empty text or empty data
    // is told apart from a missing key. NaN is left out because it is not equal to itself, and the
    // comparison loop below would fail on it.
    const std::vector<std::pair<std::string, kit::DefaultsValue>> values = {
        {"bool", true},
        {"integer", std::int64_t{std::numeric_limits<std::int64_t>::min()}},
        {"double", 0.1},
        {"infinity", std::numeric_limits<double>::infinity()},
        {"text", std::string("Sand Lord \xE2\x9C\x93")},
        {"empty text", std::string()},
        {"date", kit::Date{1756000000.5}},
        {"data", kit::DefaultsBytes{0, 255, 7}},
        {"empty data", kit::DefaultsBytes{}},
        {"texts", std::vector<std::string>{"a", "", "\"quoted\""}},
        {"integers", std::vector<std::int64_t>{-1, 0, std::numeric_limits<std::int64_t>::max()}},
        {hostileKey, std::string("still a value")},
    };
    {
        // The scope closes this store before the file is opened again, so the values below must
        // come from disk and not from its memory.
        kit::UserDefaults defaults(file());
        for (const auto& [key, value] : values) defaults.set(value, key);
        defaults.setFloat(0.1f, "float");
        defaults.setDouble(std::nan(""), "nan");
    }
    kit::UserDefaults reopened(file());
    for (const auto& [key, value] : values) EXPECT_EQ(reopened.objectForKey(key), value) << key;
    EXPECT_EQ(reopened.floatForKey("float"), 0.1f);
    EXPECT_TRUE(std::isnan(reopened.doubleForKey("nan")));
    // The two extra keys are "float" and "nan", written outside the table: 12 + 2 = 14.
    EXPECT_EQ(reopened.keys().size(), values.size() + 2);
}

TEST_F(UserDefaultsTest, gettersConvertAsThePlatformDoes)
{
    constexpr auto maxInteger = std::numeric_limits<std::int64_t>::max();
    constexpr auto minInteger = std::numeric_limits<std::int64_t>::min();
    struct Case {
        kit::DefaultsValue stored;
        bool asBool;
        std::int64_t asInteger;
        double asDouble;
        std::optional<std::string> asString;
    };
    // Numbers lose their fraction toward zero, so -3.7 gives -3, and those out of range stop at
    // the nearest 64-bit limit, so 1e30 gives the largest integer. Text is read as a number from
    // its start: " 12abc" gives 12 and "abc" gives 0. "YES" and "True" are true as booleans yet 0
    // as integers, so the boolean getter cannot be built on the integer one. A date, bytes or a
    // list give false, zero and no text.
    const std::vector<Case> cases = {
        {true, true, 1, 1.0, "1"},
        {std::int64_t{0}, false, 0, 0.0, "0"},
        {std::int64_t{-42}, true, -42, -42.0, "-42"},
        {3.7, true, 3, 3.7, "3.7"},
        {-3.7, true, -3, -3.7, "-3.7"},
        {1e30, true, maxInteger, 1e30, "1e+30"},
        {-1e30, true, minInteger, -1e30, "-1e+30"},
        {std::string("YES"), true, 0, 0.0, "YES"},
        {std::string("True"), true, 0, 0.0, "True"},
        {std::string(" 12abc"), true, 12, 12.0, " 12abc"},
        {std::string("-3.5"), true, -3, -3.5, "-3.5"},
        {std::string("0"), false, 0, 0.0, "0"},
        {std::string("abc"), false, 0, 0.0, "abc"},
        {std::string("99999999999999999999"), true, maxInteger, 1e20, "99999999999999999999"},
        {kit::Date{5}, false, 0, 0.0, std::nullopt},
        {kit::DefaultsBytes{1}, false, 0, 0.0, std::nullopt},
        {std::vector<std::string>{"1"}, false, 0, 0.0, std::nullopt},
    };
    // With no file behind it, the store is shared by all the cases, and each one overwrites the
    // same key with a value of possibly another type.
    kit::UserDefaults defaults({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asString.value_or("(not text)"));
        defaults.set(c.stored, "key");
        EXPECT_EQ(defaults.boolForKey("key"), c.asBool);
        EXPECT_EQ(defaults.integerForKey("key"), c.asInteger);
        EXPECT_DOUBLE_EQ(defaults.doubleForKey("key"), c.asDouble);
        EXPECT_FLOAT_EQ(defaults.floatForKey("key"), static_cast<float>(c.asDouble));
        EXPECT_EQ(defaults.stringForKey("key"), c.asString);
    }
    // Dates, bytes and lists are never made from another type.
    defaults.setString("5", "key");
    EXPECT_FALSE(defaults.dateForKey("key"));
    EXPECT_FALSE(defaults.dataForKey("key"));
    EXPECT_FALSE(defaults.stringsForKey("key"));
    EXPECT_FALSE(defaults.integersForKey("key"));
    defaults.setDouble(1e300, "huge");
    // 1e300 is beyond the range of a float, so it must become infinity rather than stop at the
    // largest float, unlike the integer getter, which does stop at its limit.
    EXPECT_EQ(defaults.floatForKey("huge"), std::numeric_limits<float>::infinity());
}

TEST_F(UserDefaultsTest, missingKeysReadAsZeroAndRemovalPersists)
{
    {
        kit::UserDefaults defaults(file());
        EXPECT_FALSE(defaults.boolForKey("none"));
        EXPECT_EQ(defaults.integerForKey("none"), 0);
        EXPECT_EQ(defaults.stringForKey("none"), std::nullopt);
        EXPECT_FALSE(defaults.hasValue("none"));
        EXPECT_TRUE(defaults.keys().empty());   // reading never creates a key

        defaults.setInteger(1, "b");
        defaults.setInteger(2, "a");
        defaults.setInteger(3, "c");
        defaults.removeObject("c");
        // Written in the order b, a, c, yet listed as a, b: the keys come back sorted, and the
        // removed one is gone.
        EXPECT_EQ(defaults.keys(), (std::vector<std::string>{"a", "b"}));
    }
    {
        kit::UserDefaults defaults(file());
        EXPECT_EQ(defaults.keys(), (std::vector<std::string>{"a", "b"}));
        // Empties the store but leaves it usable: the write that follows must be the one key found
        // at the next opening.
        defaults.removePersistentDomain();
        EXPECT_TRUE(defaults.keys().empty());
        defaults.setBool(true, "after");
    }
    kit::UserDefaults defaults(file());
    EXPECT_EQ(defaults.keys(), std::vector<std::string>{"after"});
}

// What is worked out from settings is kept while the count stays put, so every change moves
// it, a file read in included, and a read or a write of the same value does not.
TEST_F(UserDefaultsTest, theChangeCountMovesWithEveryChange)
{
    { kit::UserDefaults(file()).setInteger(1, "kept"); }
    // The count belongs to the class, not to one store, so it can be read before the store under
    // test exists.
    auto before = kit::UserDefaults::changeCount();
    kit::UserDefaults defaults(file());
    EXPECT_NE(kit::UserDefaults::changeCount(), before);
    // The order matters, because each step works on what the earlier ones left: "kept" goes from 1
    // to 2, "other" must be added before it can be removed, and clearing comes last while there is
    // still a value to clear.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"write", [&] { defaults.setInteger(2, "kept"); }},
        {"new key", [&] { defaults.setString("x", "other"); }},
        {"removal", [&] { defaults.removeObject("other"); }},
        {"everything removed", [&] { defaults.removePersistentDomain(); }},
    };
    for (const auto& [name, change] : changes) {
        before = kit::UserDefaults::changeCount();
        change();
        EXPECT_NE(kit::UserDefaults::changeCount(), before) << name;
    }
    // The table ended by clearing the store, so the value is put back before the count is taken.
    // What follows is a read, a write of the same 3 and the removal of an absent key, none of
    // which changes anything.
    defaults.setInteger(3, "kept");
    before = kit::UserDefaults::changeCount();
    EXPECT_EQ(defaults.integerForKey("kept"), 3);
    defaults.setInteger(3, "kept");
    defaults.removeObject("none");
    EXPECT_EQ(kit::UserDefaults::changeCount(), before);
}

TEST_F(UserDefaultsTest, manyThreadsWriteAndReadSafely)
{
    // Each thread writes 100 keys of its own and all of them rewrite one common key, so 4 * 100 +
    // 1 = 401 keys must be found after reopening.
    constexpr int threads = 4;
    constexpr int perThread = 100;
    {
        kit::UserDefaults defaults(file());
        std::vector<std::thread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([&defaults, t] {
                for (int i = 0; i < perThread; ++i) {
                    // Appended piece by piece: "k" + text trips a false -Wrestrict in g++ 12 at -O3.
                    std::string key = "k";
                    key.append(std::to_string(t)).append("-").append(std::to_string(i));
                    defaults.setInteger(i, key);
                    // No other thread touches this key, so the value just written must be read
                    // back whatever the others are doing. A failure here leaves this worker's
                    // function only; the other threads go on.
                    ASSERT_EQ(defaults.integerForKey(key), i);
                    defaults.setString("shared", "shared");
                    (void) defaults.keys();
                }
            });
        }
        // The workers hold a reference to the store, so all must finish before the scope ends and
        // destroys it.
        for (auto& worker : workers) worker.join();
    }
    kit::UserDefaults reopened(file());
    EXPECT_EQ(reopened.keys().size(), std::size_t{threads * perThread + 1});
    EXPECT_EQ(reopened.integerForKey("k3-99"), 99);
}

TEST_F(UserDefaultsTest, damagedFileIsMovedAsideAndSettingsStartEmpty)
{
    const std::string garbage(4096, 'x');
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the store opens it.
    std::ofstream(file(), std::ios::binary) << garbage;
    // Capture starts before the store is opened, so that a message logged during opening is
    // caught.
    kit::Console::startCapture();
    {
        kit::UserDefaults defaults(file());
        EXPECT_TRUE(defaults.keys().empty());
        defaults.setInteger(7, "fresh");
    }
    const auto lines = kit::Console::captured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("moved to settings.sqlite.damaged"), std::string::npos) << lines[0];
    // The unreadable file is kept byte for byte under its new name, while a new file takes its
    // place and holds the value written above.
    EXPECT_EQ(readFile(dataDir / "settings.sqlite.damaged"), garbage);
    EXPECT_EQ(kit::UserDefaults(file()).integerForKey("fresh"), 7);
}

TEST_F(UserDefaultsTest, unopenableFileKeepsSettingsInMemory)
{
    std::filesystem::create_directory(file());   // a folder where the file should be
    kit::Console::startCapture();
    kit::UserDefaults defaults(file());
    std::vector<std::string> told;
    // The handler is set after the file has already failed to open, so the store has to remember
    // the failure and still report it. Two writes follow, but the handler and the console each get
    // one message.
    defaults.setWriteFailureHandler([&told](const std::string& reason) { told.push_back(reason); });
    defaults.setInteger(3, "kept");
    defaults.setInteger(4, "also kept");
    EXPECT_EQ(defaults.integerForKey("kept"), 3);
    EXPECT_EQ(kit::Console::captured().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(file()));   // nothing moved
    ASSERT_EQ(told.size(), 1u);
    EXPECT_THAT(told[0], testing::StartsWith("the settings file could not be opened: "));
    // The check gives the same reason the handler received, so both can be shown to the player
    // with the same words.
    EXPECT_EQ(defaults.checkWritable(), told[0]);
}

// Writes fail as on a full disk; the settings stay in memory and the failure is told once.
TEST_F(UserDefaultsTest, writesThatFailAreLoggedAndToldOnce)
{
    kit::UserDefaults defaults(file());
    std::vector<std::string> told;
    defaults.setWriteFailureHandler([&told](const std::string& reason) { told.push_back(reason); });
    defaults.setInteger(1, "before");
    EXPECT_EQ(defaults.checkWritable(), std::nullopt);
    kit::Console::startCapture();
    {
        // The limit lasts as long as this object. Inside the scope two commits are tried, with a
        // removal, a clearing and two writes between them, and together they must produce one
        // message.
        testsupport::FileSizeLimit full;
        defaults.setInteger(2, "during");
        defaults.removeObject("before");
        defaults.commitPending();
        defaults.removePersistentDomain();
        defaults.setInteger(3, "during");
        defaults.commitPending();
    }
    ASSERT_EQ(told.size(), 1u);
    EXPECT_THAT(kit::Console::captured(),
                testing::ElementsAre("A setting could not be written to disk (" + told[0] + "); it is kept until the "
                                     "game ends."));
    // The last value set during the failure wins in memory, although neither 2 nor 3 could be
    // written at the time.
    EXPECT_EQ(defaults.integerForKey("during"), 3);
    EXPECT_EQ(defaults.checkWritable(), std::nullopt);        // space again
    // What failed went in with the next commit.
    EXPECT_EQ(kit::UserDefaults(file()).keys(), std::vector<std::string>{"during"});
}

// A failed check stands for the first failed write: the player was told at the check.
TEST_F(UserDefaultsTest, aFailedCheckIsNotToldAgainAtTheNextWrite)
{
    kit::UserDefaults defaults(file());
    int told = 0;
    defaults.setWriteFailureHandler([&told](const std::string&) { ++told; });
    kit::Console::startCapture();
    // Declared after the store and therefore destroyed before it, so the limit is lifted by the
    // time the store closes.
    testsupport::FileSizeLimit full;
    // The check comes before any write and returns its reason to the caller. That uses up the one
    // report: the handler stays silent at the next write, and the console holds a single line.
    EXPECT_TRUE(defaults.checkWritable());
    defaults.setInteger(2, "during");
    EXPECT_EQ(told, 0);
    EXPECT_EQ(kit::Console::captured().size(), 1u);
}

TEST_F(UserDefaultsTest, standardFollowsTheDataDirectoryAfterReset)
{
    kit::UserDefaults::standard().setInteger(5, "level");
    // The standard store delays its writes, so the commit is what makes the file exist for the
    // check below.
    kit::UserDefaults::standard().commitPending();
    EXPECT_TRUE(std::filesystem::exists(dataDir / "defaults.sqlite"));

    const auto otherDir = dataDir / "other";
    kit::setDataDirectoryForTesting(otherDir);
    // Changing the folder is followed by the reset hooks before the store is used again.
    // standard() is then called anew each time instead of keeping a reference across the reset.
    kit::ResetHooks::runAll();
    EXPECT_FALSE(kit::UserDefaults::standard().hasValue("level"));
    kit::UserDefaults::standard().setInteger(6, "level");
    kit::UserDefaults::standard().commitPending();
    EXPECT_TRUE(std::filesystem::exists(otherDir / "defaults.sqlite"));

    kit::setDataDirectoryForTesting(dataDir);
    kit::ResetHooks::runAll();
    // The first folder still holds 5 and not the 6 written in the other one, so the two stores
    // never mixed.
    EXPECT_EQ(kit::UserDefaults::standard().integerForKey("level"), 5);
}

TEST_F(UserDefaultsTest, emptyPathWritesNoFile)
{
    kit::UserDefaults defaults({});
    defaults.setInteger(1, "one");
    EXPECT_EQ(defaults.integerForKey("one"), 1);
    EXPECT_TRUE(std::filesystem::is_empty(dataDir));
}

TEST_F(UserDefaultsTest, closingKeepsTheJournalAndTheStandardStoreOpensAgain)
{
    auto& standard = kit::UserDefaults::standard();
    standard.setInteger(5, "level");
    EXPECT_FALSE(std::filesystem::exists(dataDir / "defaults.sqlite"));     // made when first written
    // Closing has to write the waiting value first: no file existed a moment ago, and the journal
    // is expected right after.
    standard.close();
    // Not copied into the file at the quit, which would cost two syncs: the next open reads it.
    EXPECT_TRUE(std::filesystem::exists(dataDir / "defaults.sqlite-wal"));
    standard.close();       // twice is harmless
    // A closed store still answers, and it takes the next write too, so code that runs late in a
    // quit does not lose its settings.
    EXPECT_EQ(standard.integerForKey("level"), 5);
    standard.setInteger(6, "level");
    // The 6 has not been committed by the test, so the reset itself must write it out before the
    // next store reads the file.
    kit::ResetHooks::runAll();
    EXPECT_EQ(kit::UserDefaults::standard().integerForKey("level"), 6);
}

// Settings reach the file together when the game is idle, and a save first makes them
// durable: the file is made only then, and writing a value it holds writes nothing.
TEST_F(UserDefaultsTest, theStandardStoreWritesWhenIdleInOneCommit)
{
    auto& standard = kit::UserDefaults::standard();
    EXPECT_FALSE(standard.hasValue("a"));
    EXPECT_FALSE(std::filesystem::exists(dataDir / "defaults.sqlite"));     // reading makes no file
    // "a" is set and removed before anything is written, so the single commit leaves "b" alone in
    // the file.
    standard.setInteger(1, "a");
    standard.setInteger(2, "b");
    standard.removeObject("a");
    EXPECT_FALSE(std::filesystem::exists(dataDir / "defaults.sqlite"));
    kit::RunLoop::main().runPending();
    EXPECT_EQ(kit::UserDefaults(dataDir / "defaults.sqlite").keys(), std::vector<std::string>{"b"});

    // Measures SQLite's write-ahead journal, which grows as changes are appended, to tell whether
    // anything was written. The call throws if the journal is missing, so the standard store has
    // to stay open here.
    const auto journalSize = [&] { return std::filesystem::file_size(dataDir / "defaults.sqlite-wal"); };
    const auto before = journalSize();
    // "b" already holds 2, so even an explicit request for durability must leave the journal at
    // its old size. The later change to 3 must make it grow.
    standard.setInteger(2, "b");
    standard.makeDurable();
    EXPECT_EQ(journalSize(), before);
    standard.setInteger(3, "b");
    standard.makeDurable();
    EXPECT_GT(journalSize(), before);
    EXPECT_EQ(kit::UserDefaults(dataDir / "defaults.sqlite").integerForKey("b"), 3);
}
