#pragma once
// Where story scrolls are found that no page of their own gives: the first one lies on the
// start square.
namespace tarnix {

class PlayerInventory;
class PlayerLocation;

class StoryScrolls final {
public:
    StoryScrolls() = delete;

    // Gives "An Introduction" to a player who stands on the start square and owns none;
    // true when it was given.
    static bool giveStartScroll(PlayerInventory& inventory, const PlayerLocation& location);
};

}
