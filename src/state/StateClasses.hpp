#pragma once

namespace tarnix {

// Registers every class of the saved player with the archive's class registry: the player
// and its own parts, and the items, world, combat and quest classes saved inside it. Call
// at start-up before a saved player is read; calling again does no harm.
void registerStateClasses();

// Lets the world, combat and quest rules read and write the shared player (its location,
// items, redraw flags, fighting values, health, unfinished fight, level, experience and
// journal) instead of stand-ins, and the look follow its banner colour. Call at start-up;
// resetting the shared instances undoes it.
void installSharedPlayer();

// Lets the combat rules read and fill the encounter records of the object store, and the
// world count kills from them, so that The Beyond's hidden squares open once enough sharks
// or dragons fall. Call at start-up; resetting the shared instances undoes it.
void installEnemyEncounters();

}
