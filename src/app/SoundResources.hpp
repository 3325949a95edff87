#pragma once

namespace tarnix {

// Puts every sound the game has in the resource manifest and hands the kit the game's way
// of making them, so that each plays (and the terminal can say so) when first asked for,
// while a name the game does not have stays silent.
void registerSoundResources();

}
