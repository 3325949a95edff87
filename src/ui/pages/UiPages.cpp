/*
 * Registers a factory for the music room, which makes a new page, owned by a shared_ptr, on each
 * call.
 */
#include "ui/pages/UiPages.hpp"

#include "kit/Storyboards.hpp"
#include "ui/pages/MusicRoomViewController.hpp"

namespace tarnix {

void registerUiPages(kit::Storyboards& storyboards)
{
    storyboards.registerScene("Actions", "MusicRoomViewController",
                              [] { return std::make_shared<MusicRoomViewController>(); });
}

}
