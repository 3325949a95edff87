#pragma once

namespace tarnix {

// Registers the combat records that are saved with the player (the unfinished fight) with
// the archive's class registry. Safe to call more than once; start-up and tests call it.
void registerCombatClasses();

}
