#pragma once
#include "ui/CustomImageView.hpp"

#include <memory>
#include <optional>

namespace tarnix {

class AnimatingImageViewDelegate {
public:
    virtual ~AnimatingImageViewDelegate() = default;
    virtual void animationFinished() = 0;   // a flight has ended
};

// A picture (an item won) that flies into place and tells its delegate when it lands.
class AnimatingImageView : public CustomImageView {
public:
    using CustomImageView::CustomImageView;

    // From the start point, optionally popping first to a random spot of the pop area at
    // 100 × 100, then shrinking to a 20 × 20 square on the target.
    void animate(std::optional<kit::Rect> popArea, bool removeWhenDone, kit::Point startPoint, kit::Point targetPoint);
    void finishAnimation(bool removeWhenDone);

    std::weak_ptr<AnimatingImageViewDelegate> delegate;   // the page; not owned

private:
    void flyToTarget(bool removeWhenDone, kit::Point targetPoint);
};

// A picture the fishing page moves to and fro; it only carries the state.
class BouncingImageView : public CustomImageView {
public:
    using CustomImageView::CustomImageView;

    bool isMovingRight = true;
    std::int64_t speed = 1;
};

}
