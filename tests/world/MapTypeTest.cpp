/*
 * Checks the small value types of the world: realms and their stored indexes, thrones made from
 * letters, and the comparison of locations.
 */
#include "world/Location.hpp"
#include "world/MapType.hpp"
#include "world/ThroneType.hpp"

#include <gtest/gtest.h>

namespace tarnix {

TEST(MapType, storedIndexIsTheCasePosition)
{
    // The order matters because the index is the position in this list: map1 is 0, map2 is 1 and
    // mapInfinite is 2. Reordering the cases would make stored indexes mean other realms.
    EXPECT_EQ(kit::allCases<MapType>(), (std::vector<MapType>{MapType::map1, MapType::map2, MapType::mapInfinite}));
    for (auto mapType : kit::allCases<MapType>()) {
        EXPECT_EQ(mapTypeFromIndex(mapIndex(mapType)), mapType);
        EXPECT_EQ(kit::fromRawValue<MapType>(kit::rawValue(mapType)), mapType);
    }
    // Valid indexes are 0 to 2; the values just outside give nothing instead of a nearby realm.
    EXPECT_EQ(mapTypeFromIndex(-1), std::nullopt);
    EXPECT_EQ(mapTypeFromIndex(3), std::nullopt);
    EXPECT_EQ(realmName(MapType::map1), "Zozarudad");
    EXPECT_EQ(realmName(MapType::map2), "The Beyond");
    EXPECT_EQ(realmName(MapType::mapInfinite), "The Infinite");
}

TEST(ThroneType, madeOnlyFromItsOwnLetter)
{
    EXPECT_EQ(kit::fromRawValue<ThroneType>("z"), ThroneType::z);
    EXPECT_EQ(kit::fromRawValue<ThroneType>("j"), std::nullopt);
    // Letters are matched exactly, so a capital is refused although lower-case a is a throne.
    EXPECT_EQ(kit::fromRawValue<ThroneType>("A"), std::nullopt);
    EXPECT_EQ(kit::fromRawValue<ThroneType>(""), std::nullopt);
    EXPECT_EQ(name(ThroneType::z), "Zentorn");
    EXPECT_EQ(name(ThroneType::e), "Everwarn");
}

TEST(Location, equalOnlyWhenRowColumnAndRealmAllMatch)
{
    EXPECT_TRUE(locationsEqual(startLocation, Location{6, 6, MapType::map1}));
    // Each of the next three differs from the start square in one field only, so leaving any field
    // out of the comparison fails one of them.
    EXPECT_FALSE(locationsEqual(startLocation, Location{6, 6, MapType::map2}));
    EXPECT_FALSE(locationsEqual(startLocation, Location{6, 7, MapType::map1}));
    EXPECT_FALSE(locationsEqual(startLocation, Location{7, 6, MapType::map1}));
}

}
