#pragma once
// A picture, known by its resource name. Nothing is drawn; the name is what tests and the
// front end read. Not an element for a screen reader unless the page makes it one.
#include "kit/View.hpp"

namespace kit {

class ImageView : public View {
public:
    ImageView() = default;
    explicit ImageView(std::optional<std::string> imageName) : image(std::move(imageName)) {}

    const std::optional<std::string>& imageName() const { return image; }
    void setImageName(std::optional<std::string> name) { image = std::move(name); }
    // Shows the named resource as the manifest knows it (the name, else the name with
    // ".jpg"); with neither, the view is left empty. Says whether an image was found.
    bool setImageNamed(const std::string& name);

protected:
    AccessibilityTraits defaultAccessibilityTraits() const override { return AccessibilityTraits::image; }

private:
    std::optional<std::string> image;
};

}
