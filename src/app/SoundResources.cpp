/*
 * Installs the existence check and the maker through which kit::Audio reaches the game's sounds.
 */
#include "app/SoundResources.hpp"

#include "kit/Audio.hpp"
#include "ui/GameSounds.hpp"

namespace tarnix {

void registerSoundResources()
{
    kit::Audio::setResourceExists(hasGameSound);
    kit::Audio::setSoundMaker(makeGameSound);
}

}
