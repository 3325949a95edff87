/*
 * Builds the panel's view tree once, in the constructor: a container covering the panel holds the
 * pictures, the texts and the buttons, and the outlets point at them.
 */
#include "ui/SpiritGuideView.hpp"

#include "ui/CustomButton.hpp"
#include "ui/CustomImageView.hpp"
#include "ui/CustomTextView.hpp"

namespace tarnix {

SpiritGuideView::SpiritGuideView(kit::Rect frame) : kit::View(frame)
{
    // Made first because every other part is added to it, not to the panel itself.
    containerView = addNew<kit::View>(bounds());
    backgroundImageView = containerView->addNew<CustomImageView>();
    avatarImageView = containerView->addNew<CustomImageView>();
    summaryTextView = containerView->addNew<CustomTextView>(kit::FromCoder{});
    detailedTextView = containerView->addNew<CustomTextView>(kit::FromCoder{});
    moreInfoButton = containerView->addNew<CustomButton>();
    closeButton = containerView->addNew<CustomButton>();
    actionButton = containerView->addNew<CustomButton>();
}

}
