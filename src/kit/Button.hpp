#pragma once
// A button with a title and an image name. A screen reader hears its title (else its
// image name) unless the page gives it a label of its own.
#include "kit/AttributedString.hpp"
#include "kit/Control.hpp"

namespace kit {

class Button : public Control {
public:
    Button() = default;
    explicit Button(std::string title) : titleText(std::move(title)) {}

    const std::optional<std::string>& title() const { return titleText; }
    void setTitle(std::optional<std::string> title) { titleText = std::move(title); }
    const std::optional<AttributedString>& attributedTitle() const { return richTitle; }
    virtual void setAttributedTitle(std::optional<AttributedString> title) { richTitle = std::move(title); }
    const std::optional<std::string>& imageName() const { return image; }
    void setImageName(std::optional<std::string> name) { image = std::move(name); }

    Color titleColor = Color::systemBlue();
    Font titleFont;
    bool titleShrinksToFit = false;

protected:
    bool defaultIsAccessibilityElement() const override { return true; }
    std::string defaultAccessibilityLabel() const override;
    AccessibilityTraits defaultAccessibilityTraits() const override { return AccessibilityTraits::button; }

private:
    std::optional<std::string> titleText;
    std::optional<AttributedString> richTitle;
    std::optional<std::string> image;
};

}
