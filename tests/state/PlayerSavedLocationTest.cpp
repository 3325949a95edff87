/*
 * Checks that the last saved square reads back from the user defaults, and that a value not stored
 * or not usable is replaced by the start square's: row 6, column 6, first realm. Loading from
 * empty defaults also writes the three keys.
 */
#include "kit/UserDefaults.hpp"
#include "state/PlayerSavedLocation.hpp"
#include "support/GameTest.hpp"

using tarnix::MapType;
using tarnix::PlayerSavedLocation;
using testsupport::GameTest;

class PlayerSavedLocationTest : public GameTest {};

TEST_F(PlayerSavedLocationTest, emptyDefaultsGiveTheStartSquareAndStoreIt)
{
    auto location = PlayerSavedLocation::loadLocation();
    EXPECT_EQ(location.rowIndex, 6);
    EXPECT_EQ(location.columnIndex, 6);
    EXPECT_EQ(location.mapType, MapType::map1);
    auto& defaults = kit::UserDefaults::standard();
    EXPECT_TRUE(defaults.hasValue(PlayerSavedLocation::lastSavedLocationRowKey));
    EXPECT_TRUE(defaults.hasValue(PlayerSavedLocation::lastSavedLocationColumnKey));
    EXPECT_TRUE(defaults.hasValue(PlayerSavedLocation::lastSavedLocationMapIndexKey));
}

TEST_F(PlayerSavedLocationTest, aStoredRealmAloneKeepsItsRealm)
{
    // Realms are stored by position counted from 0, so 2 is mapInfinite. Row and column fall back
    // without touching it.
    kit::UserDefaults::standard().setInteger(2, PlayerSavedLocation::lastSavedLocationMapIndexKey);
    auto location = PlayerSavedLocation::loadLocation();
    EXPECT_EQ(location.rowIndex, 6);
    EXPECT_EQ(location.columnIndex, 6);
    EXPECT_EQ(location.mapType, MapType::mapInfinite);
}

TEST_F(PlayerSavedLocationTest, savedSquareReadsBackAndABadRealmFallsBackToTheFirst)
{
    PlayerSavedLocation::saveLocation(1, 20, 31);
    auto location = PlayerSavedLocation::loadLocation();
    EXPECT_EQ(location.rowIndex, 20);
    EXPECT_EQ(location.columnIndex, 31);
    EXPECT_EQ(location.mapType, MapType::map2);

    // No realm has position 7, so the load answers with map1.
    PlayerSavedLocation::saveLocation(7, 20, 31);
    EXPECT_EQ(PlayerSavedLocation::loadLocation().mapType, MapType::map1);
}
