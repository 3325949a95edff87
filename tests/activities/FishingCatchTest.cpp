// The worth of a landed fish, the rare extra, and what a landing or an empty cast changes.
#include "activities/FishingCatch.hpp"

#include "activities/ActivitiesTest.hpp"
#include "items/FoodItem.hpp"
#include "items/PlayerInventory.hpp"
#include "items/TameItem.hpp"
#include "quests/FishingQuest.hpp"
#include "quests/JournalEntry.hpp"
#include "quests/PlayerJournal.hpp"
#include "quests/PlayerQuests.hpp"
#include "state/PlayerCustomisation.hpp"
#include "state/PlayerStat.hpp"
#include "state/Stats.hpp"

namespace tarnix {
namespace {

class FishingCatchTest : public ActivitiesTest {
protected:
    // Writes straight to the shared player, so a choice stays in force until the next call; tests
    // that loop over cases must set it each time.
    static void enhance(PlayerEnhancement enhancement)
    {
        Player::shared().customisation->enhancementIndex = static_cast<std::int64_t>(enhancement);
    }
    static std::int64_t owned(std::string_view itemId)
    {
        const auto item = Player::shared().inventory->firstOwnedItem(itemId);
        return item ? item->count() : 0;
    }
    // Needs at least one journal entry, since back() on an empty list is undefined.
    static std::string lastJournalLine() { return Player::shared().journal->journalEntries.back()->comment; }
};

// Flags that are not named here keep their defaults, so each helper switches on a single event.
FishingEventFlags annual() { return {.isAnnualFishingEventActive = true}; }
FishingEventFlags doubled() { return {.isDoubleFishEventActive = true}; }

}

// The multipliers work on the whole count of 49: 2 for the double event, 3 for the annual one and
// 3 more for a critical catch. With both events on, the annual factor alone applies, giving 147
// and not 294.
TEST_F(FishingCatchTest, fishCountScalesByDepthSizeAndSpeedThenByEventAndCritical)
{
    struct Case {
        LandedFish fish;
        FishingEventFlags events;
        bool critical;
        std::int64_t count;
    };
    const LandedFish best{590, 60, 4};   // just above a sand top of 600
    for (const auto& [fish, events, critical, count] : std::vector<Case>{
             {best, {}, false, 49},                      // never 50
             {{170, 30, 1}, {}, false, 1},               // small, slow, near the surface
             {{60, 30, 1}, {}, false, 0},
             {best, doubled(), false, 98},
             {best, annual(), false, 147},
             {best, {true, true, false, false}, false, 147},   // the two never combine
             {best, {}, true, 147},
             {best, doubled(), true, 294},               // times 6
             {best, annual(), true, 441},                // times 9
         }) {
        SCOPED_TRACE(count);
        EXPECT_EQ(FishingCatch::fishCount(fish, 600, events, critical), count);
    }
}

TEST_F(FishingCatchTest, theFishCatcherAddsAFifthAfterEveryMultiplierAndTheInfiniteRealmGivesSashimi)
{
    // The bonus is a whole fifth, rounded down: 4 fish gain nothing, while 441 gain 88 and become
    // 529. A base of 0 still yields an entry, which front() relies on.
    for (const auto& [base, plain, withBonus] : std::vector<std::array<std::int64_t, 3>>{{10, 10, 12}, {4, 4, 4}, {0, 0, 0}, {441, 441, 529}}) {
        SCOPED_TRACE(base);
        enhance(PlayerEnhancement::undecided);
        EXPECT_EQ(FishingCatch::catchList(base, MapType::map1, {}).front()->count(), plain);
        enhance(PlayerEnhancement::fishCatcher);
        EXPECT_EQ(FishingCatch::catchList(base, MapType::map1, {}).front()->count(), withBonus);
    }
    EXPECT_EQ(FishingCatch::catchList(5, MapType::map2, {}).front()->itemId, "sushi");
    // The fish comes first in the list and the rare item after it; the landing text and the
    // inventory are both fed from this list.
    const auto infinite = FishingCatch::catchList(5, MapType::mapInfinite, RareCatch{std::make_shared<TameItem>(TameItemType::tame2, 1)});
    ASSERT_EQ(infinite.size(), 2u);
    EXPECT_EQ(infinite[0]->itemId, "sashimi");
    EXPECT_EQ(infinite[1]->itemId, "tame2");
}

TEST_F(FishingCatchTest, theRareRollTriesTheRingThenGemsThenATame)
{
    // A draw of 20 is 0 only against odds of 20: the enchants festival (25) with the enchanter.
    script({20});
    // This cast misses the ring and goes on past its single scripted draw, so the ring flag is the
    // one thing checked.
    EXPECT_FALSE(FishingCatch::rareCatch({.isEnchantsAnnualEventActive = true}).isEnchantmentCaught);
    enhance(PlayerEnhancement::enchanter);
    script({20});
    // The enchanter shortens the festival's odds from 25 to 20, so the same draw now hits, and the
    // roll ends there with no gem or tame.
    const auto ring = FishingCatch::rareCatch({.isEnchantsAnnualEventActive = true});
    EXPECT_TRUE(ring.isEnchantmentCaught);
    EXPECT_EQ(ring.item->itemId, "enchant2");
    EXPECT_FALSE(ring.isGemCaught || ring.isTameCaught);
    enhance(PlayerEnhancement::undecided);

    // Without events the ring is 1 in 500, enchant drops 1 in 50; then the gems, 1 in 65.
    script({1, 0});
    // The first draw misses the ring and the second hits the gems. The event also sets how many
    // gems are given: 3 in the annual event, 2 in the double one.
    auto gems = FishingCatch::rareCatch(annual());
    EXPECT_TRUE(gems.isGemCaught);
    EXPECT_EQ(gems.item->count(), 3);
    // The 65 would hit the gems if the ring roll missed, so this also shows that the ring is tried
    // first.
    script({50, 65});
    gems = FishingCatch::rareCatch({.isEnchantDropsEventActive = true});
    EXPECT_TRUE(gems.isEnchantmentCaught) << "50 is 0 against the drops event's 50";
    script({1, 0});
    EXPECT_EQ(FishingCatch::rareCatch(doubled()).item->count(), 2);

    script({1, 1, 0});
    const auto tame = FishingCatch::rareCatch({});
    EXPECT_TRUE(tame.isTameCaught);
    EXPECT_EQ(tame.item->itemId, "tame2");
    // When every roll misses, the item is null, so callers must test it before use.
    script({1, 1, 1});
    EXPECT_EQ(FishingCatch::rareCatch({}).item, nullptr);
}

TEST_F(FishingCatchTest, noSecondTame2IsEverCaught)
{
    Player::shared().inventory->addItem(std::make_shared<TameItem>(TameItemType::tame2, 1), 1);
    // The third draw would win the tame if it were rolled. The tame already owned stops the roll
    // before it draws, which is why two draws are used.
    script({1, 1, 0});
    const auto rare = FishingCatch::rareCatch({});
    EXPECT_EQ(rare.item, nullptr);
    EXPECT_FALSE(rare.isTameCaught);
    EXPECT_EQ(drawsTaken(3), 2u) << "no tame roll while one is owned";
}

// The stamina, experience and quest steps do not depend on the number of fish, so an empty list
// entry has to go through the same path as a full one.
TEST_F(FishingCatchTest, aLandingOfNoFishStillCostsStaminaGivesExperienceAndCountsOnceForTheKingdom)
{
    standIn(MapType::map1, 12, 25);
    Player::shared().customisation->playerName = "Eve";
    const auto here = location().currentThrone();
    auto local = std::make_shared<FishingQuest>(QuestCategory::regular);
    local->throneType = here;
    local->currentFishedCount = 0;
    auto elsewhere = std::make_shared<FishingQuest>(QuestCategory::regular);
    // Picks a kingdom that differs from the player's whichever one the square belongs to, so this
    // quest must stay at 0.
    elsewhere->throneType = here == ThroneType::a ? ThroneType::b : ThroneType::a;
    elsewhere->currentFishedCount = 0;
    // Replaces the whole list, so no other active quest can take part in the landing.
    Player::shared().quests->activeQuests = {local, elsewhere};
    auto& stats = *Player::shared().stats;
    stats.stamina->setValue(50);
    const auto xp = stats.xp;

    const auto list = FishingCatch::catchList(0, MapType::map1, {});
    const auto header = FishingCatch::landCatch(list, {});
    EXPECT_EQ(header, "Eve caught  0 Sushi. ");
    // Holds whether a zero count leaves no item behind or one with a count of 0, as the helper
    // returns 0 for both.
    EXPECT_EQ(owned("sushi"), 0);
    EXPECT_EQ(stats.stamina->currentValue(), 46);
    EXPECT_EQ(stats.xp, xp + 3);
    EXPECT_EQ(local->currentFishedCount, 1);
    EXPECT_EQ(elsewhere->currentFishedCount, 0);
    // The expected line names the stamina cost and the catch; the 3 experience points are given
    // without being listed as an impact.
    EXPECT_EQ(lastJournalLine(), PlayerJournal::textWithGains("Caught a fish!", std::vector<StatImpact>{{StatType::stamina, -4}}, list));

    const auto twelve = FishingCatch::catchList(12, MapType::map1, {});
    FishingCatch::landCatch(twelve, {});
    EXPECT_EQ(owned("sushi"), 12);
    EXPECT_EQ(local->currentFishedCount, 2) << "a landing counts once, whatever it gave";
}

// A failed cast costs the same 4 stamina as a landing, and its journal line is built with no item
// list at all, not with an empty one.
TEST_F(FishingCatchTest, anEmptyCastCostsStaminaAndSaysCaughtNothing)
{
    auto& stats = *Player::shared().stats;
    stats.stamina->setValue(50);
    FishingCatch::failedCast();
    EXPECT_EQ(stats.stamina->currentValue(), 46);
    EXPECT_EQ(lastJournalLine(), PlayerJournal::textWithGains("Caught nothing", std::vector<StatImpact>{{StatType::stamina, -4}}, std::nullopt));
}

}
