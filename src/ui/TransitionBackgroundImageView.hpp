#pragma once
#include "ui/CustomImageView.hpp"

namespace tarnix {

// The full-page picture that the map page cross-fades during a journey: a square as tall
// as the page.
class TransitionBackgroundImageView : public CustomImageView {
public:
    explicit TransitionBackgroundImageView(kit::Rect parentViewFrame);

    std::optional<kit::Rect> parentViewFrame;
    std::shared_ptr<kit::Timer> animationTimer;
    double singleAnimationDuration = 1.0;   // seconds of one cross-fade
};

}
