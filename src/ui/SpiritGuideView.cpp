#include "ui/SpiritGuideView.hpp"

#include "kit/Button.hpp"
#include "kit/ImageView.hpp"
#include "kit/TextView.hpp"

namespace tarnix {

SpiritGuideView::SpiritGuideView(kit::Rect frame) : kit::View(frame)
{
    containerView = addNew<kit::View>(bounds());
    backgroundImageView = containerView->addNew<kit::ImageView>();
    avatarImageView = containerView->addNew<kit::ImageView>();
    summaryTextView = containerView->addNew<kit::TextView>();
    detailedTextView = containerView->addNew<kit::TextView>();
    moreInfoButton = containerView->addNew<kit::Button>();
    closeButton = containerView->addNew<kit::Button>();
    actionButton = containerView->addNew<kit::Button>();
}

}
