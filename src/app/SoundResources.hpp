#pragma once

namespace tarnix {

// Tells the kit which sounds the game has and how to make them, so that each plays (and
// the terminal can say so) when first asked for, while a name the game does not have
// stays silent. Only the game's tables are read, when a sound plays: nothing at start.
void registerSoundResources();

}
