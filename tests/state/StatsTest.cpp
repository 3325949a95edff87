/*
 * Checks how experience turns into levels and how the player's stats limit, restore and save their
 * values. Some tests build a Stats of their own, while others change the one held by the shared
 * player, whose inventory also receives the items that raise a maximum. The level rule and the
 * events that multiply experience come first, then ranges and bonuses, then decoding. The archive
 * test relies on the fixture's SetUp, which registers the saved classes before anything is
 * encoded.
 */
#include "state/Stats.hpp"

#include "core/AppTestSettings.hpp"
#include "kit/RunLoop.hpp"
#include "core/EventFacade.hpp"
#include "state/StateFixture.hpp"
#include "core/UserDefaultsFacade.hpp"
#include "support/ForgedArchive.hpp"
#include "support/ScopedTimeZone.hpp"

#include <limits>
#include <optional>
#include <utility>
#include <vector>

namespace tarnix {
namespace {

class StatsTest : public StateFixture {
protected:
    Stats& stats() { return *Player::shared().stats; }
};

// Level n starts at 10 * n * n + 1: level 5 needs 251, so 250 is still level 4. Zero and negative
// experience give level 0, and the largest 64-bit value must still give its exact level.
TEST_F(StatsTest, levelIsFirstReachedOneAboveTenTimesItsSquare)
{
    for (auto [experience, level] : std::vector<std::pair<std::int64_t, std::int64_t>>{
             {0, 0}, {10, 0}, {11, 1}, {40, 1}, {41, 2}, {250, 4}, {251, 5}, {1000, 9}, {1001, 10},
             {100000, 99}, {100001, 100}, {-5, 0}, {std::numeric_limits<std::int64_t>::max(), 960383865}}) {
        SCOPED_TRACE(experience);
        EXPECT_EQ(Stats::levelFor(experience), level);
    }
    // Tries both sides of each boundary, where a badly rounded square root would show: 40 gives
    // level 1 and 41 gives level 2.
    for (std::int64_t level = 1; level <= 1621; ++level) {
        ASSERT_EQ(Stats::levelFor(10 * level * level), level - 1) << level;
        ASSERT_EQ(Stats::levelFor(10 * level * level + 1), level) << level;
    }
}

// addXp depends on the event active at the current clock time, so the clock is set before it is
// called. The fish event and a day without an event leave the 10 points unmultiplied.
TEST_F(StatsTest, experienceEventsMultiplyWhatIsAdded)
{
    struct Case { kit::Date when; std::optional<EventType> event; std::int64_t added; };
    for (const auto& [when, event, added] : std::vector<Case>{
             {testsupport::localDate(2025, 1, 12, 10), EventType::doubleXp, 20},
             {testsupport::localDate(2028, 3, 17, 10), EventType::stPatricksDayTripleXp, 30},
             {testsupport::localDate(2026, 9, 15, 10), EventType::blindDogMonthTripleXp, 30},
             {testsupport::localDate(2025, 1, 19, 10), EventType::doubleFishRates, 10},
             {testsupport::localDate(2026, 3, 4, 10), std::nullopt, 10}}) {
        SCOPED_TRACE(when.secondsSince1970);
        kit::RunLoop::main().useManualClock(when.secondsSince1970);
        auto active = EventFacade().activeEvent();
        // Confirms the date first, so that a wrong date in the table isn't mistaken for a wrong
        // multiplier.
        ASSERT_EQ(active ? std::optional(active->eventType) : std::nullopt, event);
        Stats fresh;
        fresh.addXp(10);
        EXPECT_EQ(fresh.xp, added);
    }
}

TEST_F(StatsTest, addingLevelsAndProgressFollowTheLevelRule)
{
    Stats fresh;
    fresh.addLevels(0);
    EXPECT_EQ(fresh.xp, 0);
    // Moves to the first point of level 1. Progress is counted from 10 over the 30 points up to
    // 40, so 11 gives 1 / 30.
    fresh.addLevels(1);
    EXPECT_EQ(fresh.xp, 11);
    EXPECT_NEAR(fresh.levelProgress(), 1.0f / 30, 1e-4);
    // 40 is the last point of level 1, where (40 - 10) / 30 would be exactly 1, yet progress must
    // stay below 1 until the level is gained.
    fresh.xp = 40;
    EXPECT_GT(fresh.levelProgress(), 0.99f);
    EXPECT_LT(fresh.levelProgress(), 1.0f);
    // Adding no levels keeps the points instead of dropping them to the level's start at 11.
    fresh.addLevels(0);
    EXPECT_EQ(fresh.xp, 40);
    fresh.addLevels(1);
    EXPECT_EQ(fresh.xp, 41);
    fresh.addLevels(3);
    EXPECT_EQ(fresh.level(), 5);
    EXPECT_EQ(fresh.xp, 251);

    // Experience stops at the top of the range instead of wrapping around.
    fresh.xp = std::numeric_limits<std::int64_t>::max() - 5;
    fresh.addXp(100);
    EXPECT_EQ(fresh.xp, std::numeric_limits<std::int64_t>::max());
    // The current level plus this many would itself overflow, so the sum of levels has to be
    // limited too.
    fresh.addLevels(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ(fresh.xp, std::numeric_limits<std::int64_t>::max());
}

// Food would reach 30 - 150 = -120 and water 80 + 50 = 130; they stop at 0 and 100. An impact
// without a stat or without an amount changes nothing.
TEST_F(StatsTest, impactsAreClampedToEachStatsRange)
{
    stats().food->setValue(30);
    stats().water->setValue(80);
    stats().applyStatImpacts({{StatType::food, -150}, {StatType::water, 50}, {StatType::defence, 50},
                              {std::nullopt, 5}, {StatType::health, std::nullopt}});
    EXPECT_EQ(stats().food->currentValue(), 0);
    EXPECT_EQ(stats().water->currentValue(), 100);
    EXPECT_EQ(stats().defence->value(), 100);
    EXPECT_EQ(stats().health->currentValue(), 100);

    ownItemId("staminaBonusB");
    stats().applyStatImpacts({{StatType::stamina, 50}});
    EXPECT_EQ(stats().stamina->currentValue(), 130);
    // With both bonuses owned the maximum is 115, not 130, and the next impact brings the current
    // 130 down to it.
    ownItemId("staminaBonus");
    stats().applyStatImpacts({{StatType::stamina, 50}});
    EXPECT_EQ(stats().stamina->currentValue(), 115);
    EXPECT_EQ(stats().stamina->maximumValue(), 115);
}

// Two crystals raise the maximum from 100 to 106, 3 for each. Without them a stored 120 reads as
// 100.
TEST_F(StatsTest, achievementCrystalsRaiseTheHealthMaximum)
{
    stats().health = std::make_shared<HealthStat>(120);   // as a save may hold it
    EXPECT_EQ(stats().health->currentValue(), 100);

    own(std::make_shared<SpecialItem>(SpecialItemType::achievement, 2));
    EXPECT_EQ(stats().health->maximumValue(), 106);
    stats().health->setValue(0);
    stats().stamina->setValue(50);
    stats().food->setValue(70);
    // Acts on the shared player: health comes back at half its maximum, 106 / 2 = 53.
    Stats::restoreAfterKnockout();
    EXPECT_EQ(stats().health->currentValue(), 53);
    EXPECT_EQ(stats().food->currentValue(), 0);
    EXPECT_EQ(stats().stamina->currentValue(), 60);

    ownItemId("staminaBonusB");
    stats().replenishAll();
    for (auto [stat, value] : std::vector<std::pair<std::shared_ptr<PlayerStat>, std::int64_t>>{
             {stats().health, 106}, {stats().stamina, 130}, {stats().food, 100}, {stats().water, 100}}) {
        SCOPED_TRACE(stat->displayName());
        EXPECT_EQ(stat->currentValue(), value);
    }
}

// Food starts at 0 in a new game, so its gain of 60 shows as 60, while water and stamina fall from
// 100 to 40.
TEST_F(StatsTest, invincibilityKeepsHealthButNotTheOtherStats)
{
    UserDefaultsFacade::setBool(std::string(AppTestSettings::isStatsInvincibleOnKey), true);
    stats().applyStatImpacts({{StatType::health, -60}, {StatType::water, -60}, {StatType::stamina, -60},
                              {StatType::food, 60}});
    EXPECT_EQ(stats().health->currentValue(), 100);
    EXPECT_EQ(stats().water->currentValue(), 40);
    EXPECT_EQ(stats().stamina->currentValue(), 40);
    EXPECT_EQ(stats().food->currentValue(), 60);
}

TEST_F(StatsTest, aNewGameStartsHungryButAStatMissingFromASaveComesBackFull)
{
    Stats fresh;
    EXPECT_EQ(fresh.food->currentValue(), 0);
    EXPECT_EQ(fresh.level(), 0);

    // Experience is saved as text. Food and stamina are absent and water holds an object of the
    // wrong class, which counts as missing, so all three come back as 100.
    auto decoded = testsupport::decodeForged<Stats>("tarnix.Stats", [](kit::KeyedArchiver& coder) {
        coder.encodeString("500", "xpStatKey");
        coder.encodeObject(std::make_shared<FoodStat>(7), "waterStatKey");     // another class
        coder.encodeObject(std::make_shared<HealthStat>(42), "healthStatKey");
    });
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->xp, 500);
    EXPECT_EQ(decoded->food->storedValue(), 100);
    EXPECT_EQ(decoded->water->storedValue(), 100);
    EXPECT_EQ(decoded->stamina->storedValue(), 100);
    EXPECT_EQ(decoded->health->storedValue(), 42);
    EXPECT_TRUE(decoded->attackMelee && decoded->stealth);

    // A saved food value of 0 must survive the round trip, as it differs from a missing one, which
    // would give 100.
    fresh.xp = 77;
    fresh.water = std::make_shared<WaterStat>(130);   // kept above the maximum, as stored
    auto again = testsupport::roundTrip<Stats>(fresh);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->xp, 77);
    EXPECT_EQ(again->food->storedValue(), 0);
    EXPECT_EQ(again->water->storedValue(), 130);
}

}
}
