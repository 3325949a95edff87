#pragma once
// Short-lived flags that pages pass to each other through the shared player. Never saved;
// loading a game or resetting it leaves them as they are.
#include <memory>
#include <optional>
#include <vector>

namespace tarnix {

class Item;
class MapKeyLocation;
class TaskDetails;

class PlayerTemporaryState {
public:
    bool isEnemyTryingToAttack = false;                 // an attack is offered on the action page
    bool isJustFinishedJourney = false;                 // the action page handles the arrival next
    bool isJustUsedMount = false;                       // that journey was made riding
    bool isJustTravelledTheSeas = false;                // that journey ended on an ocean square
    std::shared_ptr<MapKeyLocation> autoTravelDestination;   // the key place to travel to; null for none
    bool isInfiniteMapRefreshNeeded = false;            // a new generated map needs drawing
    bool isAtlantisOrHiveMapSectionRefreshNeeded = false;
    bool isJustClearedGatherArea = false;
    std::optional<std::vector<std::shared_ptr<Item>>> matchGameOptions;   // the guessing game's offer
    std::optional<std::vector<std::shared_ptr<Item>>> matchGameAnswer;
    std::shared_ptr<TaskDetails> nextTaskDetails;       // the action page's last suggestion; null for none
};

// Unlock queries grouped with the player; it holds no data and is never saved.
class PlayerUnlocks {
};

}
