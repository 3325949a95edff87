#pragma once
// The actions offered on the action page: what fits the player's square (its realm,
// environment and kingdom), what the player owns, their stamina and quests, the timed
// offers that are due, the active event, the roaming dragon and whether the player is
// signed in to the game network. The list's order is the order of the page's buttons.
#include "core/ActionType.hpp"

#include <vector>

namespace tarnix {

class ActionGenerator {
public:
    // Worked out afresh on every call from the shared player and the settings; it changes
    // nothing but the cooldown stamps that a first reading writes.
    std::vector<ActionType> availableActions() const;
    // Above level 2, once a gift was last opened 20 hours ago and the player has played since.
    bool isGiftDue() const;
    // As the gift, unless a daily quest is already in hand.
    bool isQuestOfferDue() const;

    bool isGameCenterActive = false;   // set by the action page once the network answers

    static constexpr double giftInterval = 72000;
    static constexpr double questOfferInterval = 72000;
    static constexpr double diceGameInterval = 3600;
};

}
