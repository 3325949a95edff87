/*
 * Limits typed text, stores it and then notifies, so handlers read the new content.
 */
#include "kit/TextField.hpp"

#include "kit/Accessibility.hpp"

namespace kit {

void TextField::type(std::string text)
{
    bool cut = false;
    if (maximumLength > 0) {
        std::size_t characters = 0;
        for (std::size_t at = 0; at < text.size(); ++at) {
            // Bytes of the form 10xxxxxx continue a UTF-8 character and aren't counted.
            if ((static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) continue;
            // With a limit of 3, the first byte of the fourth character finds the count at 3, and
            // the cut falls just before it.
            if (characters++ == maximumLength) {
                text.resize(at);
                cut = true;
                break;
            }
        }
    }
    content = std::move(text);
    if (cut) {
        Accessibility::post(AccessibilityNotification::announcement,
                            "Only the first " + std::to_string(maximumLength) + " characters were kept.");
    }
    sendActions(ControlEvent::editingChanged);
}

std::string TextField::defaultAccessibilityValue() const
{
    // A secret is never read out, only its length.
    if (secureTextEntry) return std::to_string(content.size()) + " characters";
    return content;
}

}
