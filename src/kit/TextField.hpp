#pragma once
// One line the player types into. Typing sends editing-changed; setting the text from
// code does not, as on the platform.
#include "kit/AttributedString.hpp"
#include "kit/Control.hpp"

namespace kit {

class TextField : public Control {
public:
    const std::string& text() const { return content; }
    void setText(std::string text) { content = std::move(text); }
    // What the player types: replaces the text and sends editing-changed. Text past
    // maximumLength is cut at a character boundary, and the player is told.
    void type(std::string text);

    std::size_t maximumLength = 0;     // characters the player may type; 0 for any number

    std::string placeholder;
    bool secureTextEntry = false;
    Font font;

protected:
    bool defaultIsAccessibilityElement() const override { return true; }
    std::string defaultAccessibilityLabel() const override { return placeholder; }
    std::string defaultAccessibilityValue() const override;
    AccessibilityTraits defaultAccessibilityTraits() const override { return AccessibilityTraits::textEntry; }

private:
    std::string content;
};

}
