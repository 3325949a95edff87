/*
 * Puts a label in the standard font and copies its attributed text's characters into the
 * screen-reader label, clearing that label when there is no text.
 */
#include "ui/CustomLabel.hpp"

#include "ui/FontConfig.hpp"

namespace tarnix {

CustomLabel::CustomLabel(kit::Rect frame)
{
    setFrame(frame);
    font = FontConfig::standardFont();
}

void CustomLabel::setAttributedText(std::optional<kit::AttributedString> text)
{
    kit::Label::setAttributedText(std::move(text));
    const auto& shown = attributedText();
    setAccessibilityLabel(shown ? std::optional<std::string>(shown->string()) : std::nullopt);
}

}
