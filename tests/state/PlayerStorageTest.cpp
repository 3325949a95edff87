/*
 * Checks how the player is loaded and saved against a real store file, in ordinary play and after
 * damage at several depths: the whole store, one record, one part of the player, one entry of a
 * list. A test plants records or breaks something, runs PlayerStorage, and reads the outcome from
 * the alert, the console, the files in the data directory and a container opened afresh. The rule
 * behind the damage tests is that a save is copied aside before a new one is written over it;
 * where no copy can be made, saving stops the game instead.
 */
#include "state/PlayerStorage.hpp"

#include "kit/AlertController.hpp"
#include "kit/FatalStop.hpp"
#include "kit/KeptCopy.hpp"
#include "kit/KeyedArchiver.hpp"
#include "kit/Log.hpp"
#include "kit/DataDirectory.hpp"
#include "kit/UserDefaults.hpp"
#include "items/PlayerInventory.hpp"
#include "items/SpecialItem.hpp"
#include "quests/KillQuest.hpp"
#include "quests/PlayerJournal.hpp"
#include "quests/PlayerQuests.hpp"
#include "world/PlayerLocation.hpp"
#include "kit/Reset.hpp"
#include "kit/RunLoop.hpp"
#include "state/EnemyEncountersStore.hpp"
#include "state/PersistenceController.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/StateFixture.hpp"
#include "state/Stats.hpp"
#include "support/FileSizeLimit.hpp"
#include "support/ForgedArchive.hpp"
#include "support/ScreenDriver.hpp"

#include <gmock/gmock.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iterator>

#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace tarnix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A file that cannot be opened reads as no bytes, so a kept copy that was not made shows up as a
// failed comparison and not as an exception.
Bytes readBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content of an existing file and creates one that is not there.
void writeBytes(const std::filesystem::path& file, const Bytes& bytes)
{
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}


// A game with its window up, so that the error alerts have a page to appear on.
class PlayerStorageTest : public StateFixture {
protected:
    void SetUp() override
    {
        StateFixture::SetUp();
        screen.emplace(page);
    }
    void TearDown() override
    {
        // The driver holds the page and goes first, while the state it was made over still stands.
        screen.reset();
        StateFixture::TearDown();
    }

    // The alert on the page as title and message, or none.
    std::optional<std::pair<std::string, std::string>> alert() const
    {
        // The cast gives null both when nothing is presented and when the presented page is of
        // another kind, so either way there is no alert to report.
        auto* shown = dynamic_cast<kit::AlertController*>(page->presentedViewController());
        if (!shown) return std::nullopt;
        return std::pair{shown->title().value_or(""), shown->message().value_or("")};
    }

    // Runs the step and answers the stop it made as name and reason; none when it went on.
    static std::optional<std::pair<std::string, std::string>> stopOf(const std::function<void()>& step)
    {
        try {
            step();
        } catch (const kit::FatalStopped& stop) {
            // Only the game's own fatal stop is turned into a value. Another exception passes
            // through and fails the test, so an empty answer means that the step ran to its end.
            return std::pair{stop.name, stop.reason};
        }
        return std::nullopt;
    }

    // The player records as the next launch finds them.
    static std::vector<Bytes> savedRecords()
    {
        // A container of its own sees what was written to the file and nothing that is still
        // waiting in the game's shared context.
        kit::PersistentContainer store(PersistenceController::containerName);
        EXPECT_FALSE(store.loadPersistentStores());
        std::vector<Bytes> result;
        for (const auto* record : store.viewContext().fetchPlayerEntities()) result.push_back(record->properties);
        return result;
    }
    static std::int64_t xpOf(const Bytes& bytes)
    {
        auto player = kit::KeyedUnarchiver::unarchivedObject<Player>(bytes);
        // Bytes that do not decode to a player give -1, which cannot be mistaken for the 0 of a
        // new game.
        return player ? player->stats->xp : -1;
    }
    static void storeRecords(const std::vector<Bytes>& records)
    {
        // Records are planted straight into the file, past PlayerStorage, so they may hold bytes
        // the game itself would not write. The assertions return from this helper alone; the
        // calling test goes on.
        kit::PersistentContainer store(PersistenceController::containerName);
        ASSERT_FALSE(store.loadPersistentStores());
        for (const auto& bytes : records) store.viewContext().insertPlayerEntity()->properties = bytes;
        ASSERT_FALSE(store.viewContext().save());
    }
    // A player with default values apart from the experience. Tests compare these bytes directly
    // with saved records, which works because two players in the same state archive to the same
    // bytes.
    static Bytes playerWithXp(std::int64_t xp)
    {
        Player player;
        player.stats->xp = xp;
        return *kit::KeyedArchiver::archivedData(player);
    }
    // After a load that kept the saved game aside: a new game begins and saves over the
    // first record (the others stay), while the kept copy stays as it was.
    void expectANewGameThatKeepsTheCopy(const std::string& keptName, const Bytes& kept, std::vector<Bytes> otherRecords)
    {
        EXPECT_EQ(readBytes(dataDir / keptName), kept);
        EXPECT_FALSE(PlayerStorage::hasLoadFailed());
        EXPECT_EQ(Player::shared().stats->xp, 0);
        screen->chooseAlertAction("OK");
        screen->runPending();
        Player::shared().stats->xp = 9;
        EXPECT_FALSE(stopOf(&PlayerStorage::save));
        // The new game takes the place of the first record, so its bytes are expected at the front
        // and the records that stood behind it follow in their old order.
        otherRecords.insert(otherRecords.begin(), playerWithXp(9));
        EXPECT_EQ(savedRecords(), otherRecords);
        EXPECT_EQ(readBytes(dataDir / keptName), kept);
    }
    // The next launch: every shared instance fresh, the data directory kept.
    void relaunch()
    {
        // The driver is dropped before the hooks run, so no window is left over the state that
        // they reset. showGame then registers the classes again and puts up an empty page, where
        // an alert from before the relaunch can no longer be found.
        screen.reset();
        kit::ResetHooks::runAll();
        showGame();
    }
    // Another game on another device: a data directory of its own.
    void freshGame()
    {
        screen.reset();
        testsupport::cleanUpState(dataDir);
        // dataDir changes here. A path built from it has to be made after this call, or it points
        // into the directory just cleaned up.
        dataDir = testsupport::prepareFreshState();
        showGame();
    }
    void showGame()
    {
        registerStateClasses();
        page = std::make_shared<kit::ViewController>();
        screen.emplace(page);
    }

    std::shared_ptr<kit::ViewController> page = std::make_shared<kit::ViewController>();
    // Declared after the page, so it is destroyed first, in line with the order in TearDown.
    std::optional<kit::testing::ScreenDriver> screen;
};

}

const std::string loadFailedText =
    "Saved game store failed during loading your progress. Please report this error using the Bug section of the 'Camp' "
    "tab.";

TEST_F(PlayerStorageTest, aNewGameIsSavedIntoOneRecordAndLoadedAtTheNextLaunch)
{
    PlayerStorage::load();
    EXPECT_EQ(Player::shared().stats->xp, 0);
    // Loading without a saved game writes nothing: a new player becomes a record with the first
    // save.
    EXPECT_TRUE(savedRecords().empty());

    Player::shared().stats->xp = 500;
    PlayerStorage::save();
    Player::shared().stats->xp = 700;
    Player::shared().customisation->playerName = "Ada";
    PlayerStorage::save();
    const auto records = savedRecords();
    // The second save writes over the record of the first instead of adding another.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(xpOf(records[0]), 700);

    relaunch();
    PlayerStorage::load();
    EXPECT_EQ(Player::shared().stats->xp, 700);
    EXPECT_EQ(Player::shared().customisation->playerName, "Ada");
    EXPECT_FALSE(alert());
}

// The save made at each blow of a fight waits for the answer to the command (work the front
// end holds until then) and keeps the player as they are then, however often it was asked for.
TEST_F(PlayerStorageTest, aSaveSoonWaitsForTheAnswerAndKeepsTheLatest)
{
    auto& loop = kit::RunLoop::main();
    loop.holdLowPriorityWork(true);
    Player::shared().stats->xp = 500;
    PlayerStorage::saveSoon();
    Player::shared().stats->xp = 600;
    PlayerStorage::saveSoon();
    // The loop runs while low-priority work is held, so the save that was asked for twice must
    // still be waiting.
    loop.runPending();
    EXPECT_TRUE(savedRecords().empty());
    loop.holdLowPriorityWork(false);
    loop.runPending();
    auto records = savedRecords();
    ASSERT_EQ(records.size(), 1u);
    // The player is archived when the held work runs and not when the save is asked for, so the
    // 600 set before the second request is what gets written.
    EXPECT_EQ(xpOf(records[0]), 600);

    // A whole save before then stands for it: nothing is saved again afterwards.
    loop.holdLowPriorityWork(true);
    // A save is asked for again, and a direct save then writes 700 before the held work may run.
    // If the waiting request survived that, it would write the 800 set afterwards.
    PlayerStorage::saveSoon();
    Player::shared().stats->xp = 700;
    PlayerStorage::save();
    Player::shared().stats->xp = 800;
    loop.holdLowPriorityWork(false);
    loop.runPending();
    records = savedRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(xpOf(records[0]), 700);
}

TEST_F(PlayerStorageTest, withTwoRecordsLoadAndSaveUseTheFirst)
{
    // Two records are more than the game itself makes, since a save reuses the record it finds.
    // Load and save have to agree on which one they use: were they to differ, the 150 saved here
    // would be lost at the relaunch.
    storeRecords({playerWithXp(100), playerWithXp(200)});
    PlayerStorage::load();
    EXPECT_EQ(Player::shared().stats->xp, 100);
    Player::shared().stats->xp = 150;
    PlayerStorage::save();
    const auto records = savedRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(xpOf(records[0]), 150);
    EXPECT_EQ(xpOf(records[1]), 200);

    relaunch();
    PlayerStorage::load();
    EXPECT_EQ(Player::shared().stats->xp, 150);      // no progress lost over a restart
}

TEST_F(PlayerStorageTest, anUnreadableSaveIsKeptAsideAndANewGameBegins)
{
    // An archive that is well formed but names a class that is not registered. The one below names
    // a registered class that is not the player, so the two cases separate an unknown name from a
    // wrong type.
    testsupport::ForgedObject foreign("tarnix.Intruder", [](kit::KeyedArchiver& coder) { coder.encodeInteger(1, "x"); });
    testsupport::ForgedObject stats("tarnix.Stats", [](kit::KeyedArchiver& coder) { coder.encodeInteger(5, "playerXpKey"); });
    auto truncated = playerWithXp(300);
    // Half the archive is cut off, which leaves its beginning intact and its end open.
    truncated.resize(truncated.size() / 2);
    const std::vector<std::pair<std::string, Bytes>> saves{
        {"empty bytes", {}},
        {"not an archive", {'{', 'x'}},
        {"a truncated save", truncated},
        {"a class the game doesn't have", *kit::KeyedArchiver::archivedData(foreign)},
        {"another of the game's classes", *kit::KeyedArchiver::archivedData(stats)},
    };
    for (const auto& [what, bytes] : saves) {
        SCOPED_TRACE(what);
        freshGame();
        // The second record is whole and holds 300 points. It is not used in place of the damaged
        // first one, and it has to be unchanged after the new game is saved.
        storeRecords({bytes, playerWithXp(300)});
        kit::Console::startCapture();
        EXPECT_FALSE(stopOf(&PlayerStorage::load));
        EXPECT_THAT(kit::Console::captured(), testing::Contains("Unexpected error: failed to decode Player."));
        EXPECT_EQ(alert(), std::pair(std::string("KJD Error 666"),
                                     std::string("Saved game store failed during loading your progress... A copy of the saved game "
                                                 "was kept as tarnix-player.damaged in the saved games folder. A new game begins.")));
        // The copy has to match the stored bytes exactly, including the case where there are none.
        expectANewGameThatKeepsTheCopy("tarnix-player.damaged", bytes, {playerWithXp(300)});
    }
}

TEST_F(PlayerStorageTest, aPartThatCannotBeReadIsKeptAndTold)
{
    Player player;
    player.stats->xp = 40;
    player.customisation->playerName = "Ada";
    auto bytes = *kit::KeyedArchiver::archivedData(player);
    std::string text(bytes.begin(), bytes.end());
    // The archive is readable text, so a class name can be found and changed in place.
    const auto at = text.find("tarnix.PlayerCustomisation");
    ASSERT_NE(at, std::string::npos);
    // The index is the length of the name without its last letter, which makes it the position of
    // that letter. Changing one character keeps the length and leaves everything around it valid,
    // so one part fails to decode and the rest must still load.
    text[at + std::string("tarnix.PlayerCustomisatio").size()] = 'x';
    const Bytes damaged(text.begin(), text.end());
    storeRecords({damaged});
    // A copy kept from an earlier damage is never written over.
    writeBytes(dataDir / "tarnix-player.damaged", {'o', 'l', 'd'});

    kit::Console::startCapture();
    PlayerStorage::load();
    EXPECT_EQ(Player::shared().stats->xp, 40);
    // The part that was lost takes the value of a newly made one, so the name is the default again
    // while the experience of 40 stays.
    EXPECT_EQ(Player::shared().customisation->playerName, PlayerCustomisation().playerName);
    EXPECT_THAT(kit::Console::captured(),
                testing::Contains("Unexpected error: part of the saved game could not be read: your name and looks."));
    EXPECT_EQ(alert(), std::pair(std::string("Saved Game Damaged"),
                                 std::string("Part of your progress could not be read and starts afresh: your name and looks. "
                                             "A copy of the saved game was kept as tarnix-player.damaged-2 in the saved "
                                             "games folder.")));
    // The name was taken by the older copy, so a number is added. Both files are checked: the new
    // one holds the damaged record and the old one its three letters.
    EXPECT_EQ(readBytes(dataDir / "tarnix-player.damaged-2"), damaged);
    EXPECT_EQ(readBytes(dataDir / "tarnix-player.damaged"), (Bytes{'o', 'l', 'd'}));
}

// Damage inside a part (a list of the wrong type, one bad entry, a value play never makes)
// costs what it held; the save is kept before anything is written over it and the player
// told which part lost what, while every other part reads whole.
TEST_F(PlayerStorageTest, anEntryOrListThatCannotBeReadIsKeptAndTold)
{
    // Each part is given a value that differs from a new player's, so a part that was lost can be
    // told from one that was read. The lists of items and journal lines hold two entries, which
    // shows whether one bad entry costs itself or the whole list.
    Player player;
    player.inventory->items = {std::make_shared<SpecialItem>(SpecialItemType::gem, 3),
                               std::make_shared<SpecialItem>(SpecialItemType::coin, 7)};
    player.inventory->trackedItem = std::make_shared<SpecialItem>(SpecialItemType::gem, 1);
    player.location->rowIndex = 9;
    player.stats->xp = 500;
    player.quests->activeQuests = {std::make_shared<KillQuest>(QuestCategory::regular)};
    player.quests->lastOfferedQuests = {std::make_shared<KillQuest>(QuestCategory::regular)};
    player.quests->questsCompletedCount = 4;
    player.customisation->playerName = "Ada";
    player.journal->addEntry("Woke up", ActionType::sleep);
    player.journal->addEntry("Ate", ActionType::sleep);
    player.journal->secondsPlaying = 60;
    const auto whole = *kit::KeyedArchiver::archivedData(player);
    // The archive is parsed once, and each case damages its own copy of the result.
    const auto original = nlohmann::json::parse(whole.begin(), whole.end());

    using nlohmann::json;
    // told is the part of the player as the alert names it. lostPart selects which of the checks
    // below expect a default; a value that none of them compares with, such as "item count" or
    // "journal line", means that the lists keep their full size.
    struct Case {
        const char* what;
        std::function<void(json&)> damage;
        const char* told;
        const char* lostPart;
    };
    const std::string missing = "Some of your progress could not be read and is missing from ";
    const std::string afresh = "Part of your progress could not be read and starts afresh: ";
    const std::vector<Case> cases{
        {"the journal's list of another type",
         [](json& j) { j["playerJournalKey"]["playerJournalEntriesKey"] = "lines"; }, "your journal.", "journal"},
        {"a journal line of a class the game lacks",
         [](json& j) { j["playerJournalKey"]["playerJournalEntriesKey"][1]["$class"] = "tarnix.JournalEntrx"; },
         "your journal.", "journal"},
        {"a journal line that is no object",
         [](json& j) { j["playerJournalKey"]["playerJournalEntriesKey"][0] = 5; }, "your journal.", "journal"},
        {"a journal line's words of another type",
         [](json& j) { j["playerJournalKey"]["playerJournalEntriesKey"][0]["playerJournalEntryCommentKey"] = 5; },
         "your journal.", "journal line"},
        {"a journal line's date of another type",
         [](json& j) { j["playerJournalKey"]["playerJournalEntriesKey"][0]["playerJournalEntryDateKey"] = "today"; },
         "your journal.", "journal line"},
        {"the active quests of another type",
         [](json& j) { j["playerQuestsAug2025Key"]["playerActiveQuestsKey"] = json::object(); }, "your quests.", "active quests"},
        {"an offered quest that is null",
         [](json& j) { j["playerQuestsAug2025Key"]["playerLastOfferedQuestsCollectionKey"][0] = nullptr; },
         "your quests.", "offered quests"},
        {"an inventory entry of another of the game's classes",
         [](json& j) {
             // A whole object of a registered class, but not an item. It gets an id of its own, so
             // that it does not share one with the journal line it was copied from.
             j["playerInventoryKey"]["playerInventoryItemsKey"][1] = j["playerJournalKey"]["playerJournalEntriesKey"][0];
             j["playerInventoryKey"]["playerInventoryItemsKey"][1]["$id"] = 900;
         },
         "your inventory.", "inventory"},
        {"the tracked item of a class the game lacks",
         [](json& j) { j["playerInventoryKey"]["playerInventoryTrackedItemKey"]["$class"] = "tarnix.Nothing"; },
         "your inventory.", "tracked item"},
        {"a realm that does not exist", [](json& j) { j["playerMapLocationKey"]["playerLocationMapIndexKey"] = 99; },
         "where you are.", "location"},
        // Numbers no value holds: written as they stand in the text, after the JSON is made.
        {"an item count beyond a double",
         [](json& j) { j["playerInventoryKey"]["playerInventoryItemsKey"][1]["itemCountKey"] = "raw:1e400"; },
         "your inventory.", "item count"},
        {"an item count beyond 64 bits",
         [](json& j) { j["playerInventoryKey"]["playerInventoryItemsKey"][1]["itemCountKey"] = "raw:1e19"; },
         "your inventory.", "item count"},
        {"the seconds played as NaN", [](json& j) { j["playerJournalKey"]["playerSecondsPlayingKey"] = "raw:NaN"; },
         "your journal.", "seconds played"},
        {"the journal and the quests at once",
         [](json& j) {
             // Damaged in the order journal, quests, while the alert names the quests first: its
             // order does not follow the order of the damage here.
             j["playerJournalKey"]["playerJournalEntriesKey"] = 1;
             j["playerQuestsAug2025Key"]["playerActiveQuestsKey"] = 1;
         },
         "your quests and your journal.", "quests and journal"},
    };
    for (const auto& [what, damage, told, lostPart] : cases) {
        SCOPED_TRACE(what);
        // With an empty directory for each case the copy gets the plain name, without a number
        // added for an earlier one.
        freshGame();
        auto changed = original;
        damage(changed);
        // Takes the quotes and the mark off the planted numbers, so "raw:1e400" becomes a bare
        // 1e400 in the text. The JSON library could not write these itself: it puts null for NaN,
        // and neither 1e400 nor the NaN has a form it would dump as a number.
        const auto text = std::regex_replace(changed.dump(), std::regex(R"re("raw:([^"]*)")re"), "$1");
        const Bytes damaged(text.begin(), text.end());
        storeRecords({damaged});

        EXPECT_FALSE(stopOf(&PlayerStorage::load));
        EXPECT_EQ(alert(), std::pair(std::string("Saved Game Damaged"),
                                     missing + told + " A copy of the saved game was kept as tarnix-player.damaged in "
                                                      "the saved games folder."));
        EXPECT_EQ(readBytes(dataDir / "tarnix-player.damaged"), damaged);
        EXPECT_FALSE(PlayerStorage::hasLoadFailed());
        // What was not damaged reads whole.
        const auto& loaded = Player::shared();
        // Made a string so that the comparisons below look at the words; two plain character
        // pointers would be compared by address.
        const std::string lost = lostPart;
        EXPECT_EQ(loaded.stats->xp, 500);
        EXPECT_EQ(loaded.customisation->playerName, "Ada");
        EXPECT_EQ(loaded.quests->questsCompletedCount, 4);
        EXPECT_EQ(loaded.journal->secondsPlaying, lost == "seconds played" ? 0 : 60);
        // The damage is to the realm alone, yet the row goes back to its default too: the location
        // is given up as a whole, so the player does not land on row 9 of a realm they were not
        // in.
        EXPECT_EQ(loaded.location->rowIndex, lost == "location" ? PlayerLocation().rowIndex : 9);
        // One bad entry of two empties the list, hence 0 and not 1. A bad count inside an item
        // leaves both items in place.
        EXPECT_EQ(loaded.inventory->items.size(), lost == "inventory" ? 0u : 2u);
        EXPECT_EQ(loaded.inventory->trackedItem != nullptr, lost != "tracked item");
        // A line that cannot be made into an entry costs both lines, while a line whose words or
        // date alone are bad is kept.
        EXPECT_EQ(loaded.journal->journalEntries.size(),
                  lost == "journal" || lost == "quests and journal" ? 0u : 2u);
        EXPECT_EQ(loaded.quests->activeQuests.size(), lost == "active quests" || lost == "quests and journal" ? 0u : 1u);
        EXPECT_EQ(loaded.quests->lastOfferedQuests.size(), lost == "offered quests" ? 0u : 1u);

        // Saving afterwards writes the mended record; the copy stays as it was.
        screen->chooseAlertAction("OK");
        screen->runPending();
        // Saving is allowed because the copy was made, and it must leave that copy as it is.
        EXPECT_FALSE(stopOf(&PlayerStorage::save));
        EXPECT_EQ(readBytes(dataDir / "tarnix-player.damaged"), damaged);
    }

    // A whole part of another class reads afresh, told with the parts that lost entries.
    freshGame();
    auto changed = original;
    // One part is lost whole and another loses its list, so the alert has to join both messages:
    // what starts afresh comes first, followed by what is missing entries.
    changed["playerAllStatsKey"]["$class"] = "tarnix.Stat";
    changed["playerJournalKey"]["playerJournalEntriesKey"] = 1;
    const auto text = changed.dump();
    storeRecords({Bytes(text.begin(), text.end())});
    PlayerStorage::load();
    EXPECT_EQ(alert()->second, afresh + "your experience and skills. Some entries are also missing from your journal. "
                                        "A copy of the saved game was kept as tarnix-player.damaged in the saved games "
                                        "folder.");
    EXPECT_EQ(Player::shared().stats->xp, 0);
    EXPECT_EQ(Player::shared().customisation->playerName, "Ada");
}

TEST_F(PlayerStorageTest, aDamagedPartThatCannotBeKeptIsNeverSavedOver)
{
    Player player;
    auto bytes = *kit::KeyedArchiver::archivedData(player);
    std::string text(bytes.begin(), bytes.end());
    // The name is 22 characters long and is replaced by one of the same length, so the rest of the
    // archive is untouched.
    text.replace(text.find("tarnix.PlayerInventory"), 22, "tarnix.PlayerInventorx");
    const Bytes damaged(text.begin(), text.end());
    storeRecords({damaged});
    // From here on no copy can be put aside. The load has to remember that, since the next save
    // would otherwise replace the one record in which the damaged part still exists.
    kit::setKeepingFailsForTesting(true);

    PlayerStorage::load();
    EXPECT_TRUE(PlayerStorage::hasLoadFailed());
    EXPECT_EQ(alert()->first, "Saved Game Damaged");
    screen->chooseAlertAction("OK");
    screen->runPending();
    // The save stops the game before anything is written, and the damaged record is found byte for
    // byte as it was.
    EXPECT_TRUE(stopOf(&PlayerStorage::save));
    EXPECT_EQ(savedRecords(), std::vector<Bytes>{damaged});
}

TEST_F(PlayerStorageTest, aStoreFileTheGameCannotReadIsKeptAsideAndANewOneMade)
{
    const std::vector<std::pair<std::string, std::function<void(const std::filesystem::path&)>>> cases{
        {"not a database", [](const auto& file) { writeBytes(file, Bytes(4096, 'x')); }},
        {"a folder in its place", [](const auto& file) { std::filesystem::create_directory(file); }},
        {"a store header over garbage", [](const auto& file) {
             // The text has 15 characters; the length of 16 takes in the zero byte that ends it,
             // which belongs to the header of an SQLite file.
             const std::string header("SQLite format 3", 16);
             Bytes bytes(header.begin(), header.end());
             // The header is kept and the file filled up to 8192 bytes, so it looks like a store
             // at its start and fails further in.
             bytes.resize(8192, 0xee);
             writeBytes(file, bytes);
         }},
    };
    for (const auto& [what, damage] : cases) {
        SCOPED_TRACE(what);
        freshGame();
        // Built after freshGame, which has just moved dataDir. The damage is then in place before
        // the load opens the store.
        const auto file = dataDir / "tarnix.sqlite";
        damage(file);
        kit::Console::startCapture();
        EXPECT_FALSE(stopOf(&PlayerStorage::load));
        EXPECT_TRUE(std::filesystem::exists(dataDir / "tarnix.sqlite.damaged"));
        EXPECT_EQ(alert()->first, "KJD Error 666");
        EXPECT_THAT(alert()->second, testing::HasSubstr("kept as tarnix.sqlite.damaged"));
        screen->chooseAlertAction("OK");
        screen->runPending();
        Player::shared().stats->xp = 12;
        EXPECT_FALSE(stopOf(&PlayerStorage::save));
        // The single record shows that the new store can be written and that nothing of the
        // damaged one was carried over.
        EXPECT_EQ(savedRecords(), std::vector<Bytes>{playerWithXp(12)});
    }
}

TEST_F(PlayerStorageTest, aNoticeFromLoadingBeforeTheWindowIsUpWaitsForIt)
{
    storeRecords({{'{', 'x'}});
    // Without a driver there is no window when the load finds the unreadable record, so the notice
    // has to be held back.
    screen.reset();
    PlayerStorage::load();
    showGame();
    // Putting up the window does not show the notice by itself; it appears when the pending work
    // runs.
    EXPECT_FALSE(alert());
    screen->runPending();
    EXPECT_EQ(alert()->first, "KJD Error 666");
}
}

namespace tarnix {

TEST_F(PlayerStorageTest, failuresWhileSavingAlertAndStopAsTheirTableSays)
{
    // One row for each step of a save that can fail. A row gives the alert, the console line, and
    // whether the game then stops or goes on.
    struct Case {
        const char* what;
        bool existingRecord;
        std::function<void()> breakIt;
        std::pair<std::string, std::string> alert;
        std::string stopName;             // empty: play goes on
        std::string errorText;            // how the error starts in the console line and the stop
    };
    const kit::StoreError storeError{13, "database or disk is full"};
    const std::vector<Case> cases{
        {"archiving into the record", true, [] { kit::KeyedArchiver::setFailureForTesting("out of memory"); },
         {"KJD Error 63", "Saved game store new save failed: out of memory"}, "KJD: Saved game store new save failed at KJD line 68",
         "ArchiveError(\"out of memory\")"},
        {"archiving into a new record", false, [] { kit::KeyedArchiver::setFailureForTesting("out of memory"); },
         {"KJD Error 76", "Saved game store update save failed: out of memory"},
         "KJD: Saved game store update save failed at KJD line 82", "ArchiveError(\"out of memory\")"},
        {"fetching the record", true, [&] { kit::PersistentContainer::setFetchFailureForTesting(storeError); },
         {"KJD Error 86", "Saved game store save failed: database or disk is full"}, "", "StoreError(code: 13, \"database or disk is full\")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshGame();
        // Done before the failure is set, because archiving the planted player or saving it would
        // otherwise fail here instead of in the save under test.
        if (c.existingRecord) storeRecords({playerWithXp(100)});
        // Leaves an unsaved change in the shared context besides the player, so it can be seen
        // whether a failed player save holds back the rest.
        EnemyEncountersStore::fetchOrCreateEncounter("goblin")->seenCount = 1;
        Player::shared().stats->xp = 200;
        c.breakIt();
        kit::Console::startCapture();
        const auto stop = stopOf(&PlayerStorage::save);
        EXPECT_EQ(alert(), c.alert);
        ASSERT_EQ(kit::Console::captured().size(), 1u);
        EXPECT_EQ(kit::Console::captured()[0], "Unexpected error: " + c.errorText + ".");
        // The failures are lifted before the records are read: the check below archives a player
        // and fetches from the store itself, and the next case plants its own record.
        kit::KeyedArchiver::setFailureForTesting("");
        kit::PersistentContainer::setFetchFailureForTesting(std::nullopt);
        kit::PersistentContainer::setSaveFailureForTesting(std::nullopt);
        // In none of the three cases does the 200 reach the file: the old record stands, or there
        // is still none.
        EXPECT_EQ(savedRecords(), c.existingRecord ? std::vector<Bytes>{playerWithXp(100)} : std::vector<Bytes>{});
        if (c.stopName.empty()) {
            EXPECT_FALSE(stop);
            // The player was not written, but the rest of the context was.
            kit::PersistentContainer store(PersistenceController::containerName);
            ASSERT_FALSE(store.loadPersistentStores());
            EXPECT_TRUE(store.viewContext().fetchEnemyEncounter("goblin"));
        } else {
            ASSERT_TRUE(stop);
            EXPECT_EQ(stop->first, c.stopName);
            EXPECT_EQ(stop->second, c.errorText);
        }
        // A save that fails is not a load that failed, so later saves are not barred.
        EXPECT_FALSE(PlayerStorage::hasLoadFailed());
    }
}

TEST_F(PlayerStorageTest, aSaveThatFailsOffersToTryAgainAndStopsOnlyWhenThePlayerGivesUp)
{
    storeRecords({playerWithXp(100)});
    PlayerStorage::load();
    Player::shared().stats->xp = 200;
    // Stays in force for each save until it is lifted, which is why the first "Try Again" below
    // meets the same error.
    kit::PersistentContainer::setSaveFailureForTesting(kit::StoreError{13, "database or disk is full"});
    kit::Console::startCapture();
    // A full disk can be put right, so the save returns with a question on the page instead of
    // stopping the game.
    EXPECT_FALSE(stopOf(&PlayerStorage::save));
    EXPECT_THAT(kit::Console::captured(),
                testing::ElementsAre("Unexpected error: StoreError(code: 13, \"database or disk is full\")."));
    EXPECT_EQ(alert(), std::pair(std::string("KJD Error 96"),
                                 std::string("Saved game store unable to save context: database or disk is full Your progress is "
                                             "not lost yet: free some space on this computer and try again, or stop the "
                                             "game and lose what was not saved.")));
    // The failed save has not touched the stored player.
    EXPECT_EQ(xpOf(savedRecords().at(0)), 100);

    // Still full: asked again. Then space is freed and the save goes through.
    screen->chooseAlertAction("Try Again");
    screen->runPending();
    EXPECT_EQ(alert()->first, "KJD Error 96");
    kit::PersistentContainer::setSaveFailureForTesting(std::nullopt);
    screen->chooseAlertAction("Try Again");
    screen->runPending();
    EXPECT_FALSE(alert());
    EXPECT_EQ(xpOf(savedRecords().at(0)), 200);

    // Giving up stops the game, with the last save intact.
    Player::shared().stats->xp = 300;
    kit::PersistentContainer::setSaveFailureForTesting(kit::StoreError{13, "database or disk is full"});
    PlayerStorage::save();
    // The stop comes from the answer to the alert and not from the save, so choosing and running
    // the pending work are wrapped together to catch it.
    EXPECT_EQ(stopOf([this] {
                  screen->chooseAlertAction("Stop");
                  screen->runPending();
              }),
              std::pair(std::string("KJD: Saved game store unable to save context at KJD line 101"),
                        std::string("StoreError(code: 13, \"database or disk is full\")")));
    EXPECT_EQ(xpOf(savedRecords().at(0)), 200);
}

TEST_F(PlayerStorageTest, aStoreThatFailsWhileBeingReadIsKeptAsideAndANewGameBegins)
{
    storeRecords({playerWithXp(100)});
    // The store opens, but the player table's first page is garbage: reading it fails. The
    // journal is copied into the file first, as the game does once it has grown.
    const auto file = dataDir / "tarnix.sqlite";
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr), SQLITE_OK);
    // The file is changed directly below, so the connection is closed first.
    sqlite3_close(db);
    auto bytes = readBytes(file);
    // Overwriting the second page needs a file with at least that one and another behind it; a
    // smaller file would mean the layout is not as expected.
    ASSERT_GE(bytes.size(), 3u * 4096);
    // Bytes 4096 to 8191 are the second page. The first one, with the header and the schema, stays
    // whole, which is why the store still opens and the failure comes with the read.
    std::fill(bytes.begin() + 4096, bytes.begin() + 2 * 4096, 0xee);
    writeBytes(file, bytes);

    kit::Console::startCapture();
    EXPECT_FALSE(stopOf(&PlayerStorage::load));
    EXPECT_THAT(kit::Console::captured(),
                testing::Contains(testing::EndsWith("the store was kept as tarnix.sqlite.damaged and a new one made.")));
    EXPECT_EQ(alert(), std::pair(std::string("KJD Error 143"),
                                 std::string("Saved game store failed during loading your progress. Please report this error using "
                                             "the Bug section of the 'Camp' tab. A copy of the saved game was kept as "
                                             "tarnix.sqlite.damaged in the saved games folder. A new game begins.")));
    // The whole store was put aside, so the new one holds the new game's record and no others.
    expectANewGameThatKeepsTheCopy("tarnix.sqlite.damaged", bytes, {});
}

TEST_F(PlayerStorageTest, aStoreThatFailsWhileBeingReadAndCannotBeKeptIsNeverSavedOver)
{
    storeRecords({playerWithXp(100)});
    kit::PersistentContainer::setFetchFailureForTesting(kit::StoreError{10, "disk I/O error"});
    // Neither reading the store nor putting it aside works, so the one thing left is to keep the
    // game from writing to it.
    kit::setKeepingFailsForTesting(true);
    kit::Console::startCapture();
    EXPECT_FALSE(stopOf(&PlayerStorage::load));
    EXPECT_EQ(alert(), std::pair(std::string("KJD Error 143"),
                                 loadFailedText + " The saved game could not be kept aside either, so the game will not save."));
    EXPECT_THAT(kit::Console::captured(),
                testing::Contains("Unexpected error: StoreError(code: 10, \"disk I/O error\"); the store could not be "
                                  "kept aside."));
    EXPECT_TRUE(PlayerStorage::hasLoadFailed());

    // The fetch works again before the save is tried, so the stop below comes from the failed load
    // that was remembered and not from a new error.
    kit::PersistentContainer::setFetchFailureForTesting(std::nullopt);
    screen->chooseAlertAction("OK");
    screen->runPending();
    EXPECT_TRUE(stopOf(&PlayerStorage::save));
    EXPECT_EQ(savedRecords(), std::vector<Bytes>{playerWithXp(100)});
}

TEST_F(PlayerStorageTest, aStoreThatCannotBeOpenedPlaysOnWithoutSavingUntilItCan)
{
    storeRecords({playerWithXp(100)});
    // Set after the record is planted and lifted before it is read back, since both of those open
    // the same file.
    kit::PersistentContainer::setLoadFailureForTesting(kit::StoreError{10, "disk I/O error"});
    EXPECT_FALSE(stopOf(&PlayerStorage::load));
    // Unlike a failed read, this is a state of its own: saves are accepted and dropped, so play
    // goes on without a stop and without another alert.
    EXPECT_TRUE(PersistenceController::shared().isPlayingWithoutSaving());
    EXPECT_EQ(alert(), std::pair(std::string("Progress Will Not Be Kept"),
                                 "Your saved game cannot be opened (disk I/O error). It is left as it is. To keep your "
                                 "progress, make the folder " + kit::dataDirectory().string() + " and its files "
                                 "writable, or free some space on this computer. Then try again; or play on, and your "
                                 "progress will not be kept."));
    // Playing on saves nowhere and never stops; the file keeps the last save.
    screen->chooseAlertAction("Play Without Saving");
    Player::shared().stats->xp = 7;
    EXPECT_FALSE(stopOf(&PlayerStorage::save));
    EXPECT_FALSE(alert());
    // A store that could not be opened is not moved: it may be whole and readable once the folder
    // is writable, so it stays where the next launch looks for it.
    EXPECT_TRUE(PersistenceController::shared().container->moveStoreAside() == std::nullopt);
    kit::PersistentContainer::setLoadFailureForTesting(std::nullopt);
    EXPECT_EQ(savedRecords(), std::vector<Bytes>{playerWithXp(100)});
}

TEST_F(PlayerStorageTest, aStoreThatCannotBeSavedStopsWithoutAnAlert)
{
    PersistenceController::shared().saveContext();          // nothing to save: no failure either
    // Gives the context something to write. With no changes the call above returned without an
    // error, and it would do so here too.
    EnemyEncountersStore::fetchOrCreateEncounter("goblin");
    kit::PersistentContainer::setSaveFailureForTesting(kit::StoreError{13, "database or disk is full"});
    // This direct way of saving has no question to ask: it stops at once and puts the error into
    // the name of the stop, where PlayerStorage::save would offer another try.
    auto stop = stopOf([] { PersistenceController::shared().saveContext(); });
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->first, "Unresolved saved game store error StoreError(code: 13, \"database or disk is full\")");
    EXPECT_FALSE(alert());
}

TEST_F(PlayerStorageTest, aStartWhereNothingCanBeWrittenIsToldBeforePlay)
{
    PlayerStorage::load();
    // A setting has been changed as well as the game loaded, and the alert below names both the
    // saved game and the settings.
    kit::UserDefaults::standard().setInteger(1, "opened");
    kit::Console::startCapture();
    // The limit lasts until the end of the test, so the later change of a setting fails to be
    // written too.
    testsupport::FileSizeLimit full;
    PlayerStorage::checkCanSave();
    const auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->first, "Progress Will Not Be Kept");
    // The reason in the brackets is left unchecked; the text before and after it is compared
    // separately.
    EXPECT_THAT(shown->second, testing::StartsWith("The game cannot write your saved game and your settings ("));
    EXPECT_THAT(shown->second, testing::EndsWith("). You may play on, but your progress will not be kept until you make "
                                                 "the folder " + kit::dataDirectory().string() + " and its files "
                                                 "writable, or free some space on this computer."));

    // Told once: settings that then fail to be written add no other alert.
    screen->chooseAlertAction("OK");
    kit::UserDefaults::standard().setInteger(2, "opened");
    screen->runPending();
    EXPECT_FALSE(alert());
}

TEST_F(PlayerStorageTest, aSettingThatCannotBeWrittenInPlayIsToldOnce)
{
    PlayerStorage::load();
    PlayerStorage::checkCanSave();
    screen->runPending();
    // With a disk that can be written the check at the start says nothing, so the alert further
    // down belongs to the failing settings.
    EXPECT_FALSE(alert());

    kit::Console::startCapture();
    {
        // The limit ends with this block. Two settings are changed under it, and together they
        // must lead to one alert.
        testsupport::FileSizeLimit full;
        kit::UserDefaults::standard().setInteger(1, "first");
        kit::UserDefaults::standard().setInteger(2, "second");
        screen->runPending();       // settings are written when the game is idle
    }
    screen->runPending();
    const auto shown = alert();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->first, "Settings Not Saved");
    EXPECT_THAT(shown->second, testing::StartsWith("A setting could not be written ("));
    EXPECT_THAT(shown->second, testing::HasSubstr("). Your settings are kept only until the game ends, unless you make "
                                                  "the folder "));
    // The value is still there to be read although it could not be written, in line with the
    // alert's promise that settings last until the game ends.
    EXPECT_EQ(kit::UserDefaults::standard().integerForKey("second"), 2);

    screen->chooseAlertAction("OK");
    {
        testsupport::FileSizeLimit full;
        kit::UserDefaults::standard().setInteger(3, "third");
        screen->runPending();
    }
    screen->runPending();
    // A third failure after the alert was answered brings no new one: the player is told once in a
    // run, not once for each failure.
    EXPECT_FALSE(alert());
}

}
