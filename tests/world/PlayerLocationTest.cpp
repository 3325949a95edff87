#include "kit/KeyedArchiver.hpp"
#include "kit/Log.hpp"
#include "kit/UserDefaults.hpp"
#include "world/MapInfiniteLayout.hpp"
#include "world/MapQueries.hpp"
#include "world/WorldTest.hpp"

#include <tuple>

namespace tarnix {

namespace {

// Writes only what a test gives it, under the class name of a world object, so that a
// damaged or older save can be read back.
class HandWrittenArchive final : public kit::Coding {
public:
    HandWrittenArchive(std::string className, std::function<void(kit::KeyedArchiver&)> write)
        : name(std::move(className)), write(std::move(write))
    {
    }
    // The archive carries this name, so it has to be the one the decoded class goes by, such as
    // tarnix.PlayerLocation.
    std::string className() const override { return name; }
    void encode(kit::KeyedArchiver& coder) const override { write(coder); }

private:
    std::string name;
    std::function<void(kit::KeyedArchiver&)> write;
};

// A failed write is reported here and gives null, as does a read that yields no object of the
// wanted type. Callers therefore assert the pointer before using it.
template <class T>
std::shared_ptr<T> roundTrip(const kit::Coding& object)
{
    auto bytes = kit::KeyedArchiver::archivedData(object);
    EXPECT_TRUE(bytes);
    return bytes ? kit::KeyedUnarchiver::unarchivedObject<T>(*bytes) : nullptr;
}

// The object written is not a T, it only bears the name of one; T's own decoder then reads
// whatever the callback stored.
template <class T>
std::shared_ptr<T> readHandWritten(const std::string& className, std::function<void(kit::KeyedArchiver&)> write)
{
    return roundTrip<T>(HandWrittenArchive(className, std::move(write)));
}

}

using PlayerLocationTest = WorldTest;

TEST_F(PlayerLocationTest, aNewPlayerWakesOnTheStartSquare)
{
    PlayerLocation fresh;
    EXPECT_TRUE(fresh.isAtStartLocation());
    EXPECT_EQ(fresh.currentMapEnviron()->mapEnvironType, MapEnvironType::grassland);
    EXPECT_EQ(fresh.currentThrone(), ThroneType::a);
    EXPECT_FALSE(fresh.isInHotBiome());
    EXPECT_FALSE(fresh.infiniteLocation->mapLayout);
    EXPECT_FALSE(fresh.gatherMapGrid);
    // Index 1 is map2: the same row and column in another realm are no longer the start square.
    fresh.mapIndex = 1;
    EXPECT_FALSE(fresh.isAtStartLocation());
}

TEST_F(PlayerLocationTest, hotBiomesFollowTheKingdom)
{
    // Going by the bands in ThroneQueriesTest, the hot squares lie in thrones e, i and h, and the
    // others in g, d and f.
    const std::vector<std::tuple<MapType, std::int64_t, std::int64_t, bool>> cases{
        {MapType::map1, 35, 25, true}, {MapType::map2, 40, 10, true}, {MapType::map2, 40, 30, true},
        {MapType::map2, 10, 10, false}, {MapType::map1, 10, 40, false}, {MapType::map2, 25, 25, false},
    };
    for (const auto& [mapType, row, column, hot] : cases) {
        SCOPED_TRACE(testing::Message() << kit::rawValue(mapType) << " " << row << "," << column);
        standAt(mapType, row, column);
        EXPECT_EQ(location().isInHotBiome(), hot);
    }
}

TEST_F(PlayerLocationTest, inTheInfiniteTheMapsFirstTellingSquareDecides)
{
    using E = MapEnvironType;
    using Rows = std::vector<std::vector<E>>;
    // Squares are read row by row until one tells the climate. Ocean tells nothing, so in the
    // third map the snow field decides before the desert is reached. The sea of a neverdora map
    // does tell, and makes the fourth map cool despite its lava flats. The second map also has
    // rows of unequal length.
    const std::vector<std::pair<Rows, bool>> cases{
        {Rows{{E::castle, E::desert}}, true},
        {Rows{{E::lavaForest}, {E::lavaFlats, E::grassland}}, true},
        {Rows{{E::ocean, E::snowField, E::desert}}, false},
        {Rows{{E::videvazuzOcean, E::lavaFlats}}, false},
        {Rows{{E::ocean, E::volcano}}, false},   // nothing tells: a neverdora map
        {Rows{}, false},
    };
    for (const auto& [rows, hot] : cases) {
        giveGeneratedMap(rows);
        standAt(MapType::mapInfinite, 0, 0);
        EXPECT_EQ(location().isInHotBiome(), hot);
    }
    location().infiniteLocation->mapLayout.reset();
    EXPECT_FALSE(location().isInHotBiome());

    // A desert map is hot everywhere, its sea included.
    kit::UserDefaults::standard().setBool(true, MapInfiniteLayout::infiniteFirstTimerKey);
    location().infiniteLocation->generateMap(BiomeType::desert);
    standAt(MapType::mapInfinite, 0, 0);
    EXPECT_EQ(location().currentMapEnviron()->mapEnvironType, E::ocean);
    EXPECT_TRUE(location().isInHotBiome());
}

TEST_F(PlayerLocationTest, roundTripKeepsTheSquareAndTheGeneratedMapButNotTheGatheringGrid)
{
    // The square of kind none is there to show that it is kept as a square and does not shorten
    // its row.
    giveGeneratedMap({{MapEnvironType::ocean, MapEnvironType::castle}, {MapEnvironType::none, MapEnvironType::lavaFlats}});
    standAt(MapType::map2, 12, 34);
    // Both gathering fields are given values a new location does not have, so finding them unset
    // in the copy proves they were not saved.
    location().gatherMapGrid = std::vector<std::vector<GatherHuntEnvironType>>{{static_cast<GatherHuntEnvironType>(0)}};
    location().isGatherMapLimited = true;

    auto copy = roundTrip<PlayerLocation>(location());
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->rowIndex, 12);
    EXPECT_EQ(copy->columnIndex, 34);
    EXPECT_EQ(copy->mapIndex, 1);
    EXPECT_FALSE(copy->gatherMapGrid);
    EXPECT_FALSE(copy->isGatherMapLimited);
    ASSERT_TRUE(copy->infiniteLocation->mapLayout);
    const auto& layout = *copy->infiniteLocation->mapLayout;
    // The size is asserted before the squares are indexed, since a shorter layout would be read
    // past its end.
    ASSERT_EQ(layout.size(), 2u);
    EXPECT_EQ(layout[0][1]->mapEnvironType, MapEnvironType::castle);
    EXPECT_EQ(layout[1][0]->mapEnvironType, MapEnvironType::none);
    EXPECT_EQ(layout[1][1]->mapEnvironType, MapEnvironType::lavaFlats);
}

TEST_F(PlayerLocationTest, missingOrDamagedNumbersFallBackToTheStartSquare)
{
    // Each missing number falls back by itself: the stored row 20 is kept, while column 6 and
    // realm 0 come from the start square.
    auto onlyRow = readHandWritten<PlayerLocation>("tarnix.PlayerLocation", [](kit::KeyedArchiver& coder) {
        coder.encodeInteger(20, PlayerLocation::playerLocationRowKey);
    });
    ASSERT_TRUE(onlyRow);
    EXPECT_EQ(onlyRow->rowIndex, 20);
    EXPECT_EQ(onlyRow->columnIndex, 6);
    EXPECT_EQ(onlyRow->mapIndex, 0);
    ASSERT_TRUE(onlyRow->infiniteLocation);
    EXPECT_FALSE(onlyRow->infiniteLocation->mapLayout);

    // Numbers stored as text are still read, so "14" gives 14 and "2" gives 2. "east" is no
    // number, and the column falls back to 6.
    auto asText = readHandWritten<PlayerLocation>("tarnix.PlayerLocation", [](kit::KeyedArchiver& coder) {
        coder.encodeString("14", PlayerLocation::playerLocationRowKey);
        coder.encodeString("east", PlayerLocation::playerLocationColumnKey);
        coder.encodeString("2", PlayerLocation::playerLocationMapIndexKey);
    });
    ASSERT_TRUE(asText);
    EXPECT_EQ(asText->rowIndex, 14);
    EXPECT_EQ(asText->columnIndex, 6);
    EXPECT_EQ(asText->mapIndex, 2);
}

TEST_F(PlayerLocationTest, aRealmIndexThatIsNoRealmWakesThePlayerOnTheStartSquare)
{
    // Realm indexes run from 0 to 2. A number outside them spoils the whole position: row 30 and
    // column 31 are readable but are dropped as well, because they belong to no known realm.
    for (std::int64_t index : {-1, 3, 99}) {
        SCOPED_TRACE(index);
        // Capturing starts before the read, since the message is logged while the object is being
        // decoded.
        kit::Console::startCapture();
        auto damaged = readHandWritten<PlayerLocation>("tarnix.PlayerLocation", [index](kit::KeyedArchiver& coder) {
            coder.encodeInteger(30, PlayerLocation::playerLocationRowKey);
            coder.encodeInteger(31, PlayerLocation::playerLocationColumnKey);
            coder.encodeInteger(index, PlayerLocation::playerLocationMapIndexKey);
        });
        const auto lines = kit::Console::captured();
        // Capturing ends before the assertions, because a failed ASSERT leaves the test at once
        // and would otherwise keep it switched on for later tests.
        kit::Console::stopCapture();
        ASSERT_TRUE(damaged);
        EXPECT_TRUE(damaged->isAtStartLocation());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("!!! KJD: "), std::string::npos) << lines[0];
        EXPECT_EQ(damaged->currentMapEnviron()->mapEnvironType, MapEnvironType::grassland);
    }
}

TEST_F(PlayerLocationTest, aDamagedGeneratedMapReadsAsAnEmptyOne)
{
    const auto square = std::make_shared<MapEnviron>(MapEnvironType::castle);
    const auto other = std::make_shared<PlayerLocation>();
    // In turn: no layout at all, text in its place, a flat list instead of rows, a row holding an
    // object that is not a square, and a list of names.
    const std::vector<std::function<void(kit::KeyedArchiver&)>> damaged{
        [](kit::KeyedArchiver&) {},
        [](kit::KeyedArchiver& coder) { coder.encodeString("castle", PlayerInfiniteLocation::infiniteMapLayoutKey); },
        [&](kit::KeyedArchiver& coder) {
            coder.encodeObjects(std::vector<std::shared_ptr<const kit::Coding>>{square},
                                PlayerInfiniteLocation::infiniteMapLayoutKey);
        },
        [&](kit::KeyedArchiver& coder) {
            coder.encodeObjectGrid({{square, other}}, PlayerInfiniteLocation::infiniteMapLayoutKey);
        },
        [](kit::KeyedArchiver& coder) {
            coder.encodeStrings({"castle", "farm"}, PlayerInfiniteLocation::infiniteMapLayoutKey);
        },
    };
    for (std::size_t index = 0; index < damaged.size(); ++index) {
        SCOPED_TRACE(index);
        auto read = readHandWritten<PlayerInfiniteLocation>("tarnix.PlayerInfiniteLocation", damaged[index]);
        ASSERT_TRUE(read);
        // The layout must be present and empty, not missing. A missing one would be generated anew
        // on first need, while an empty one stays empty.
        ASSERT_TRUE(read->mapLayout);
        EXPECT_TRUE(read->mapLayout->empty());
    }
}

TEST_F(PlayerLocationTest, aSquareWithAnUnknownOrMissingNameReadsAsNone)
{
    // An unknown name, no name, and a known name with the wrong capital all lead to the same
    // fallback.
    for (auto name : {std::optional<std::string>("kraken"), std::optional<std::string>(), std::optional<std::string>("Castle")}) {
        auto read = readHandWritten<MapEnviron>("tarnix.MapEnviron", [name](kit::KeyedArchiver& coder) {
            if (name) coder.encodeString(*name, MapEnviron::mapEnvironTypeKey);
        });
        ASSERT_TRUE(read);
        EXPECT_EQ(read->mapEnvironType, MapEnvironType::none);
    }
    auto village = roundTrip<MapEnviron>(MapEnviron(MapEnvironType::village));
    ASSERT_TRUE(village);
    EXPECT_EQ(village->mapEnvironType, MapEnvironType::village);
}

}
