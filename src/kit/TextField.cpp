#include "kit/TextField.hpp"

namespace kit {

void TextField::type(std::string text)
{
    content = std::move(text);
    sendActions(ControlEvent::editingChanged);
}

std::string TextField::defaultAccessibilityValue() const
{
    // A secret is never read out, only its length.
    if (secureTextEntry) return std::to_string(content.size()) + " characters";
    return content;
}

}
