/*
 * Each setter replaces both forms of the text, so a plain text leaves no old attributes behind.
 */
#include "kit/TextView.hpp"

namespace kit {

void TextView::setText(std::string text)
{
    plain = std::move(text);
    rich.reset();
}

void TextView::setAttributedText(std::optional<AttributedString> text)
{
    // Copied out before the move below.
    plain = text ? text->string() : std::string();
    rich = std::move(text);
}

AccessibilityTraits TextView::defaultAccessibilityTraits() const
{
    return isEditable ? AccessibilityTraits::textEntry : AccessibilityTraits::staticText;
}

}
