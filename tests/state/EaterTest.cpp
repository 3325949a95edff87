// One bite at a time: how much is taken, what it gives, the berry's experience every other
// bite, fullness by food type, and the haptic tap and sound of each bite.
#include "state/Eater.hpp"

#include "items/SpecialItem.hpp"
#include "kit/Audio.hpp"
#include "kit/Haptics.hpp"
#include "state/StateFixture.hpp"
#include "state/Stats.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "ui/SoundSettings.hpp"

#include <string>
#include <vector>

namespace tarnix {
namespace {

// A test sets the stats by hand, puts food into the inventory with ownFood and bites through an
// Eater; the results are read back from the shared player's stats and inventory and from the
// recorded sound and haptic events.
class EaterTest : public StateFixture {
protected:
    void SetUp() override
    {
        StateFixture::SetUp();
        kit::Audio::setResourceExists([](const std::string&) { return true; });
    }

    static Stats& stats() { return *Player::shared().stats; }
    static void setStats(std::int64_t food, std::int64_t water, std::int64_t health)
    {
        stats().food->setValue(food);
        stats().water->setValue(water);
        stats().health->setValue(health);
    }
    static std::shared_ptr<FoodItem> ownFood(FoodItemType type, std::int64_t count)
    {
        // The whole count goes into the inventory, while the Eater is handed a separate item of
        // one unit. Bites of five therefore show that the amount comes from the owned entry of
        // that type, not from the item passed in.
        inventory().addItem(std::make_shared<FoodItem>(type, count), count);
        return std::make_shared<FoodItem>(type, 1);
    }
    static std::int64_t owned(FoodItemType type)
    {
        // A food with no entry left counts as zero, so a finished one reads the same whether its
        // entry was removed or emptied.
        auto entry = Player::shared().inventory->firstOwnedItem(kit::rawValue(type));
        return entry ? entry->count() : 0;
    }
    static std::vector<std::string> sounds()
    {
        std::vector<std::string> names;
        for (const auto& event : kit::Audio::events()) {
            if (event.kind == kit::AudioEvent::Kind::play) names.push_back(event.name);
        }
        return names;
    }
};

}

TEST_F(EaterTest, twelveBerriesGoInBitesOfFiveFiveAndTwoWithExperienceEveryOtherBite)
{
    setStats(0, 100, 50);
    Eater eater(ownFood(FoodItemType::berry, 12));
    EXPECT_FALSE(eater.isConsumed);

    struct Step { std::int64_t left, food, health, xp; };
    // A berry gives 2 food and half a point of health. The first two bites take 5, adding 10 food
    // and 2.5 health cut to 2; the last takes the 2 that remain, adding 4 food and 1 health: 20 +
    // 4 = 24 and 54 + 1 = 55. Experience comes with the first and the third bite.
    for (const auto& [left, food, health, xp] : std::vector<Step>{{7, 10, 52, 1}, {2, 20, 54, 1}, {0, 24, 55, 2}}) {
        SCOPED_TRACE(left);
        eater.tryToConsumeMore();
        EXPECT_TRUE(eater.isConsumed);
        EXPECT_EQ(owned(FoodItemType::berry), left);
        EXPECT_EQ(stats().food->storedValue(), food);
        EXPECT_EQ(stats().health->storedValue(), health);
        EXPECT_EQ(stats().xp, xp);
    }
    // The third bite uses up the berries while the player is still hungry, which has a sound of
    // its own; the bites that leave some play the eating one.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"sonavel_eat", "sonavel_eat", "sonavel_bad"}));
    EXPECT_EQ(kit::Haptics::events().size(), 3u);
    EXPECT_EQ(kit::Haptics::events()[0].style, kit::ImpactStyle::light);

    // With none left a bite does nothing at all.
    eater.tryToConsumeMore();
    EXPECT_EQ(stats().food->storedValue(), 24);
    EXPECT_EQ(sounds().size(), 3u);
}

TEST_F(EaterTest, eachFoodGivesItsOwnValuesPerUnit)
{
    struct Case { FoodItemType type; std::int64_t food, water, health; };
    // Two units each, so that half points of health show as whole ones.
    for (const auto& [type, food, water, health] : std::vector<Case>{
             {FoodItemType::water, 0, 6, 0},       {FoodItemType::berry, 4, 0, 1},
             {FoodItemType::meat, 10, 0, 2},       {FoodItemType::sushi, 30, 0, 4},
             {FoodItemType::sashimi, 32, 2, 6},    {FoodItemType::aloeVeraJuice, 2, 0, 6},
             {FoodItemType::cactusFruit, 4, 0, 8}, {FoodItemType::neverFruit, 6, 6, 10},
             // 120 health, held at the maximum of 100.
             {FoodItemType::superFood1, 80, 0, 90}, {FoodItemType::superFood6, 80, 0, 90}}) {
        SCOPED_TRACE(std::string(kit::rawValue(type)));
        // Food and water start at 0, so their values read directly as gains. Health starts at 10,
        // which is taken off again below: a super food reaches 100 and shows 90.
        setStats(0, 0, 10);
        Eater eater(ownFood(type, 2));
        eater.tryToConsumeMore();
        EXPECT_EQ(stats().food->storedValue(), food);
        EXPECT_EQ(stats().water->storedValue(), water);
        EXPECT_EQ(stats().health->storedValue() - 10, health);
    }

    // A single berry's half point of health is cut to nothing.
    setStats(0, 0, 10);
    Eater single(ownFood(FoodItemType::berry, 1));
    single.tryToConsumeMore();
    EXPECT_EQ(stats().health->storedValue(), 10);
}

TEST_F(EaterTest, drinkingWaterStopsAtAFullWaterStatWithItsSound)
{
    setStats(0, 90, 100);
    Eater eater(ownFood(FoodItemType::water, 11));
    eater.tryToConsumeMore();
    // Water gives 3 a unit, so a bite of five adds 15: 90 + 15 is held at 100, and 11 - 5 = 6
    // stay. Food at 0 does not keep isFull from being true for a drink.
    EXPECT_EQ(stats().water->storedValue(), 100);
    EXPECT_EQ(owned(FoodItemType::water), 6);
    EXPECT_TRUE(eater.isFull());
    EXPECT_EQ(sounds(), std::vector<std::string>{"sonavel_good"});

    // Not full yet, with water left: the drinking sound.
    kit::Audio::clearEvents();
    setStats(0, 50, 100);
    eater.tryToConsumeMore();
    EXPECT_EQ(stats().water->storedValue(), 65);
    EXPECT_EQ(sounds(), std::vector<std::string>{"sonavel_drink"});
}

TEST_F(EaterTest, aFullPlayerEatsNothingUnlessTheFoodAlsoGivesWater)
{
    // Meat gives food and health, both at their maximum, so it counts as full although water
    // stands at 90. Sashimi adds a point of water a unit and is therefore still eaten: 90 + 5 =
    // 95.
    setStats(100, 90, 100);
    Eater meat(ownFood(FoodItemType::meat, 4));
    EXPECT_TRUE(meat.isFull());
    meat.tryToConsumeMore();
    EXPECT_FALSE(meat.isConsumed);
    EXPECT_EQ(owned(FoodItemType::meat), 4);
    EXPECT_EQ(stats().xp, 0);
    EXPECT_TRUE(sounds().empty());
    EXPECT_TRUE(kit::Haptics::events().empty());

    Eater sashimi(ownFood(FoodItemType::sashimi, 5));
    EXPECT_FALSE(sashimi.isFull());
    sashimi.tryToConsumeMore();
    EXPECT_EQ(owned(FoodItemType::sashimi), 0);
    EXPECT_EQ(stats().water->storedValue(), 95);

    // Health counts as full only at its maximum, which each achievement crystal raises by 3.
    inventory().addItem(std::make_shared<SpecialItem>(SpecialItemType::achievement, 2), 2);
    // The maximum is now 100 + 2 * 3 = 106, so health at 100 leaves room and the four pieces of
    // meat add 4.
    EXPECT_FALSE(meat.isFull());
    meat.tryToConsumeMore();
    EXPECT_EQ(stats().health->storedValue(), 104);
}

TEST_F(EaterTest, aSuperFoodBiteIsClampedToTheCeilingAndTheHealthMaximum)
{
    inventory().addItem(std::make_shared<SpecialItem>(SpecialItemType::achievement, 2), 2);
    setStats(30, 100, 20);
    Eater eater(ownFood(FoodItemType::superFood3, 6));
    eater.tryToConsumeMore();
    EXPECT_EQ(stats().food->storedValue(), 100);
    // Held at 100 + 2 * 3 = 106, while the ceiling for food stays at 100 despite the crystals.
    EXPECT_EQ(stats().health->storedValue(), 106);
    EXPECT_EQ(owned(FoodItemType::superFood3), 1);
    EXPECT_EQ(sounds(), std::vector<std::string>{"sonavel_good"});
}

TEST_F(EaterTest, biteWithoutVibrationOrSoundOrFromAnEmptiedEntryOrOfUnknownFood)
{
    UserDefaultsFacade::setBool(SoundSettings::vibrationOnOffKey, false);
    UserDefaultsFacade::setBool(SoundSettings::soundsEffectsOnOffKey, false);
    setStats(0, 100, 50);
    Eater eater(ownFood(FoodItemType::meat, 3));
    eater.tryToConsumeMore();
    EXPECT_EQ(stats().food->storedValue(), 15);
    EXPECT_TRUE(kit::Haptics::events().empty());
    EXPECT_TRUE(sounds().empty());

    // A saved entry holding nothing gives nothing, experience included.
    own(std::make_shared<FoodItem>(FoodItemType::sushi, 0));
    Eater empty(std::make_shared<FoodItem>(FoodItemType::sushi, 1));
    // The meat bite above may already have given experience, so the count is compared with itself
    // and not with zero.
    const auto xp = stats().xp;
    empty.tryToConsumeMore();
    EXPECT_FALSE(empty.isConsumed);
    EXPECT_EQ(stats().xp, xp);

    Eater nothing(nullptr);
    // An Eater without a food counts as full, and a bite leaves it unconsumed instead of failing
    // on the null.
    EXPECT_TRUE(nothing.isFull());
    nothing.tryToConsumeMore();
    EXPECT_FALSE(nothing.isConsumed);
}

}
