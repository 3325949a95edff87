/*
 * Stores a label's text, taking the plain characters before the rich text is moved away.
 */
#include "kit/Label.hpp"

namespace kit {

void Label::setText(std::string text)
{
    plain = std::move(text);
    rich.reset();
}

void Label::setAttributedText(std::optional<AttributedString> text)
{
    plain = text ? text->string() : std::string();
    rich = std::move(text);
}

}
