#pragma once
#include "kit/AttributedString.hpp"
#include "kit/Image.hpp"

#include <optional>
#include <string>

namespace tarnix {

// Rich text builders: a small icon from the image resources, a space, and the text in the
// game's font with an optional colour. Icons stand 20 × 20 points, 4 below the baseline,
// with rounded corners; an icon whose picture is missing leaves a blank gap.
class AttributedStringFacade {
public:
    static kit::Font defaultFont();

    // The icon alone.
    static kit::AttributedString imageAttachment(const std::string& imageName);
    // [" " when padded] + [icon] + " " + text + [" " when padded]; the padding carries no
    // attributes.
    static kit::AttributedString iconText(const std::optional<std::string>& imageName, const std::string& text,
                                          std::optional<kit::Color> color, std::optional<kit::Font> font,
                                          bool isPadded);
    // [" " when padded] + text + [" " when padded], with no space before the text.
    static kit::AttributedString colouredText(const std::string& text, std::optional<kit::Color> color, bool isPadded);
    // The text with the icon straight after it.
    static kit::AttributedString textWithTrailingImage(const std::string& text, std::optional<kit::Color> color,
                                                       const std::string& imageName);
    // text1 + [icon] + " " + text2.
    static kit::AttributedString twoPartText(const std::string& text1, const std::optional<std::string>& imageName,
                                             const std::string& text2, std::optional<kit::Color> color);
    // " " + text.
    static kit::AttributedString styledText(const std::string& text, std::optional<kit::Font> font, kit::Color color);
    // The picture of the last icon in the text that has one.
    static std::optional<kit::Image> attachedImage(const kit::AttributedString& text);
};

}
