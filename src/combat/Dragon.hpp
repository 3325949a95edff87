#pragma once
// The one dragon that roams the map of the player's realm. When it comes within a square
// of the player it attacks, and the action page offers nothing but the fight against it.
// Whether it attacks lives only in memory: every run starts with the dragon roaming.
//
// FIXME: only what the action page needs until the roaming dragon is built: it never
// moves, so it never attacks.
namespace tarnix {

class Dragon {
public:
    static Dragon& shared();

    // One move, after each journey the player finishes.
    void move();

    bool isAttacking = false;
};

}
