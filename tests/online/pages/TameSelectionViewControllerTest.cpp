// The favourite tame page: one row a tame, the favourites selected, a choice by kind.
#include "online/pages/TameSelectionViewController.hpp"

#include "items/TameItem.hpp"
#include "online/pages/OnlinePagesFixture.hpp"

#include <gmock/gmock.h>

namespace tarnix {
namespace {

class TameSelectionViewControllerTest : public OnlinePagesFixture {
protected:
    // Puts the tame straight into the shared player's inventory and returns the same object, so a
    // test can see the marks that the page sets on it. The rows are expected in the order of these
    // calls.
    static std::shared_ptr<TameItem> give(TameItemType type, std::int64_t health, std::int64_t strength, bool favourite = false)
    {
        auto tame = std::make_shared<TameItem>(type, 1);
        tame->health = health;
        tame->strength = strength;
        tame->isFavouriteTame = favourite;
        Player::shared().inventory->items.push_back(tame);
        return tame;
    }
};

}

TEST_F(TameSelectionViewControllerTest, aPlayerWithoutTamesSeesAnEmptyList)
{
    open<TameSelectionViewController>();
    EXPECT_THAT(lines(), testing::ElementsAre("Your Favourite Tame, heading", "Opener, button"));
}

TEST_F(TameSelectionViewControllerTest, choosingAKindMarksEveryTameOfItAndGoesBack)
{
    // One favourite of the first kind and two tames of the second, which differ in health and
    // strength so that their rows can be told apart.
    const auto wood = give(TameItemType::tame1, 4, 9, true);
    const auto water = give(TameItemType::tame2, 12, 3);
    const auto otherWater = give(TameItemType::tame2, 7, 20);
    open<TameSelectionViewController>();
    EXPECT_THAT(lines(), testing::ElementsAre("Your Favourite Tame, heading", "Opener, button",
                                              "Wood Critter, Health: 4, Strength: 9, selected",
                                              "Water Lizard, Health: 12, Strength: 3",
                                              "Water Lizard, Health: 7, Strength: 20"));

    // The row tapped is the second lizard's. The first must be marked as well, which shows that
    // the choice goes by kind and not by the single tame.
    ASSERT_TRUE(tapStarting("Water Lizard, Health: 7"));
    screen->runPending();
    EXPECT_FALSE(wood->isFavouriteTame);
    EXPECT_TRUE(water->isFavouriteTame);
    EXPECT_TRUE(otherWater->isFavouriteTame);
    EXPECT_EQ(top()->title(), "Opener");

    // Opened again, the old favourite's mark has gone.
    open<TameSelectionViewController>();
    // Contains compares whole lines, so a row still ending in ", selected" would not match.
    EXPECT_THAT(lines(), testing::Contains("Wood Critter, Health: 4, Strength: 9"));
}

}
