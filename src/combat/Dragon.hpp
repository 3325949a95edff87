#pragma once
// The one dragon that roams the realm the player is in. Only its row and column are kept, in
// the settings store; it stands at that row and column in whichever realm the player is.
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
    // One move, after each journey the player finishes.
    // FIXME: the least the action page needs until the roaming dragon is built: it never
    // moves, so it never attacks.
    virtual void move();

    bool isAttacking = false;   // only for this run

    static constexpr const char* dragonLocationRowKey = "dragonLocationRowKey";
    static constexpr const char* dragonLocationColumnKey = "dragonLocationColumnKey";
};

}
