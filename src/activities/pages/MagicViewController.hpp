#pragma once
// The magic page of the camp menu and the action page: locked until the player has stood
// at a shrine, then the way to the magic swap page.
#include "activities/pages/SwapEntryViewController.hpp"

namespace tarnix {

class MagicViewController final : public SwapEntryViewController {
public:
    MagicViewController();

    static constexpr const char* storyboardName = "More";
    static constexpr const char* storyboardIdentifier = "MagicViewController";
};

}
