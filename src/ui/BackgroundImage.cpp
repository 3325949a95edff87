/*
 * Lays a parchment picture, stretched to the size of the page's view, behind what the view already
 * holds.
 */
#include "ui/BackgroundImage.hpp"

#include "kit/ViewController.hpp"
#include "ui/CustomImageView.hpp"

namespace tarnix {

void BackgroundImage::addBackgroundImage(kit::ViewController& page)
{
    kit::View& view = page.view();
    const kit::Rect frame = view.frame();
    auto background = std::make_shared<CustomImageView>(kit::Rect::make(frame.origin.x, 0, frame.size.width, frame.size.height));
    background->loadImage("parchment_background", kit::ContentMode::scaleToFill);
    kit::View* added = view.addSubview(std::move(background));
    // A newly added subview lies on top, so without this step it would cover the page's controls.
    view.sendSubviewToBack(added);
}

}
