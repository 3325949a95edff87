#pragma once
// The fishing page, opened from the action page on the water with a fishing rod.
//
// FIXME: until fishing is built the game registers a titled stand-in of this class, so
// that the action page can open it as it will.
#include "kit/ViewController.hpp"

#include <memory>

namespace tarnix {

// What the fishing page may tell the page that opened it; the action page answers none of it.
class FishingViewControllerDelegate {
public:
    virtual ~FishingViewControllerDelegate() = default;
};

class FishingViewController : public kit::ViewController {
public:
    std::weak_ptr<FishingViewControllerDelegate> delegate;   // the page that opened it

    static constexpr const char* storyboardName = "Actions";
    static constexpr const char* storyboardIdentifier = "FishingViewController";
};

}
