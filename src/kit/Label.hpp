#pragma once
// A line or block of text. Setting the text replaces the rich text and the other way
// round; text() is always the plain characters.
#include "kit/AttributedString.hpp"
#include "kit/View.hpp"

namespace kit {

enum class TextAlignment { natural, left, center, right, justified };

class Label : public View {
public:
    Label() = default;
    explicit Label(std::string text) { setText(std::move(text)); }

    const std::string& text() const { return plain; }
    void setText(std::string text);
    const std::optional<AttributedString>& attributedText() const { return rich; }
    virtual void setAttributedText(std::optional<AttributedString> text);

    Font font;
    Color textColor = Color::black();
    TextAlignment textAlignment = TextAlignment::natural;
    int numberOfLines = 1;
    bool adjustsFontSizeToFitWidth = false;
    double minimumScaleFactor = 0;

protected:
    bool defaultIsAccessibilityElement() const override { return true; }
    std::string defaultAccessibilityLabel() const override { return plain; }
    AccessibilityTraits defaultAccessibilityTraits() const override { return AccessibilityTraits::staticText; }

private:
    std::string plain;
    std::optional<AttributedString> rich;
};

}
