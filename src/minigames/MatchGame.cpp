/*
 * A hidden row of four items is drawn, guesses are scored against it, and the row itself becomes
 * the prize. startGameIfNone puts the options, and an answer drawn from them, into the temporary
 * state; completedGuess turns a full round into a list that scoreGuess compares with the answer.
 * The same item objects pass from options to answer to loot, so a count set by makeLoot shows in
 * all three. makeLoot must run before payOut, since until then the items carry the count they were
 * built with.
 */
#include "minigames/MatchGame.hpp"

#include "core/ActionType.hpp"
#include "core/NumberFacade.hpp"
#include "core/RandomInt.hpp"
#include "items/FoodItem.hpp"
#include "items/PlayerInventory.hpp"
#include "items/ResourceItem.hpp"
#include "items/SpecialItem.hpp"
#include "quests/PlayerJournal.hpp"
#include "state/Player.hpp"
#include "state/PlayerTemporaryState.hpp"
#include "state/Stats.hpp"

#include <array>

namespace tarnix {
namespace {

constexpr std::size_t slotCount = 4;

// An empty pointer matches nothing, not even another empty one. Comparing ids lets separate
// objects of the same kind match.
bool sameItem(const std::shared_ptr<Item>& a, const std::shared_ptr<Item>& b)
{
    return a && b && a->itemId == b->itemId;
}

// Takes `count` items from the pool, each at a uniform random place, in drawing order.
MatchGameItems drawFrom(MatchGameItems pool, std::size_t count)
{
    MatchGameItems drawn;
    // The pool is a copy, so the caller's list keeps its items. If it runs out early, the result
    // is shorter than count.
    for (std::size_t i = 0; i < count && !pool.empty(); ++i) {
        const auto at = static_cast<std::size_t>(randomInt(static_cast<std::int64_t>(pool.size())));
        drawn.push_back(pool[at]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return drawn;
}

struct RewardRange {
    std::int64_t low;
    std::int64_t high;
};

RewardRange rewardRange(MapType realm)
{
    switch (realm) {
    case MapType::map1: return {25, 50};
    case MapType::map2: return {50, 100};
    case MapType::mapInfinite: return {100, 150};
    }
    // Reached only by a value outside the enumerators, which gets the lowest range.
    return {25, 50};
}

}

std::optional<MatchGameItems> MatchGameCurrentRound::completedGuess() const
{
    if (!guess1 || !guess2 || !guess3 || !guess4) return std::nullopt;
    return MatchGameItems{guess1, guess2, guess3, guess4};
}

// Exact places are settled before misplaced items. With answer A B C D and guess A C E B, slot 0
// is exact and slots 1 and 3 are misplaced, giving counts 1 and 2. The turn's own guess field is
// left empty for the caller to fill.
MatchGameTurn MatchGameCalculator::scoreGuess(const MatchGameItems& answer, const MatchGameItems& guess) const
{
    MatchGameTurn turn;
    const std::size_t slots = std::min(guess.size(), answer.size());
    std::vector<bool> used(answer.size(), false);
    std::vector<bool> exact(slots, false);
    for (std::size_t j = 0; j < slots; ++j) {
        if (!sameItem(guess[j], answer[j])) continue;
        ++turn.correctItemAndPlaceCount;
        turn.correctItemAndPlaceIndexes.push_back(static_cast<int>(j));
        // Marking the answer slot keeps a repeated guess from counting twice: guess B B against
        // answer A B scores slot 1 only, as slot 0 finds no free B.
        used[j] = true;
        exact[j] = true;
    }
    for (std::size_t j = 0; j < slots; ++j) {
        if (exact[j]) continue;
        // Every free answer slot holding the item counts; with four different hidden
        // items at most one can.
        for (std::size_t k = 0; k < answer.size(); ++k) {
            if (used[k] || !sameItem(guess[j], answer[k])) continue;
            ++turn.correctItemWrongPlaceCount;
            turn.correctItemWrongPlaceIndexes.push_back(static_cast<int>(j));
            used[k] = true;
        }
    }
    return turn;
}

MatchGameEvents MatchGameRules::liveEvents(const std::optional<Event>& activeEvent)
{
    MatchGameEvents events;
    // One event has one type, so at most one of the two flags can be set.
    if (!activeEvent || !activeEvent->isUnlocked()) return events;
    events.isAcademiaDoubleEventLive = activeEvent->eventType == EventType::doubleAcademiaResources;
    events.isAnnualTripleEventLive = activeEvent->eventType == EventType::canadaDayTripleAcademia;
    return events;
}

// With four options only their order is unknown, 24 possible rows; six options allow 6 * 5 * 4 * 3
// = 360.
int MatchGameRules::choiceCount(MapType realm)
{
    return realm == MapType::mapInfinite ? 6 : 4;
}

MatchGameItems MatchGameRules::buildOptionPool(int choiceCount)
{
    using F = FoodItemType;
    using R = ResourceItemType;
    constexpr std::array foods{F::sashimi, F::aloeVeraJuice, F::berry, F::cactusFruit,
                               F::meat,    F::neverFruit,    F::sushi, F::water};
    constexpr std::array resources{R::branch, R::wood,  R::stone,    R::flint, R::hide,
                                   R::iceCrystal, R::metal, R::obsidian, R::pearl};
    MatchGameItems pool;
    for (const auto type : foods) pool.push_back(std::make_shared<FoodItem>(type, 1));
    for (const auto type : resources) pool.push_back(std::make_shared<ResourceItem>(type, 1));
    // This only makes the gem a candidate, the 18th beside 17 others, so it reaches the options
    // far less often than every second game.
    if (randomInt(2) == 0) pool.push_back(std::make_shared<SpecialItem>(SpecialItemType::gem, 1));
    // A negative count is raised to 0 before the cast, which would otherwise make it enormous; one
    // above the pool size returns the whole pool.
    return drawFrom(std::move(pool), static_cast<std::size_t>(std::max(choiceCount, 0)));
}

MatchGameItems MatchGameRules::drawAnswer(const MatchGameItems& options)
{
    return drawFrom(options, slotCount);
}

void MatchGameRules::startGameIfNone(PlayerTemporaryState& state, int choiceCount)
{
    // A kept answer must still fill the four slots; a short one would leave the game unwinnable.
    if (state.matchGameAnswer && state.matchGameAnswer->size() == slotCount && state.matchGameOptions) return;
    // Options and answer are replaced together, options first, so that the answer can always be
    // found among the choices offered.
    state.matchGameOptions = buildOptionPool(choiceCount);
    state.matchGameAnswer = drawAnswer(*state.matchGameOptions);
}

// Works on the answer's own items and draws new amounts at each call. A drawn 50 becomes 100 in
// the double event, and the academic's fifth makes it 120.
MatchGameItems MatchGameRules::makeLoot(const MatchGameItems& answer, MapType realm, MatchGameEvents events,
                                        PlayerEnhancement enhancement)
{
    const auto range = rewardRange(realm);
    MatchGameItems loot;
    for (const auto& item : answer) {
        // The gem skips the draw but not the multiplier: in the triple event it pays 3, and a
        // fifth of 3 is cut to 0.
        std::int64_t count = item->itemId == "gem" ? 1 : NumberFacade::randomInt(range.low, range.high);
        // The triple event takes precedence, so the multipliers never combine to six.
        if (events.isAnnualTripleEventLive) count *= 3;
        else if (events.isAcademiaDoubleEventLive) count *= 2;
        // A fifth more, worked in single precision and cut towards zero, so small counts gain nothing.
        if (enhancement == PlayerEnhancement::academic)
            count += static_cast<std::int64_t>(static_cast<float>(count) / 100.0f * 20.0f);
        item->setCount(count);
        loot.push_back(item);
    }
    return loot;
}

std::int64_t MatchGameRules::experience(MapType realm)
{
    return 5 * mapIndex(realm) + 5;
}

// The number of rounds goes only into the journal line; it changes neither loot nor experience.
// Each call pays again.
void MatchGameRules::payOut(const MatchGameItems& loot, std::size_t rounds, MapType realm)
{
    auto& player = Player::shared();
    for (const auto& item : loot) player.inventory->addItem(item, item->count());
    player.journal->addEntryWithGains("Won Academia Game after rounds: " + std::to_string(rounds), ActionType::academia,
                                      std::nullopt, loot);
    player.stats->addXp(experience(realm));
}

}
