#pragma once
// The academia's guessing game: four different items are hidden in a row, drawn from a
// handful of options; each round the player guesses an item for every slot and hears how
// many are right in place and how many are right elsewhere. Guessing all four wins them.
// The running game is kept in the shared player's temporary state (never saved); a round
// being put together and the scored rounds belong to the page.
#include "core/Event.hpp"
#include "state/PlayerClass.hpp"
#include "world/MapType.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tarnix {

class Item;
class PlayerTemporaryState;

using MatchGameItems = std::vector<std::shared_ptr<Item>>;

// The guess being put together: the item placed in each slot, none in a fresh round.
class MatchGameCurrentRound {
public:
    // The four guessed items, slot 1 first, once every slot holds one.
    std::optional<MatchGameItems> completedGuess() const;

    std::shared_ptr<Item> guess1;
    std::shared_ptr<Item> guess2;
    std::shared_ptr<Item> guess3;
    std::shared_ptr<Item> guess4;
};

// One scored round. Slot numbers are 0-based and ascending.
class MatchGameTurn {
public:
    std::int64_t correctItemAndPlaceCount = 0;
    std::int64_t correctItemWrongPlaceCount = 0;
    std::vector<int> correctItemAndPlaceIndexes;
    std::vector<int> correctItemWrongPlaceIndexes;   // slots of the guess
    MatchGameItems guess;
};

class MatchGameCalculator {
public:
    // Items match by itemId only. The answer holds at least as many items as the guess.
    MatchGameTurn scoreGuess(const MatchGameItems& answer, const MatchGameItems& guess) const;
};

// Which academia events run while the page is open; fixed when it loads.
struct MatchGameEvents {
    bool isAcademiaDoubleEventLive = false;
    bool isAnnualTripleEventLive = false;
};

// The rules of setting up and paying out a game.
class MatchGameRules {
public:
    // Only an unlocked event counts.
    static MatchGameEvents liveEvents(const std::optional<Event>& activeEvent);
    // Six options on the generated realm, four elsewhere.
    static int choiceCount(MapType realm);
    // `choiceCount` distinct options in drawing order; the gem is in half the pools.
    static MatchGameItems buildOptionPool(int choiceCount);
    // Four of the options in a random order.
    static MatchGameItems drawAnswer(const MatchGameItems& options);
    // A game kept from an earlier visit goes on; otherwise new options and answer are drawn.
    static void startGameIfNone(PlayerTemporaryState& state, int choiceCount);
    // Sets each answer item's count to its reward and returns them, slot 1 first: the gem
    // pays 1, any other item the realm's range; then the event multiplier, then the
    // academic's fifth more.
    static MatchGameItems makeLoot(const MatchGameItems& answer, MapType realm, MatchGameEvents events,
                                   PlayerEnhancement enhancement);
    // 5, 10 or 15 by realm, before the experience events.
    static std::int64_t experience(MapType realm);
    // The loot into the shared player's inventory, the journal line and the experience.
    static void payOut(const MatchGameItems& loot, std::size_t rounds, MapType realm);
};

}
