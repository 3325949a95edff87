/*
 * Uses the parent's height for both sides of the picture, and keeps the whole parent frame.
 */
#include "ui/TransitionBackgroundImageView.hpp"

namespace tarnix {

TransitionBackgroundImageView::TransitionBackgroundImageView(kit::Rect parentFrame)
    : CustomImageView(kit::Rect::make(0, 0, parentFrame.size.height, parentFrame.size.height)),
      parentViewFrame(parentFrame)
{
}

}
