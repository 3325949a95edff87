// The set-up of a search-area puzzle on each kind of square: grid size and difficulty by
// realm and kingdom, the pairs drawn from each pool, the prize scroll, and reward counts.
#include "minigames/SearchAreaDetails.hpp"

#include "items/ItemFamily.hpp"
#include "items/SpecialItem.hpp"
#include "kit/Random.hpp"
#include "minigames/SearchAreaFixture.hpp"
#include "state/StateClasses.hpp"
#include "support/GameTest.hpp"

#include <gmock/gmock.h>

#include <map>
#include <set>
#include <string>

namespace tarnix {
namespace {

using E = MapEnvironType;
using T = ThroneType;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Checks how a search-area puzzle is built from the square the player stands on. Each test first
// moves the shared player with searcharea::standOn and then creates SearchAreaDetails, which reads
// that square and makes its random draws while being constructed. Scripts for the layout must
// therefore be set before construction, and scripts for reward counts after it. The squareOnly()
// route answers questions about the scroll without building a grid.
class SearchAreaDetailsTest : public testsupport::GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        // standOn writes to the shared player's location, so the player has to be in place before
        // a test moves it.
        installSharedPlayer();
    }

    static std::vector<std::string> ids(const std::vector<std::shared_ptr<Item>>& items)
    {
        std::vector<std::string> out;
        for (const auto& item : items) out.push_back(item->itemId);
        return out;
    }
};

}

TEST_F(SearchAreaDetailsTest, theKingdomSetsTheGridOnTheFirstTwoRealms)
{
    struct Case {
        MapType realm;
        T kingdom;
        std::int64_t columns, rows;
        MiniGameDifficulty difficulty;
    };
    for (const auto& c : {Case{MapType::map1, T::a, 3, 4, MiniGameDifficulty::easy},
                          Case{MapType::map1, T::b, 3, 4, MiniGameDifficulty::easy},
                          Case{MapType::map1, T::c, 4, 5, MiniGameDifficulty::medium},
                          Case{MapType::map1, T::d, 4, 5, MiniGameDifficulty::medium},
                          Case{MapType::map1, T::e, 5, 6, MiniGameDifficulty::hard},
                          Case{MapType::map2, T::f, 5, 6, MiniGameDifficulty::hard},
                          Case{MapType::map2, T::i, 5, 6, MiniGameDifficulty::hard}}) {
        SCOPED_TRACE(static_cast<int>(c.kingdom));
        // The square must be set before details is constructed, because the grid is worked out
        // there from the realm and kingdom.
        searcharea::standOn(E::village, c.realm, c.kingdom);
        SearchAreaDetails details;
        EXPECT_EQ(details.numberOfColumns, c.columns);
        EXPECT_EQ(details.numberOfRows, c.rows);
        EXPECT_EQ(details.difficulty, c.difficulty);
        // The cards fill the grid exactly: 12, 20 or 30 of them, always an even number, so they
        // can be made up of pairs.
        EXPECT_EQ(details.randomlyOrderedPairedItems.size(), static_cast<std::size_t>(c.columns * c.rows));
    }
}

TEST_F(SearchAreaDetailsTest, theSmallestGridHoldsTheMountsAndTheRaftEachTwiceAsOneObject)
{
    searcharea::standOn(E::farm, MapType::map1, T::a);
    SearchAreaDetails details;
    EXPECT_THAT(ids(details.winnableItems),
                ElementsAre("landMount1", "landMount2", "landMount3", "landMount4", "dragonMount", "raft"));
    // Keyed by address rather than id. If a twin were a copy, the twelve cards would give twelve
    // keys instead of six with a count of 2.
    std::map<Item*, int> seen;
    for (const auto& card : details.randomlyOrderedPairedItems) ++seen[card.get()];
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& item : details.winnableItems) EXPECT_EQ(seen[item.get()], 2) << item->itemId;
}

TEST_F(SearchAreaDetailsTest, theShuffleSwapsEachPlaceWithOneAtOrAfterIt)
{
    searcharea::standOn(E::farm, MapType::map1, T::a);
    // The pool's three tames draw their strength and health first. Then the cards
    // m1 m1 m2 m2 m3 m3 m4 m4 d d r r are shuffled, each draw an offset from its place.
    kit::Random::script({0, 0, 0, 0, 0, 0, 11, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    SearchAreaDetails details;
    EXPECT_THAT(ids(details.randomlyOrderedPairedItems),
                ElementsAre("raft", "landMount1", "landMount2", "landMount2", "landMount3", "landMount3", "landMount4",
                            "landMount4", "dragonMount", "dragonMount", "raft", "landMount1"));
}

TEST_F(SearchAreaDetailsTest, theInfiniteRealmDrawsItsSizeAndNeverReachesTheGem)
{
    struct Case {
        std::int64_t draw, columns, rows;
        MiniGameDifficulty difficulty;
    };
    // Here the draw picks the size, 0 to 2 from small to large, and the kingdom passed to standOn
    // has no effect.
    for (const auto& c : {Case{0, 3, 4, MiniGameDifficulty::easy}, Case{1, 4, 5, MiniGameDifficulty::medium},
                          Case{2, 5, 6, MiniGameDifficulty::hard}}) {
        searcharea::standOn(E::forest, MapType::mapInfinite, T::a);
        // The size, then the gem's coin toss (heads: it joins the pool).
        kit::Random::script({c.draw, 0});
        SearchAreaDetails details;
        EXPECT_EQ(details.numberOfColumns, c.columns);
        EXPECT_EQ(details.numberOfRows, c.rows);
        EXPECT_EQ(details.difficulty, c.difficulty);
        // A forest is not a settlement, so there is no scroll type, unlike the fallback to the
        // first scroll used for settlements without their own.
        EXPECT_EQ(details.settlementStoryType(), std::nullopt);
        // The largest grid reaches furthest into the pool: 30 cards need 15 pairs, and those end
        // at fang, before the gem that the toss let in.
        if (c.draw == 2) {
            EXPECT_THAT(ids(details.winnableItems),
                        ElementsAreArray({"aloeVeraJuice", "berry", "cactusFruit", "meat", "neverFruit", "sashimi", "sushi",
                                          "water", "commodity1", "commodity2", "commodity3", "commodity4", "commodity5",
                                          "branch", "fang"}));
        }
    }
}

TEST_F(SearchAreaDetailsTest, eachSettlementHasItsScrollAndTheRestTheFirst)
{
    struct Case {
        E environ;
        MapType realm;
        T kingdom;
        StoryItemType prize;
    };
    using S = StoryItemType;
    // Environment and kingdom must match together. A farm gives story2 in kingdom a but story1 in
    // b and c, and a village that gives story10 in c on the first realm falls back to story1 on
    // the second.
    for (const auto& c : {Case{E::farm, MapType::map1, T::a, S::story2}, Case{E::village, MapType::map1, T::c, S::story10},
                          Case{E::seaport, MapType::map1, T::b, S::story9}, Case{E::shrine, MapType::map1, T::e, S::story22},
                          Case{E::castle, MapType::map1, T::d, S::story20}, Case{E::castle, MapType::map1, T::a, S::story1},
                          Case{E::seaport, MapType::map1, T::c, S::story1}, Case{E::farm, MapType::map1, T::b, S::story1},
                          Case{E::farm, MapType::map1, T::c, S::story1}, Case{E::village, MapType::map2, T::f, S::story1}}) {
        searcharea::standOn(c.environ, c.realm, c.kingdom);
        const auto details = SearchAreaDetails::squareOnly();
        const auto scroll = details.settlementStoryItem();
        EXPECT_EQ(scroll->itemId, std::string(kit::rawValue(c.prize))) << static_cast<int>(c.environ);
        EXPECT_EQ(scroll->count(), 1);
    }
}

TEST_F(SearchAreaDetailsTest, askingOnlyForTheScrollDrawsNothing)
{
    searcharea::standOn(E::village, MapType::map1, T::a);
    // A single number is queued as a marker; if it is still there afterwards, nothing was drawn.
    kit::Random::script({0});
    (void)SearchAreaDetails::squareOnly().settlementStoryItem();
    EXPECT_EQ(kit::Random::scriptedLeft(), 1u);
}

TEST_F(SearchAreaDetailsTest, rewardCountsGoUpToTenAColumnAndSpecialItemsCountOne)
{
    searcharea::standOn(E::forest, MapType::mapInfinite, T::a);
    kit::Random::script({0, 1});   // 3 x 4, no gem
    SearchAreaDetails details;
    // Added by hand with a count of 7 to show that rewardItems sets a special item to 1 rather
    // than leaving its count alone.
    details.winnableItems.push_back(std::make_shared<SpecialItem>(SpecialItemType::gem, 7));
    // One draw for each of the six items from the pool. A count is the draw plus one, with three
    // columns allowing up to 30: 29 gives 30, and 0 gives 1, so a reward is never empty.
    std::vector<std::int64_t> draws(6, 29);
    draws[0] = 0;
    // Queued only now, because the constructor has already taken its own two numbers.
    kit::Random::script(draws);
    const auto rewards = details.rewardItems(3);
    // The gem joined winnableItems after the cards were laid out, so there are seven rewards but
    // still twelve cards.
    ASSERT_EQ(rewards.size(), 7u);
    EXPECT_EQ(rewards[0]->count(), 1);
    for (std::size_t i = 1; i < 6; ++i) EXPECT_EQ(rewards[i]->count(), 30);
    EXPECT_EQ(rewards[6]->count(), 1);
    EXPECT_EQ(kit::Random::scriptedLeft(), 0u);
    // A card and its twin are one object, so the grid shows the count too.
    EXPECT_EQ(details.randomlyOrderedPairedItems.size(), 12u);
}

}
