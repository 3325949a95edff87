#pragma once
// The knocked-out page: the player passed out, and this page says why. Pages that knock
// the player out set the cause before pushing it.
#include "combat/UnconsciousCause.hpp"
#include "kit/ViewController.hpp"

namespace tarnix {

class UnconsciousViewController : public kit::ViewController {
public:
    UnconsciousCause cause = UnconsciousCause::unknown;

    static constexpr const char* storyboardName = "Main";
    static constexpr const char* storyboardIdentifier = "UnconsciousViewController";
};

}
