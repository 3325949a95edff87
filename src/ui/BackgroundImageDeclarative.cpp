/*
 * Stacks a picture and an optional content view in one view that starts at the screen's size. The
 * constructor adds the picture first, so the content lies over it, and layoutSubviews then gives
 * both the full bounds.
 */
#include "ui/BackgroundImageDeclarative.hpp"

#include "kit/ImageView.hpp"
#include "kit/Resources.hpp"
#include "kit/Window.hpp"

#include <utility>

namespace tarnix {

BackgroundImageDeclarative::BackgroundImageDeclarative(std::string imageName, double opacity,
                                                       std::shared_ptr<kit::View> content)
    : kit::View(kit::mainScreenBounds()), imageName(std::move(imageName)), opacity(opacity)
{
    // A picture that does not ship draws nothing; the content still shows.
    auto shown = kit::Resources::shared().contains(this->imageName) ? std::optional(this->imageName) : std::nullopt;
    picture = addNew<kit::ImageView>(std::move(shown));
    // Filling can make the picture larger than its frame, so the overhang is clipped.
    picture->contentMode = kit::ContentMode::scaleAspectFill;
    picture->clipsToBounds = true;
    picture->alpha = opacity;
    picture->accessibilityElementsHidden = true;
    if (content) this->content = addSubview(std::move(content));
    layoutSubviews();
}

void BackgroundImageDeclarative::layoutSubviews()
{
    picture->setFrame(bounds());
    // A null content was not added, and the member stays null.
    if (content) content->setFrame(bounds());
}

}
