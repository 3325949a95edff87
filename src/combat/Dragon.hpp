#pragma once
// The one dragon that roams the realm the player is in. It takes a step after each journey
// the player finishes, and attacks once it comes within a square of the player: from then on
// it follows the player, and the attack ends only when a fight against a dragon ends. Only
// its row and column are kept, in the settings store; it stands at that row and column in
// whichever realm the player is. Whether it attacks lasts only for this run.
#include "world/Location.hpp"

namespace tarnix {

class Dragon {
public:
    // Made on first use; the test reset drops it.
    static Dragon& shared();
    virtual ~Dragon() = default;

    // The dragon's square in the player's realm; placed away from the player first when it
    // has never been placed.
    virtual Location currentLocation();
    // Keeps the square's row and column; its realm is not kept.
    virtual void saveLocation(const Location& location);
    // Ends an attack and puts the dragon three squares in from the far corner of the
    // player's realm, on the other side of its middle from the player.
    virtual void placeAwayFromPlayer();
    // One move, after each journey the player finishes: nine times in ten a step of up to
    // two squares each way, else two squares toward the player; kept on the grid. While it
    // attacks it only follows the player. A realm without squares has nowhere to move to.
    virtual void move();
    // Starts the attack when the square is within one of the player's (diagonals too);
    // while attacking, the dragon keeps to the player's square.
    virtual void checkAttack(const Location& location);
    // Keeps the player's square as the dragon's.
    virtual void followPlayer();

    bool isAttacking = false;   // only for this run, never saved

    static constexpr const char* dragonLocationRowKey = "dragonLocationRowKey";
    static constexpr const char* dragonLocationColumnKey = "dragonLocationColumnKey";
};

}
