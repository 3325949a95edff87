/*
 * Styles a button from its priority, bullet image and title, and keeps its screen-reader label in
 * step with what it shows. Construction sets the frame and any title before applyStyle, which
 * reads both and passes a found title to configure. Titles then go through setAttributedTitle,
 * which also chooses the label.
 */
#include "ui/CustomButton.hpp"

#include "ui/AttributedStringFacade.hpp"
#include "ui/FontConfig.hpp"
#include "ui/ThemeColor.hpp"

namespace tarnix {

CustomButton::CustomButton(kit::Rect frame)
{
    setFrame(frame);
    applyStyle();
}

CustomButton::CustomButton(std::string laidOutTitle, kit::Rect frame)
{
    setFrame(frame);
    kit::Button::setTitle(std::move(laidOutTitle));
    applyStyle();
}

void CustomButton::configure(bool prioritised, const std::optional<std::string>& bulletImage,
                             const std::optional<std::string>& newTitle, bool isPadded)
{
    isPrioritised = prioritised;
    bulletImageName = bulletImage;
    title = newTitle;

    const kit::Color theme = themeColor();
    if (prioritised) {
        titleFont = FontConfig::boldFont();
        titleColor = kit::Color::yellow();
        backgroundColor = theme;
        layer.borderColor = kit::Color::white();
    } else {
        titleFont = FontConfig::standardFont();
        layer.borderColor = theme;
        titleColor = theme;
        backgroundColor = kit::Color::white();
    }

    // Each branch colours the text with titleColor, so the style above must be set first. With no
    // title and no bullet, the old title keeps the colour it was made with.
    if (newTitle && bulletImage)
        setAttributedTitle(AttributedStringFacade::iconText(bulletImage, *newTitle, titleColor, std::nullopt, isPadded));
    else if (newTitle)
        setAttributedTitle(AttributedStringFacade::colouredText(*newTitle, titleColor, isPadded));
    else if (bulletImage)
        setAttributedTitle(AttributedStringFacade::imageAttachment(*bulletImage));
}

void CustomButton::applyStyle()
{
    // The radius follows the height at this moment: 50 gives 10. A later change of height needs
    // another applyStyle to match.
    layer.cornerRadius = frame().size.height / 5;
    layer.borderWidth = 1;
    layer.borderColor = themeColor();
    titleFont = FontConfig::standardFont();
    // The title the button was laid out with, if any.
    std::optional<std::string> shownTitle;
    if (attributedTitle() && !attributedTitle()->isEmpty())
        shownTitle = attributedTitle()->string();
    else if (kit::Button::title() && !kit::Button::title()->empty())
        shownTitle = kit::Button::title();
    title = shownTitle;
    // Restyling returns a titled button to the plain look without a bullet; a caller that wants
    // priority or a bullet configures it again afterwards.
    if (shownTitle) configure(false, std::nullopt, shownTitle, false);
    titleShrinksToFit = true;
    layer.shadowOpacity = 0.75;
    layer.shadowOffset = {2, 2};
    layer.masksToBounds = false;
}

void CustomButton::setAttributedTitle(std::optional<kit::AttributedString> newTitle)
{
    std::optional<std::string> plain;
    // Read before the title is moved into the base class.
    if (newTitle) plain = newTitle->string();
    kit::Button::setAttributedTitle(std::move(newTitle));
    // Calls the base setter, because this class's own would store the title's characters as the
    // page's label and block later titles from being spoken.
    kit::Button::setAccessibilityLabel(customAccessibilityText ? customAccessibilityText : plain);
}

void CustomButton::setAccessibilityLabel(std::optional<std::string> label)
{
    customAccessibilityText = label;
    kit::Button::setAccessibilityLabel(std::move(label));
}

}
