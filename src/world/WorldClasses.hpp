#pragma once

namespace tarnix {

// Makes the world's archived classes known to the keyed unarchiver. Call once at start-up,
// before a saved player is read; calling again does no harm.
void registerWorldClasses();

}
