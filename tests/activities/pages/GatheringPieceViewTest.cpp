/*
 * Tests a single gathering tile away from its page: holding it runs a timer until the tile is
 * mined, and the tile then reports once to its delegate. The test class is that delegate and notes
 * each report, so a test can check when it came and for which cell. Tools and land are set before
 * a tile is made, since its mining time is checked right after creation. Time moves only through
 * the main run loop, which the tests advance by hand.
 */
#include "activities/pages/GatheringPieceView.hpp"

#include "activities/pages/GatheringPageFixture.hpp"
#include "items/PlayerInventory.hpp"
#include "items/UtilityItem.hpp"
#include "kit/Audio.hpp"
#include "kit/RunLoop.hpp"
#include "ui/CustomButton.hpp"

#include <algorithm>
#include <string>

namespace tarnix {

using G = GatherHuntEnvironType;

class GatheringPieceViewTest : public GatheringPageFixture, public GatheringPieceViewDelegate {
protected:
    void tileManuallyGathered(GatherHuntEnvironType kind, std::int64_t row, std::int64_t column) override
    {
        // The tick count is read from the tile during the call, so it shows the value at the
        // moment of the report.
        gathered.push_back({kind, row, column, tile->hitsJustReceived});
    }

    // Each call replaces the tile with a new one at row 2, column 3, and the delegate is set at
    // once so that no report is missed.
    void make(G kind)
    {
        tile = std::make_shared<GatheringPieceView>(kind, 2, 3, kit::Rect::make(0, 0, 78, 78));
        tile->delegate = this;
    }

    static int swooshes()
    {
        const auto events = kit::Audio::events();
        return static_cast<int>(std::count_if(events.begin(), events.end(), [](const kit::AudioEvent& event) {
            return event.kind == kit::AudioEvent::Kind::play && event.name == "sonavel_swoosh";
        }));
    }

    struct Gathered {
        G kind;
        std::int64_t row;
        std::int64_t column;
        std::int64_t ticks;
    };
    std::vector<Gathered> gathered;
    // Hides the fixture's tile(row, column), so in these tests the name means this lone tile and
    // not one on a page.
    std::shared_ptr<GatheringPieceView> tile;
};

TEST_F(GatheringPieceViewTest, aHeldTileIsMinedOnTheTickItsToolsAndLandGive)
{
    kit::Audio::setResourceExists([](const std::string&) { return true; });
    struct Case {
        G kind;
        bool cart;
        bool limited;
        double seconds;
        std::int64_t tick;
    };
    // The cart takes half a second off, 2.5 to 2.0 for rocks and 1.5 to 1.0 for trees. A limited
    // map doubles the carted trees' 1.0 to 2.0.
    for (const auto& c : std::vector<Case>{{G::rocks, false, false, 2.5, 25},
                                           {G::rocks, true, false, 2.0, 20},
                                           {G::trees, false, false, 1.5, 15},
                                           // ten 0.1 s steps sum to just under 1.0
                                           {G::trees, true, false, 1.0, 11},
                                           {G::trees, true, true, 2.0, 20}}) {
        SCOPED_TRACE(std::string(kit::rawValue(c.kind)) + (c.cart ? " cart" : "") + (c.limited ? " limited" : ""));
        standOn(MapEnvironType::forest);
        // The inventory lasts through the loop, so a cart from the case before has to go first.
        Player::shared().inventory->removeItem(std::make_shared<UtilityItem>(UtilityItemType::gatheringCart, 1), 1);
        if (c.cart) Player::shared().inventory->addItem(std::make_shared<UtilityItem>(UtilityItemType::gatheringCart, 1), 1);
        location().isGatherMapLimited = c.limited;
        gathered.clear();
        kit::Audio::clearEvents();
        make(c.kind);
        EXPECT_DOUBLE_EQ(tile->timeToBeMined, c.seconds);
        tile->tilePressStarted();   // the first tick comes on the press
        // With the first tick on the press, tick n falls at (n - 1) tenths of a second. For 25
        // ticks this advance of 2.3 seconds reaches tick 24, and the next tenth brings the last
        // one.
        kit::RunLoop::main().advance(0.1 * static_cast<double>(c.tick - 2));
        EXPECT_TRUE(gathered.empty());
        kit::RunLoop::main().advance(0.1);
        ASSERT_EQ(gathered.size(), 1u);
        EXPECT_EQ(gathered[0].ticks, c.tick);
        EXPECT_EQ(gathered[0].row, 2);
        EXPECT_EQ(gathered[0].column, 3);
        // Four swooshes are played however long the mining takes, 11 ticks or 25.
        EXPECT_EQ(swooshes(), 4);
        EXPECT_FALSE(tile->isFarmable);
        EXPECT_FALSE(tile->isMining());
        tile->tilePressStopped();
    }
}

TEST_F(GatheringPieceViewTest, lettingGoEarlyMinesNothingAndTheNextPressStartsAgain)
{
    standOn(MapEnvironType::forest);
    make(G::rocks);
    tile->tilePressStarted();
    // That is 21 of the 25 ticks rocks need here, so letting go comes just before the end.
    kit::RunLoop::main().advance(2.0);
    tile->tilePressStopped();
    kit::RunLoop::main().advance(5);
    EXPECT_TRUE(gathered.empty());
    EXPECT_TRUE(tile->isFarmable);
    tile->tilePressStarted();
    // Reaches tick 24 of a new count. Had the 21 earlier ticks been kept, the tile would have been
    // mined long before this.
    kit::RunLoop::main().advance(2.3);
    EXPECT_TRUE(gathered.empty());
    kit::RunLoop::main().advance(0.1);
    EXPECT_EQ(gathered.size(), 1u);
}

TEST_F(GatheringPieceViewTest, eachTileSaysItsKindAndWhetherAnythingIsLeft)
{
    standOn(MapEnvironType::forest);
    // The column goes first here, while the tile is made with row 2 and then column 3.
    const auto where = MapQueries::shared().coordinatesText(3, 2);
    make(G::snowyShrub);
    EXPECT_EQ(tile->foregroundImageButton->accessibilityLabel(), "Hold snowy shrub to gather  at " + where + ".");
    // A front end that holds for the player holds until the tile is mined.
    EXPECT_GE(tile->foregroundImageButton->longPressMinimumDuration(), tile->timeToBeMined);

    make(G::snow);
    EXPECT_FALSE(tile->isFarmable);
    EXPECT_EQ(tile->foregroundImageButton->accessibilityLabel(), "Nothing left to gather from this snow square at " + where + ".");
    // Pressing a tile with nothing left must not start its timer.
    tile->tilePressStarted();
    EXPECT_FALSE(tile->isMining());

    make(G::streams);
    EXPECT_TRUE(tile->isFarmable);
    EXPECT_TRUE(tile->backgroundImageName.empty());
}

TEST_F(GatheringPieceViewTest, aHeldTileMarkedEmptyStopsMiningAndIsNeverReported)
{
    standOn(MapEnvironType::forest);
    make(G::rocks);
    tile->tilePressStarted();
    kit::RunLoop::main().advance(1.0);
    // The finger is still down here, so marking the tile empty has to stop the timer itself.
    tile->markEmpty();   // collected by the page's wave meanwhile
    EXPECT_FALSE(tile->isMining());
    kit::RunLoop::main().advance(5);
    // Letting go afterwards must not bring a late report either.
    tile->tilePressStopped();
    EXPECT_TRUE(gathered.empty());
}

}
