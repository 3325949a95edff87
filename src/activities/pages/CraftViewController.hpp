#pragma once
// The craft tab's first page: locked until the player owns a resource, then the way to
// the crafting swap page.
#include "activities/pages/SwapEntryViewController.hpp"

namespace tarnix {

class CraftViewController final : public SwapEntryViewController {
public:
    CraftViewController();

    static constexpr const char* storyboardName = "Main";
    static constexpr const char* storyboardIdentifier = "CraftViewController";
};

}
