/*
 * Builds the pop-up card in layers: veil at the back, parchment above it, content on top. The
 * constructor lays the two background layers, and setContainerView adds or replaces the content.
 * The two static methods only compute frames, in the coordinates of the page's own view.
 */
#include "ui/PopupView.hpp"

#include "kit/BlurView.hpp"
#include "kit/Window.hpp"
#include "ui/CustomImageView.hpp"

namespace tarnix {
namespace {

constexpr double popupInset = 10;

}

PopupView::PopupView(kit::Rect frame)
    : kit::View(frame)
{
    accessibilityViewIsModal = true;
    addBackground();
}

kit::Rect PopupView::frameOver(const kit::View& pageView)
{
    // A page of 400 by 800 gives a card of 390 by 790, placed at (5, 5) when the page's bounds
    // start at zero.
    const kit::Rect page = pageView.frame();
    const kit::Size size{page.size.width - popupInset, page.size.height - popupInset};
    const kit::Point centre = pageView.bounds().center();
    return kit::Rect{{centre.x - size.width / 2, centre.y - size.height / 2}, size};
}

kit::Rect PopupView::placedOver(kit::Rect frame, const kit::View& pageView, double top)
{
    const kit::Point centre = pageView.bounds().center();
    return kit::Rect{{centre.x - frame.size.width / 2, top}, frame.size};
}

void PopupView::addBackground()
{
    auto parchment = std::make_shared<CustomImageView>(bounds());
    parchment->layer.cornerRadius = 10;
    parchment->layer.borderColor = kit::Color::darkGray();
    parchment->layer.borderWidth = 1;
    parchment->layer.masksToBounds = true;
    parchment->backgroundColor = kit::Color::rgba(246.0 / 255, 246.0 / 255, 248.0 / 255, 1);
    parchment->loadImage("parchment_background", kit::ContentMode::scaleAspectFill);
    // The order counts: the veil is sent to the back after the parchment and so ends up behind it.
    sendSubviewToBack(addSubview(std::move(parchment)));

    // The veil is screen-sized around the card's centre, so it covers the page beyond it.
    auto veil = std::make_shared<kit::BlurView>(kit::BlurStyle::extraLight);
    veil->setFrame(kit::mainScreenBounds());
    veil->setCenter(center());
    veil->alpha = 0.75;
    sendSubviewToBack(addSubview(std::move(veil)));
}

void PopupView::setContainerView(std::shared_ptr<kit::View> content)
{
    // The old content leaves first, so that two never lie on top of each other. The new content
    // must not be null, as its frame is set straight away.
    if (containerView) containerView->removeFromSuperview();
    content->setFrame(bounds());
    containerView = addSubview(std::move(content));
}

}
