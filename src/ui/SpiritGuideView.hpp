#pragma once
#include "kit/View.hpp"

namespace tarnix {

class CustomButton;
class CustomImageView;
class CustomTextView;

// The guide's parchment panel: the portrait, the message, the longer text behind
// "Learn more", and the close, action and "Learn more" buttons. The facade that shows it
// fills it in; the panel only lays out its parts.
class SpiritGuideView final : public kit::View {
public:
    explicit SpiritGuideView(kit::Rect frame);

    // Outlets: owned by the panel's view tree.
    CustomTextView* detailedTextView = nullptr;
    CustomTextView* summaryTextView = nullptr;
    CustomButton* closeButton = nullptr;
    CustomButton* actionButton = nullptr;
    CustomButton* moreInfoButton = nullptr;
    kit::View* containerView = nullptr;
    CustomImageView* backgroundImageView = nullptr;
    CustomImageView* avatarImageView = nullptr;

    // The lengths the facade sets; the rest of the arrangement follows from them.
    double detailedTextViewHeightConstraint = 0;
    double actionButtonWidthConstraint = 0;
    double closeActionButtonsSeparatorConstraint = 8;   // the gap between close and action
    double moreInfoButtonHeightConstraint = 44;
    double buttonsVerticalSeparatorConstraint = 8;     // the gap above the close and action row
};

}
