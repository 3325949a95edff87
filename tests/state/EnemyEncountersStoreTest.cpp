/*
 * Checks the counts of enemies seen and killed from three sides: the store that creates and saves
 * the records, the migration that fills them from old counters in the user defaults, and the
 * combat and map rules that read them. Records are changed through pointers into a shared context
 * and reach the file with a save. The tests therefore look at the file through a separate
 * container, to tell what is kept from what is merely in memory.
 */
#include "combat/EnemyEncounterRecords.hpp"
#include "kit/Log.hpp"
#include "kit/Reset.hpp"
#include "kit/UserDefaults.hpp"
#include "state/EnemyEncountersStore.hpp"
#include "state/EnemyStatsMigration.hpp"
#include "state/PersistenceController.hpp"
#include "state/Player.hpp"
#include "state/StateClasses.hpp"
#include "support/GameTest.hpp"
#include "world/MapQueries.hpp"

#include <gmock/gmock.h>

#include <cstdint>
#include <limits>
#include <map>

using tarnix::EnemyEncounter;
using tarnix::EnemyEncountersStore;
using testsupport::GameTest;

namespace {

using Counts = std::map<std::string, std::pair<std::int64_t, std::int64_t>>;   // id: seen, killed

// What the store file holds, read through a container of its own as the next launch would.
Counts savedEncounters()
{
    kit::PersistentContainer store("tarnix");
    // loadPersistentStores answers with an error when it fails, so false here means that the store
    // opened.
    EXPECT_FALSE(store.loadPersistentStores());
    Counts result;
    // Keyed by id, the result compares equal whatever order the records are fetched in.
    for (const auto* encounter : store.viewContext().fetchEnemyEncounters())
        result[encounter->enemyId] = {encounter->seenCount, encounter->killedCount};
    return result;
}

}

class EnemyEncountersStoreTest : public GameTest {};

TEST_F(EnemyEncountersStoreTest, aNewEncounterStartsAtZeroAndIsKeptOnlyWhenSaved)
{
    auto* goblin = EnemyEncountersStore::fetchOrCreateEncounter("goblin");
    EXPECT_EQ(*goblin, (EnemyEncounter{"goblin", 0, 0}));
    // Asking again gives the same object, so there is one record per id and changes made through
    // either pointer are shared.
    EXPECT_EQ(EnemyEncountersStore::fetchOrCreateEncounter("goblin"), goblin);
    goblin->seenCount = 1;
    EXPECT_TRUE(savedEncounters().empty());

    EnemyEncountersStore::save();
    EXPECT_EQ(savedEncounters(), (Counts{{"goblin", {1, 0}}}));

    // An unsaved one is gone at the next launch.
    EnemyEncountersStore::fetchOrCreateEncounter("orc");
    // The reset drops the shared context with the unsaved orc in it. The goblin is fetched anew
    // afterwards; the pointer from before the reset is not used again.
    kit::ResetHooks::runAll();
    EXPECT_EQ(savedEncounters(), (Counts{{"goblin", {1, 0}}}));
    EXPECT_EQ(EnemyEncountersStore::fetchOrCreateEncounter("goblin")->seenCount, 1);
}

TEST_F(EnemyEncountersStoreTest, aFailedEncounterSaveIsLoggedAndPlayGoesOn)
{
    EnemyEncountersStore::fetchOrCreateEncounter("goblin")->killedCount = 1;
    kit::PersistentContainer::setSaveFailureForTesting(kit::StoreError{13, "disk full"});
    kit::Console::startCapture();
    EnemyEncountersStore::save();
    EXPECT_THAT(kit::Console::captured(),
                testing::ElementsAre(testing::StartsWith("EnemyStatsStore save error: ")));
    EXPECT_THAT(kit::Console::captured()[0], testing::HasSubstr("disk full"));

    kit::PersistentContainer::setSaveFailureForTesting(std::nullopt);
    // The failed save left the change in the context, so this one writes it without the count
    // being set again.
    EnemyEncountersStore::save();
    EXPECT_EQ(savedEncounters(), (Counts{{"goblin", {0, 1}}}));
}

class EnemyStatsMigrationTest : public GameTest {};

TEST_F(EnemyStatsMigrationTest, oldCountersMoveIntoEncounterRecordsOnce)
{
    auto& defaults = kit::UserDefaults::standard();
    defaults.setBool(true, "EnemyKilledKeygoblin");               // only the old killed flag
    defaults.setInteger(7, "EnemySeenCountKeyorc");               // killed more than seen
    defaults.setInteger(9, "EnemyKilledCountKeyorc");
    defaults.setBool(false, "EnemySeenKeybat");                   // a flag counts whatever its value
    defaults.setInteger(0, "EnemySeenCountKeyrat");               // nothing to move
    defaults.setInteger(0, "EnemyKilledCountKeyrat");
    defaults.setInteger(std::int64_t{1} << 40, "EnemySeenCountKeywyrm");   // beyond what a record counts
    defaults.setInteger(-5, "EnemyKilledCountKeywyrm");
    defaults.setInteger(3, "EnemySeenCountKeytroll");             // the record already counts more
    defaults.setInteger(3, "EnemyKilledCountKeytroll");
    auto* troll = EnemyEncountersStore::fetchOrCreateEncounter("troll");
    troll->seenCount = 5;
    troll->killedCount = 1;

    tarnix::migrateEnemyStats();
    constexpr std::int64_t largest = std::numeric_limits<std::int32_t>::max();
    // A killed goblin must have been seen, giving 1 and 1; the orc's 7 sightings rise to its 9
    // kills. The wyrm's 2^40 is held at the largest 32-bit number and its -5 at 0. For the troll
    // the larger of counter and record wins on each side: 5 over 3 seen, 3 over 1 killed. The rat,
    // with zeros, gets no record.
    const Counts expected{{"goblin", {1, 1}}, {"orc", {9, 9}}, {"bat", {1, 0}}, {"wyrm", {largest, 0}}, {"troll", {5, 3}}};
    EXPECT_EQ(savedEncounters(), expected);
    EXPECT_TRUE(defaults.boolForKey(tarnix::enemyStatsMigrationKey));
    EXPECT_TRUE(defaults.hasValue("EnemyKilledKeygoblin"));        // old keys stay
    EXPECT_EQ(defaults.integerForKey("EnemyKilledCountKeygoblin"), 0);   // read with its default written

    // The next launch does nothing.
    defaults.setInteger(4, "EnemySeenCountKeyimp");
    tarnix::migrateEnemyStats();
    EXPECT_EQ(savedEncounters(), expected);
}

// A new game has no old counters: its start writes nothing to the store for them, and the
// records made meanwhile go with the next save.
TEST_F(EnemyStatsMigrationTest, withNoOldCountersNothingIsWrittenUntilTheNextSave)
{
    kit::UserDefaults::standard().setInteger(0, "EnemySeenCountKeygoblin");   // read once, so written
    EnemyEncountersStore::fetchOrCreateEncounter("goblin");
    tarnix::migrateEnemyStats();
    EXPECT_TRUE(kit::UserDefaults::standard().boolForKey(tarnix::enemyStatsMigrationKey));
    // The goblin's record exists in the context by now, so an empty file shows that the migration
    // did not save.
    EXPECT_TRUE(savedEncounters().empty());
    EnemyEncountersStore::save();
    EXPECT_EQ(savedEncounters(), (Counts{{"goblin", {0, 0}}}));
}

TEST_F(EnemyStatsMigrationTest, migrationMarksItselfDoneEvenWhenItsSaveFails)
{
    kit::UserDefaults::standard().setInteger(2, "EnemySeenCountKeygoblin");
    kit::PersistentContainer::setSaveFailureForTesting(kit::StoreError{13, "disk full"});
    tarnix::migrateEnemyStats();
    // The mark is set whether or not the save succeeds, so a later launch does not try the
    // migration again.
    EXPECT_TRUE(kit::UserDefaults::standard().boolForKey(tarnix::enemyStatsMigrationKey));
    kit::PersistentContainer::setSaveFailureForTesting(std::nullopt);
    EXPECT_TRUE(savedEncounters().empty());
}

namespace tarnix {

class InstallEnemyEncountersTest : public GameTest {
protected:
    static MapEnvironType typeAt(std::int64_t row, std::int64_t column)
    {
        return MapQueries::shared().mapEnviron(MapType::map2, row, column)->mapEnvironType;
    }
};

TEST_F(InstallEnemyEncountersTest, theCombatRulesReadAndFillTheStoresRecordsOnceInstalled)
{
    installEnemyEncounters();
    auto* goblin = EnemyEncounterRecords::current().fetchOrCreateEncounter("goblin");
    EXPECT_EQ(goblin, EnemyEncountersStore::fetchOrCreateEncounter("goblin"));
    goblin->killedCount = 3;
    EnemyEncountersStore::save();
    EXPECT_EQ(savedEncounters().at("goblin"), (std::pair<std::int64_t, std::int64_t>{0, 3}));
}

TEST_F(InstallEnemyEncountersTest, theHiddenSquaresOfTheBeyondOpenOnceTheirKillsAreCounted)
{
    installSharedPlayer();
    auto* sharks = EnemyEncountersStore::fetchOrCreateEncounter("sharkFlame");
    // One short of the thousand that opens atlantis, so the square is still ocean after the
    // install.
    sharks->killedCount = 999;
    EnemyEncountersStore::save();
    installEnemyEncounters();
    EXPECT_EQ(typeAt(33, 38), MapEnvironType::ocean);
    EXPECT_EQ(typeAt(12, 27), MapEnvironType::snowField);

    // The battle page counts the thousandth shark in The Beyond, then runs the unlocks.
    sharks->killedCount = 1000;
    // The unlock reads the live record: the count of 1000 has not been saved at this point.
    MapQueries::shared().applyKillUnlocks();
    EXPECT_EQ(typeAt(33, 38), MapEnvironType::atlantis);
    EXPECT_TRUE(Player::shared().temporaryState.isAtlantisOrHiveMapSectionRefreshNeeded);

    // Dragons killed before the records existed count too.
    kit::UserDefaults::standard().setInteger(1500, "EnemyKilledCountKeydragon");
    // The counter was set after the install, so it is the unlock itself that brings the old count
    // into the dragon's record, as the last check shows.
    MapQueries::shared().applyKillUnlocks();
    EXPECT_EQ(typeAt(12, 27), MapEnvironType::dragonHive);
    EXPECT_EQ(EnemyEncountersStore::fetchOrCreateEncounter("dragon")->killedCount, 1500);
}

}
