// The first scroll lies on the start square for a player who has none.
#include "quests/StoryScrolls.hpp"

#include "items/StoryItem.hpp"
#include "state/StateFixture.hpp"
#include "world/PlayerLocation.hpp"

#include <gtest/gtest.h>

namespace tarnix {
namespace {

class StoryScrollsTest : public StateFixture {};

}

// Each refused case is off by one in just one of map, row and column, which shows that all three
// are compared.
TEST_F(StoryScrollsTest, theIntroductionIsFoundOnlyOnTheStartSquareAndOnlyOnce)
{
    struct Case {
        const char* where;
        std::int64_t mapIndex;
        std::int64_t row;
        std::int64_t column;
        bool given;
    };
    const std::vector<Case> cases = {
        {"start square", 0, 6, 6, true},
        {"next row", 0, 7, 6, false},
        {"next column", 0, 6, 7, false},
        {"same square of The Beyond", 1, 6, 6, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.where);
        // Fresh for each case, or the scroll from the first would itself refuse the others.
        PlayerInventory inventory;
        PlayerLocation location;
        location.mapIndex = each.mapIndex;
        location.rowIndex = each.row;
        location.columnIndex = each.column;
        EXPECT_EQ(StoryScrolls::giveStartScroll(inventory, location), each.given);
        EXPECT_EQ(inventory.ownsItem("story1"), each.given);
        // The second call fails for either reason: the scroll is now owned, or the square is still
        // wrong.
        EXPECT_FALSE(StoryScrolls::giveStartScroll(inventory, location));
        // Stops here on a wrong size, so front() is not called on an empty list.
        ASSERT_EQ(inventory.items.size(), each.given ? 1u : 0u);
        if (each.given) {
            EXPECT_EQ(inventory.items.front()->count(), 1);
        }
    }
}

TEST_F(StoryScrollsTest, aPlayerWhoAlreadyOwnsTheIntroductionIsGivenNoSecond)
{
    PlayerInventory inventory;
    inventory.addItem(std::make_shared<StoryItem>(StoryItemType::story1, 1), 1);
    EXPECT_FALSE(StoryScrolls::giveStartScroll(inventory, PlayerLocation()));
    // The refused scroll must not have raised the count of the one owned.
    EXPECT_EQ(inventory.items.front()->count(), 1);
}

}
