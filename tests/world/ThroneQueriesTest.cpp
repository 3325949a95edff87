/*
 * Looks up the throne for squares on both sides of each border in the realms and compares it with
 * a table.
 */
#include "world/ThroneQueries.hpp"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace tarnix {

// Neighbouring entries pin a border from both sides: in map1, row 16 is a at column 30 but d at
// column 31; in map2, row 33 is still f while row 34 is i up to column 21 and h from 22.
// Coordinates off the grid also get a throne, that of the nearest edge: (-1, -1) gives a and (60,
// 60) gives e.
TEST(ThroneQueries, bandsOfTheHandMadeRealms)
{
    // (realm, row, column, kingdom): the corners of every band.
    const std::vector<std::tuple<MapType, std::int64_t, std::int64_t, ThroneType>> cases{
        {MapType::map1, 6, 6, ThroneType::a},    {MapType::map1, 20, 10, ThroneType::b},
        {MapType::map1, 20, 25, ThroneType::c},  {MapType::map1, 20, 31, ThroneType::c},
        {MapType::map1, 16, 31, ThroneType::d},  {MapType::map1, 10, 40, ThroneType::d},
        {MapType::map1, 16, 30, ThroneType::a},  {MapType::map1, 20, 40, ThroneType::a},
        {MapType::map1, 30, 40, ThroneType::e},  {MapType::map1, 30, 21, ThroneType::b},
        {MapType::map1, 30, 31, ThroneType::c},  {MapType::map1, 31, 5, ThroneType::e},
        {MapType::map1, 31, 25, ThroneType::e},  {MapType::map1, 38, 10, ThroneType::e},
        {MapType::map1, -1, -1, ThroneType::a},  {MapType::map1, 60, 60, ThroneType::e},
        {MapType::map2, 20, 30, ThroneType::g},  {MapType::map2, 21, 30, ThroneType::f},
        {MapType::map2, 33, 0, ThroneType::f},   {MapType::map2, 34, 21, ThroneType::i},
        {MapType::map2, 34, 22, ThroneType::h},  {MapType::map2, 42, 43, ThroneType::h},
        {MapType::map2, -5, 60, ThroneType::g},  {MapType::map2, 60, -5, ThroneType::i},
        {MapType::mapInfinite, 0, 0, ThroneType::z}, {MapType::mapInfinite, 40, 10, ThroneType::z},
    };
    for (const auto& [mapType, row, column, throne] : cases) {
        SCOPED_TRACE(testing::Message() << kit::rawValue(mapType) << " " << row << "," << column);
        // The table lists row before column, while the lookup takes the column first, so the two
        // are swapped here.
        EXPECT_EQ(ThroneQueries::throneType(mapType, column, row), throne);
    }
}

}
