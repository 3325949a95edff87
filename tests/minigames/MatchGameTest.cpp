// The academia game's rules: scoring a guess, drawing the options and the combination,
// and what a win pays, with the draws taken from a scripted source.
#include "minigames/MatchGame.hpp"

#include "items/FoodItem.hpp"
#include "items/PlayerInventory.hpp"
#include "items/ResourceItem.hpp"
#include "items/SpecialItem.hpp"
#include "kit/Random.hpp"
#include "quests/JournalEntry.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Player.hpp"
#include "state/PlayerTemporaryState.hpp"
#include "state/StateFixture.hpp"
#include "state/Stats.hpp"

#include <gmock/gmock.h>

#include <set>

namespace tarnix {
namespace {

using testing::ElementsAre;

// Checks the four-slot guessing game from both ends: how one guess is scored, and how a game is
// drawn, kept and paid for. Tests write items as id strings; items() builds the objects handed to
// the rules, and ids() turns results back into strings so that order can be compared. Chance comes
// from numbers queued in kit::Random and taken in the order the rules ask for them, so a script
// has to be set before the call it feeds. The kept-game and payout tests work on the shared
// Player.
class MatchGameCalculatorTest : public StateFixture {};
class MatchGameRulesTest : public StateFixture {};

// Tries the gem first, then food, then resources. An id that is neither the gem nor a food must be
// a raw value of ResourceItemType, because that last lookup is dereferenced without a check.
std::shared_ptr<Item> item(const std::string& id)
{
    if (id == "gem") return std::make_shared<SpecialItem>(SpecialItemType::gem, 1);
    if (auto food = kit::fromRawValue<FoodItemType>(id)) return std::make_shared<FoodItem>(*food, 1);
    return std::make_shared<ResourceItem>(*kit::fromRawValue<ResourceItemType>(id), 1);
}

MatchGameItems items(const std::vector<std::string>& ids)
{
    MatchGameItems made;
    for (const auto& id : ids) made.push_back(item(id));
    return made;
}

std::vector<std::string> ids(const MatchGameItems& list)
{
    std::vector<std::string> result;
    for (const auto& entry : list) result.push_back(entry->itemId);
    return result;
}

}

TEST_F(MatchGameCalculatorTest, countsRightPlacesThenRightItemsElsewhere)
{
    // The two index lists hold slots of the guess, not of the answer, and a slot stands in at most
    // one of them.
    struct Case {
        std::vector<std::string> guess;
        std::vector<int> exact;
        std::vector<int> elsewhere;
    };
    const auto answer = items({"berry", "wood", "gem", "meat"});
    const std::vector<Case> cases{
        {{"wood", "wood", "meat", "berry"}, {1}, {2, 3}},          // an item twice: its slot counts once
        {{"wood", "berry", "meat", "gem"}, {}, {0, 1, 2, 3}},      // all there, none in place
        {{"stone", "flint", "hide", "pearl"}, {}, {}},
        {{"berry", "wood", "gem", "meat"}, {0, 1, 2, 3}, {}},
        {{"berry", "berry", "berry", "berry"}, {0}, {}},           // the hidden berry is used up in place
        {{"meat", "berry", "berry", "berry"}, {}, {0, 1}},         // each hidden item counts once
    };
    for (const auto& [guess, exact, elsewhere] : cases) {
        SCOPED_TRACE(testing::PrintToString(guess));
        // Exact matches use up their hidden item before the others are looked at. For wood, wood,
        // meat, berry the wood in slot 1 is exact, so the wood in slot 0 finds none left, while
        // meat and berry count as elsewhere. With meat, berry, berry, berry the one hidden berry
        // goes to the earliest berry, slot 1.
        const auto turn = MatchGameCalculator().scoreGuess(answer, items(guess));
        EXPECT_EQ(turn.correctItemAndPlaceIndexes, exact);
        EXPECT_EQ(turn.correctItemWrongPlaceIndexes, elsewhere);
        EXPECT_EQ(turn.correctItemAndPlaceCount, static_cast<std::int64_t>(exact.size()));
        EXPECT_EQ(turn.correctItemWrongPlaceCount, static_cast<std::int64_t>(elsewhere.size()));
    }
}

TEST_F(MatchGameCalculatorTest, aRoundIsCompleteOnlyWithEverySlotFilled)
{
    MatchGameCurrentRound round;
    round.guess1 = item("berry");
    round.guess2 = item("berry");
    // Slot 4 is filled before slot 3 to leave a gap in the middle: three filled slots are not
    // enough, wherever the empty one is.
    round.guess4 = item("wood");
    EXPECT_FALSE(round.completedGuess());
    round.guess3 = item("gem");
    ASSERT_TRUE(round.completedGuess());
    // The guess comes back in slot order, not in the order the slots were filled, and a repeated
    // item is allowed.
    EXPECT_THAT(ids(*round.completedGuess()), ElementsAre("berry", "berry", "gem", "wood"));
}

TEST_F(MatchGameRulesTest, onlyTheAcademiaEventsSetTheirFlags)
{
    // With no event running there is still a result to read, with the double flag off.
    EXPECT_FALSE(MatchGameRules::liveEvents(std::nullopt).isAcademiaDoubleEventLive);
    for (const auto& [type, isDouble, isTriple] : std::vector<std::tuple<EventType, bool, bool>>{
             {EventType::doubleAcademiaResources, true, false},
             {EventType::canadaDayTripleAcademia, false, true},
             {EventType::doubleXp, false, false}}) {
        Event event;
        event.eventType = type;
        const auto events = MatchGameRules::liveEvents(event);
        EXPECT_EQ(events.isAcademiaDoubleEventLive, isDouble);
        EXPECT_EQ(events.isAnnualTripleEventLive, isTriple);
    }
}

TEST_F(MatchGameRulesTest, theOptionsAreDrawnFromThePoolInDrawingOrder)
{
    // The number of options depends on the realm, while the combination keeps its four slots, so
    // six options leave two that are not in it.
    EXPECT_EQ(MatchGameRules::choiceCount(MapType::map1), 4);
    EXPECT_EQ(MatchGameRules::choiceCount(MapType::map2), 4);
    EXPECT_EQ(MatchGameRules::choiceCount(MapType::mapInfinite), 6);

    // The coin lands for the gem; then the last of 18 (the gem), the first of the 17 left,
    // and so on from what remains.
    kit::Random::script({0, 17, 0, 14, 1});
    // Each draw is an index into what is left, and the drawn item is taken out. After the gem and
    // sashimi are gone, index 14 of 16 is obsidian, and index 1 of the remaining 15 is berry, just
    // behind aloeVeraJuice.
    EXPECT_THAT(ids(MatchGameRules::buildOptionPool(4)), ElementsAre("gem", "sashimi", "obsidian", "berry"));

    // No gem: the pool ends at the pearl.
    kit::Random::script({1, 16, 16, 0, 0, 0, 0});
    // Without the gem the pool has 17 items, so index 16 is the pearl. The next 16 meets only 16
    // remaining items and lands on the first, sashimi; the zeros then take the front item each
    // time.
    EXPECT_THAT(ids(MatchGameRules::buildOptionPool(6)),
                ElementsAre("pearl", "sashimi", "aloeVeraJuice", "berry", "cactusFruit", "meat"));
    // Seven numbers are used up: one for the coin and one for each of the six options.
    EXPECT_EQ(kit::Random::scriptedLeft(), 0u);
}

TEST_F(MatchGameRulesTest, theCombinationIsFourDifferentOptions)
{
    const auto options = items({"berry", "wood", "gem", "meat", "stone", "hide"});
    kit::Random::script({5, 0, 3, 1});
    // Drawn without putting back: 5 takes hide, 0 takes berry, 3 takes stone from wood, gem, meat,
    // stone, and 1 takes gem from wood, gem, meat.
    EXPECT_THAT(ids(MatchGameRules::drawAnswer(options)), ElementsAre("hide", "berry", "stone", "gem"));

    // With four options the combination is always all of them.
    const auto four = items({"berry", "wood", "gem", "meat"});
    for (int draw = 0; draw < 20; ++draw) {
        const auto answer = ids(MatchGameRules::drawAnswer(four));
        // Compared as sets because the order may differ from draw to draw; a repeated item would
        // make the set smaller than four and fail.
        EXPECT_EQ(std::set<std::string>(answer.begin(), answer.end()),
                  (std::set<std::string>{"berry", "wood", "gem", "meat"}));
    }
}

TEST_F(MatchGameRulesTest, aKeptGameGoesOnAndANewOneIsDrawnOtherwise)
{
    auto& state = Player::shared().temporaryState;
    // The second argument is the number of options and matters only when a game has to be drawn.
    MatchGameRules::startGameIfNone(state, 6);
    ASSERT_TRUE(state.matchGameOptions && state.matchGameAnswer);
    EXPECT_EQ(state.matchGameOptions->size(), 6u);
    EXPECT_EQ(state.matchGameAnswer->size(), 4u);
    // Copied before the next call, so that a redrawn combination could not change the value it is
    // compared with.
    const auto kept = *state.matchGameAnswer;

    MatchGameRules::startGameIfNone(state, 4);   // on another realm, the same game
    // The items are held by pointer, so equality here means the very same objects, which is
    // stricter than equal ids.
    EXPECT_EQ(*state.matchGameAnswer, kept);
    EXPECT_EQ(state.matchGameOptions->size(), 6u);

    // Both parts are cleared, since a game consists of its options and its combination together.
    state.matchGameAnswer.reset();
    state.matchGameOptions.reset();
    MatchGameRules::startGameIfNone(state, 4);
    EXPECT_EQ(state.matchGameOptions->size(), 4u);
}

TEST_F(MatchGameRulesTest, theLootFollowsTheRealmTheEventsAndTheAcademic)
{
    struct Case {
        MapType realm;
        MatchGameEvents events;
        PlayerEnhancement enhancement;
        // Added to the realm's least amount: 25 on map1, 50 on map2 and 100 on mapInfinite. A draw
        // of 25 on map1 therefore gives 50.
        std::int64_t draw;       // into the realm's range
        std::int64_t itemCount;
        std::int64_t gemCount;
    };
    const MatchGameEvents none;
    const MatchGameEvents doubled{true, false};
    const MatchGameEvents tripled{false, true};
    const MatchGameEvents both{true, true};
    const auto plain = PlayerEnhancement::undecided;
    const auto academic = PlayerEnhancement::academic;
    // The event multiplies first and the academic's fifth is then added to the product. Draw 8 on
    // map1 gives 33, doubled to 66, plus 13 makes 79; adding the fifth before doubling would give
    // 78. Gems follow the event but neither the draw nor the academic bonus.
    const std::vector<Case> cases{
        {MapType::map1, none, plain, 0, 25, 1},
        {MapType::map1, none, plain, 25, 50, 1},
        {MapType::map2, none, plain, 0, 50, 1},
        {MapType::map2, none, plain, 50, 100, 1},
        {MapType::mapInfinite, none, plain, 0, 100, 1},
        {MapType::mapInfinite, none, plain, 50, 150, 1},
        {MapType::map1, doubled, plain, 0, 50, 2},
        {MapType::map1, tripled, plain, 0, 75, 3},
        {MapType::map1, both, plain, 0, 75, 3},              // the festival wins
        {MapType::map1, doubled, academic, 0, 60, 2},        // 50 and a fifth; the gem gains nothing
        {MapType::map1, doubled, academic, 8, 79, 2},        // 66 and 13.2 cut to 13
        {MapType::map1, tripled, academic, 0, 90, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << kit::rawValue(c.realm) << " draw " << c.draw << " expecting " << c.itemCount);
        const auto answer = items({"berry", "gem", "wood", "meat"});
        // One number for each of the three items that are not gems, all equal so that the same
        // count is expected of them.
        kit::Random::script({c.draw, c.draw, c.draw});
        const auto loot = MatchGameRules::makeLoot(answer, c.realm, c.events, c.enhancement);
        ASSERT_EQ(loot.size(), 4u);
        EXPECT_EQ(loot[0], answer[0]);   // the answer's own items, in slot order
        EXPECT_EQ(loot[0]->count(), c.itemCount);
        EXPECT_EQ(loot[1]->count(), c.gemCount);
        EXPECT_EQ(loot[3]->count(), c.itemCount);
    }
}

TEST_F(MatchGameRulesTest, payingOutFillsTheInventoryJournalAndExperience)
{
    auto& player = Player::shared();
    // Experience is checked as a gain over this value, so the test does not depend on what the
    // player starts with.
    const auto before = player.stats->xp;
    auto loot = items({"berry", "gem"});
    loot[0]->setCount(30);
    // The 3 is the number of rounds and shows up in the journal comment; the experience follows
    // from the realm alone, 15 here.
    MatchGameRules::payOut(loot, 3, MapType::mapInfinite);
    EXPECT_EQ(player.inventory->ownedCount(*item("berry")), 30);
    EXPECT_EQ(player.inventory->ownedCount(*item("gem")), 1);
    EXPECT_EQ(player.stats->xp - before, 15);
    ASSERT_FALSE(player.journal->journalEntries.empty());
    EXPECT_THAT(player.journal->journalEntries.back()->comment, testing::StartsWith("Won Academia Game after rounds: 3"));
    EXPECT_EQ(MatchGameRules::experience(MapType::map1), 5);
    EXPECT_EQ(MatchGameRules::experience(MapType::map2), 10);
}

}
