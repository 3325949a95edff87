/*
 * Assembles rich text from runs, each with its own font, colour and perhaps an icon attachment.
 * The builders share one helper for icons and one that resets the font over a whole text, and fall
 * back on the game's standard font when none is given. Spacing is part of the text itself, so the
 * exact spaces each builder adds matter to the layout.
 */
#include "ui/AttributedStringFacade.hpp"

#include "kit/Resources.hpp"
#include "ui/FontConfig.hpp"

namespace tarnix {
namespace {

const kit::Rect iconBounds = kit::Rect::make(0, -4, 20, 20);
constexpr double iconCornerRatio = 0.2;

// Leaves the other two attributes unset, so an icon run carries a font but no colour.
kit::TextAttributes fontOnly(kit::Font font)
{
    return kit::TextAttributes{std::move(font), std::nullopt, std::nullopt};
}

// The icon's picture is the named resource, else the name with ".jpg"; with neither the
// attachment has no picture and keeps its size.
kit::AttributedString icon(const std::string& imageName)
{
    const auto found = kit::Resources::shared().imageNamed(imageName);
    // An empty name stands for a missing picture; attachedImage relies on this to pass over such
    // icons.
    return kit::AttributedString::image(found.value_or(""), iconBounds, fontOnly(AttributedStringFacade::defaultFont()));
}

// Rebuilds the text run by run with one font, keeping each run's other attributes. Icon runs must
// be made again as images, since copying only their text would lose the attachment.
kit::AttributedString withFont(const kit::AttributedString& text, const kit::Font& font)
{
    kit::AttributedString result;
    for (const auto& run : text.runs()) {
        kit::TextAttributes attributes = run.attributes;
        attributes.font = font;
        result += run.attachment ? kit::AttributedString::image(run.attachment->imageName, run.attachment->bounds, attributes)
                                 : kit::AttributedString(run.text, attributes);
    }
    return result;
}

}

kit::Font AttributedStringFacade::defaultFont()
{
    return FontConfig::standardFont();
}

kit::AttributedString AttributedStringFacade::imageAttachment(const std::string& imageName)
{
    return icon(imageName);
}

// With an icon, the text "5" and padding, the result is a space, the icon, " 5" and a space. The
// space before the text is there even without an icon, so padded text with no icon starts with two
// spaces.
kit::AttributedString AttributedStringFacade::iconText(const std::optional<std::string>& imageName,
                                                       const std::string& text, std::optional<kit::Color> color,
                                                       std::optional<kit::Font> font, bool isPadded)
{
    kit::AttributedString result(isPadded ? " " : "");
    if (imageName) result += icon(*imageName);
    result += kit::AttributedString(" " + text, kit::TextAttributes{font.value_or(defaultFont()), color, std::nullopt});
    if (isPadded) result += kit::AttributedString(" ");
    return result;
}

// Uses the default font; a missing colour is passed on as unset.
kit::AttributedString AttributedStringFacade::colouredText(const std::string& text, std::optional<kit::Color> color,
                                                           bool isPadded)
{
    kit::AttributedString result(isPadded ? " " : "");
    result += kit::AttributedString(text, kit::TextAttributes{defaultFont(), color, std::nullopt});
    if (isPadded) result += kit::AttributedString(" ");
    return result;
}

kit::AttributedString AttributedStringFacade::textWithTrailingImage(const std::string& text,
                                                                    std::optional<kit::Color> color,
                                                                    const std::string& imageName)
{
    // The font is applied to the joined text, so the words and the icon run share it.
    return withFont(colouredText(text, color, false) + icon(imageName), defaultFont());
}

// For "Cost", an icon and "10" this gives "Cost", the icon and " 10". With no icon the two texts
// are still parted by the space that iconText adds.
kit::AttributedString AttributedStringFacade::twoPartText(const std::string& text1,
                                                          const std::optional<std::string>& imageName,
                                                          const std::string& text2, std::optional<kit::Color> color)
{
    return withFont(colouredText(text1, color, false) + iconText(imageName, text2, color, std::nullopt, false),
                    defaultFont());
}

// Gives the same leading space as iconText, so lines with and without an icon can be built alike,
// but here a colour is required.
kit::AttributedString AttributedStringFacade::styledText(const std::string& text, std::optional<kit::Font> font,
                                                         kit::Color color)
{
    return kit::AttributedString(" " + text, kit::TextAttributes{font.value_or(defaultFont()), color, std::nullopt});
}

std::optional<kit::Image> AttributedStringFacade::attachedImage(const kit::AttributedString& text)
{
    std::optional<kit::Image> last;
    for (const auto& run : text.runs()) {
        if (run.attachment && !run.attachment->imageName.empty()) {
            // The loop does not stop at the first find: later icons replace earlier ones, and a
            // text with no pictured icon gives no image.
            last = kit::Image{run.attachment->imageName, {}}.with(
                {kit::ImageEffectKind::roundedCorners, {}, iconCornerRatio});
        }
    }
    return last;
}

}
