#pragma once
#include "ui/CustomImageView.hpp"

namespace tarnix {

// The landscape behind the action page: a square picture as large as the page's longer
// side that drifts left for 20 seconds, then right for 20, while its timer runs.
class ScrollingBackgroundImageView : public CustomImageView {
public:
    explicit ScrollingBackgroundImageView(const kit::View& pageView);
    ~ScrollingBackgroundImageView() override;   // stops the drift

    // Restarts the drift; the first one starts at once.
    void startAnimation();
    // One drift across, then the direction turns for the next.
    void animationSwitch();

    std::optional<kit::Rect> parentViewFrame;
    std::shared_ptr<kit::Timer> animationTimer;
    double singleAnimationDuration = 20;   // seconds of one drift, and the timer's interval
    bool isImageTravellingLeft = true;
    double backgroundImageSize = 0;        // side of the square picture
};

}
