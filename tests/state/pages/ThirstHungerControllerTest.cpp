// One visit's step of thirst and hunger: water lost by place, the potion of plenty,
// recovery, harm from starving and thirst, and the cause given when the player passes out.
#include "state/pages/ThirstHungerController.hpp"

#include "state/pages/UnconsciousViewController.hpp"
#include "items/PotionItem.hpp"
#include "items/UtilityItem.hpp"
#include "kit/Date.hpp"
#include "kit/NavigationController.hpp"
#include "kit/Storyboards.hpp"
#include "kit/TabBarController.hpp"
#include "state/StateFixture.hpp"
#include "state/Stats.hpp"
#include "ui/ThemeColor.hpp"
#include "world/PlayerLocation.hpp"

#include <optional>
#include <vector>

namespace tarnix {
namespace {

// The helpers write straight into the shared player, so a test states its whole starting point in
// a line or two before calling the controller.
class ThirstHungerControllerTest : public StateFixture {
protected:
    static Stats& stats() { return *Player::shared().stats; }
    // Stamina defaults to 100 so that cases about food and water are not mixed up with exhaustion:
    // the rows below with stamina 0 expect no recovery even when food and water are plentiful.
    static void setStats(std::int64_t food, std::int64_t water, std::int64_t health, std::int64_t stamina = 100)
    {
        stats().food->setValue(food);
        stats().water->setValue(water);
        stats().health->setValue(health);
        stats().stamina->setValue(stamina);
    }
    static void standAt(MapType realm, std::int64_t row, std::int64_t column)
    {
        auto& location = *Player::shared().location;
        // The location stores its realm as the position of the enum case, not as the enum itself,
        // hence the conversion.
        location.mapIndex = static_cast<std::int64_t>(kit::casePosition(realm));
        location.rowIndex = row;
        location.columnIndex = column;
    }
    // One row below the start square at 6, 6, which matters because a visit to the start square is
    // expected to cost no water at all.
    static void standOffStartInMildLand() { standAt(MapType::map1, 7, 6); }
    static void standInDesert() { standAt(MapType::map1, 40, 10); }
};

}

// From 80 water the rows expect a loss of 0 on the start square, 1 in mild land and 11 in desert
// or lava; a flask brings the desert loss down to 6. Food drops by 2 and health rises by 1
// wherever the player stands.
TEST_F(ThirstHungerControllerTest, waterIsLostByPlaceAndFoodByTwoEachVisit)
{
    struct Case { const char* name; void (*place)(); bool flask; std::int64_t water; };
    for (const auto& [name, place, flask, water] : std::vector<Case>{
             {"start square", [] { standAt(MapType::map1, 6, 6); }, false, 80},
             {"mild land", standOffStartInMildLand, false, 79},
             {"desert", standInDesert, false, 69},
             {"desert with a flask", standInDesert, true, 74},
             {"lava of the second realm", [] { standAt(MapType::map2, 40, 30); }, false, 69}}) {
        SCOPED_TRACE(name);
        // Without this reset the flask from the fourth row would still be carried into the lava
        // row, which expects the full loss of 11. It has to come before the place and the stats
        // are set, or it would undo them.
        Player::shared().reset();
        if (flask) inventory().addItem(std::make_shared<UtilityItem>(UtilityItemType::waterFlask, 1), 1);
        place();
        setStats(50, 80, 60);
        auto check = ThirstHungerController::updateNeeds();
        EXPECT_EQ(stats().water->storedValue(), water);
        EXPECT_EQ(stats().food->storedValue(), 48);
        EXPECT_EQ(stats().health->storedValue(), 61);
        EXPECT_TRUE(check.isRecovering);
        EXPECT_FALSE(check.isDanger);
    }

    // Losses stop at nothing.
    standInDesert();
    // The lava row reset the player, so no flask softens this loss: 4 - 11 and 1 - 2 would both go
    // below zero if the controller did not stop there.
    setStats(1, 4, 60);
    ThirstHungerController::updateNeeds();
    EXPECT_EQ(stats().water->storedValue(), 0);
    EXPECT_EQ(stats().food->storedValue(), 0);
}

// The order shows in the food: filled to 100 and then charged 2 gives 98, while charging first
// would leave 100. Without a working potion 10 becomes 8. Water stays at 30 in those rows, so no
// water is lost where this player stands.
TEST_F(ThirstHungerControllerTest, theWorkingPotionOfPlentyFillsFoodAndWaterFirst)
{
    auto potion = std::make_shared<PotionItem>(PotionItemType::potion2, 1);
    inventory().addItem(potion, 1);
    // The expiry is set on the item the inventory hands back, so the test does not depend on
    // whether the inventory keeps the very object it was given.
    auto owned = std::static_pointer_cast<PotionItem>(Player::shared().inventory->firstOwnedItem("potion2"));
    // Read once, so that the expiries in the table are measured from the same moment. The rows at
    // now and now - 1 pin the boundary: an expiry equal to the present still fills.
    const double now = kit::Date::now().secondsSince1970;

    struct Case { double expiry; std::int64_t food, water; };
    for (const auto& [expiry, food, water] : std::vector<Case>{
             {now + 60, 98, 100},   // working
             {now, 98, 100},        // its last second
             {now - 1, 8, 30},      // used up
             {0, 8, 30}}) {         // not drunk
        SCOPED_TRACE(expiry);
        owned->potionExpiry = expiry;
        setStats(10, 30, 50);
        ThirstHungerController::updateNeeds();
        EXPECT_EQ(stats().food->storedValue(), food);
        EXPECT_EQ(stats().water->storedValue(), water);
        EXPECT_EQ(stats().health->storedValue(), 51);
    }
}

TEST_F(ThirstHungerControllerTest, starvingOrParchedHurtsAndRunningOutOfHealthGivesTheCause)
{
    // Mild land takes 1 water a visit, so a parched row starting at 1 ends at 0.
    standOffStartInMildLand();
    struct Case {
        const char* name;
        std::int64_t food, water, health, stamina;
        std::int64_t healthAfter;
        bool danger;
        // Empty while the player stays conscious.
        std::optional<UnconsciousCause> cause;
    };
    // Hunger and thirst each take 1 health, so the row with both goes from 2 to 0, and thirst is
    // the cause reported. In the last row nothing took health during this visit, so there is no
    // danger, yet health is already 0 and the cause is unknown.
    for (const auto& each : std::vector<Case>{
             {"hungry", 1, 50, 40, 100, 39, true, std::nullopt},
             {"starved out", 1, 50, 1, 100, 0, true, UnconsciousCause::starvation},
             {"both, thirst named first", 0, 0, 2, 100, 0, true, UnconsciousCause::dehydration},
             {"parched only", 40, 1, 1, 100, 0, true, UnconsciousCause::dehydration},
             {"exhausted", 40, 50, 30, 0, 30, false, std::nullopt},
             {"exhausted at no health", 40, 50, 0, 0, 0, false, UnconsciousCause::unknown}}) {
        SCOPED_TRACE(each.name);
        setStats(each.food, each.water, each.health, each.stamina);
        auto check = ThirstHungerController::updateNeeds();
        // Holds for each row: the first four lack food or water, and the last two have no stamina.
        EXPECT_FALSE(check.isRecovering);
        EXPECT_EQ(stats().health->storedValue(), each.healthAfter);
        EXPECT_EQ(check.isDanger, each.danger);
        EXPECT_EQ(check.knockedOutCause, each.cause);
    }
}

TEST_F(ThirstHungerControllerTest, theVisitColoursTheBarsAndSendsAnUnconsciousPlayerToTheKnockedOutPage)
{
    // Gives the storyboard something to build under this name; the last step expects a page of
    // this type on top of the stack.
    kit::Storyboards::shared().registerScene("Main", "UnconsciousViewController",
                                             [] { return std::make_shared<UnconsciousViewController>(); });
    auto action = std::make_shared<kit::ViewController>();
    auto navigation = std::make_shared<kit::NavigationController>(action);
    auto tabs = std::make_shared<kit::TabBarController>();
    tabs->setViewControllers({navigation});
    // Reads the tint anew at each call, because the visits below change it on the same bar.
    auto barColour = [&] { return navigation->navigationBar().barTintColor; };
    standOffStartInMildLand();

    // Fed and watered: health recovers and the bars are left alone.
    const auto untouched = barColour();
    setStats(50, 50, 50);
    ThirstHungerController::checkThirstAndHunger(*navigation, *tabs);
    EXPECT_EQ(barColour(), untouched);

    // In danger but still conscious: health goes from 40 to 39, so the bar turns red and the page
    // stays where it was.
    setStats(1, 50, 40);
    ThirstHungerController::checkThirstAndHunger(*navigation, *tabs);
    EXPECT_EQ(barColour(), kit::Color::red());
    EXPECT_EQ(navigation->topViewController(), action.get());

    // The bar is still red from the visit before, so this step also shows that the theme colour is
    // put back once the danger is over, even without recovery.
    setStats(40, 50, 30, 0);
    ThirstHungerController::checkThirstAndHunger(*navigation, *tabs);
    EXPECT_EQ(barColour(), themeColor());

    // The last point of health goes, 1 to 0, and the knocked-out page must arrive with its cause
    // already filled in.
    setStats(1, 50, 1);
    ThirstHungerController::checkThirstAndHunger(*navigation, *tabs);
    auto* knockedOut = dynamic_cast<UnconsciousViewController*>(navigation->topViewController());
    ASSERT_NE(knockedOut, nullptr);
    EXPECT_EQ(knockedOut->cause, UnconsciousCause::starvation);
    EXPECT_EQ(barColour(), kit::Color::red());
}

}
