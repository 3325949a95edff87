/*
 * Shows, tints and flashes a picture while remembering the untinted one. Loading and showing store
 * defaultImage, tintImage derives coloredImage from it, and the picture changes go through show,
 * which keeps the base view's image name and shown together. Flashing is separate: a repeating
 * timer calls flashImage, which changes the alpha and not the picture.
 */
#include "ui/CustomImageView.hpp"

#include "core/ImageFacade.hpp"
#include "kit/Resources.hpp"
#include "kit/RunLoop.hpp"
#include "kit/WeakRef.hpp"

namespace tarnix {
namespace {

constexpr double flashInterval = 0.5;

}

CustomImageView::CustomImageView(kit::Rect frame)
    : kit::ImageView()
{
    setFrame(frame);
    layer.shadowOpacity = 0.75;
    layer.shadowOffset = {2, 2};
    layer.masksToBounds = false;
}

CustomImageView::~CustomImageView()
{
    if (flashingTimer) flashingTimer->invalidate();
}

void CustomImageView::loadImage(const std::string& name, kit::ContentMode mode)
{
    contentMode = mode;
    const auto found = kit::Resources::shared().imageNamed(name);
    if (!found) {
        show(std::nullopt);
        return;
    }
    defaultImage = kit::Image{*found, {}};
    show(defaultImage);
}

void CustomImageView::clearImage()
{
    defaultImage.reset();
    coloredImage.reset();
    show(std::nullopt);
}

void CustomImageView::showImage(const kit::Image& image, kit::ContentMode mode)
{
    contentMode = mode;
    defaultImage = image;
    show(image);
}

void CustomImageView::tintImage(kit::Color color)
{
    if (!defaultImage) return;
    // Starts from the untinted picture, so a second tint replaces the first instead of mixing with
    // it.
    coloredImage = ImageFacade::tint(*defaultImage, color);
    show(coloredImage);
}

void CustomImageView::setFlashing(bool isOn, bool isFullFade)
{
    // The old timer goes first, even when flashing is switched on again, so two timers cannot
    // toggle the same picture.
    if (flashingTimer) {
        flashingTimer->invalidate();
        flashingTimer.reset();
    }
    if (isOn) {
        flashingTimer = kit::Timer::scheduledTimer(flashInterval, true,
                                                   [weak = kit::weakRef(this), isFullFade](kit::Timer&) {
                                                       // The timer holds the view weakly; a strong hold
                                                       // would form a cycle, since the view owns the timer.
                                                       if (auto self = weak.lock()) self->flashImage(isFullFade);
                                                   });
        return;
    }
    if (!isImageOn) {
        alpha = 1;
        isImageOn = true;
    }
}

void CustomImageView::flashImage(bool isFullFade)
{
    if (isImageOn)
        alpha = isFullFade ? 0 : alphaOnValue * 0.5;
    else
        alpha = alphaOnValue;
    isImageOn = !isImageOn;
}

void CustomImageView::show(std::optional<kit::Image> image)
{
    // The name is copied out before the image is moved away below.
    setImageName(image ? std::optional<std::string>(image->name) : std::nullopt);
    shown = std::move(image);
}

}
