#pragma once

namespace tarnix {

// Puts the game's music and sounds in the resource manifest, so that the sound stand-in
// plays them (and the terminal can say so) while a name the game does not have stays silent.
void registerSoundResources();

}
