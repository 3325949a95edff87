/*
 * Holds one text in two forms that are set together, and answers the accessibility defaults from
 * the plain form and from whether it can be edited.
 */
#pragma once
// A scrolling block of text, editable or not. A screen reader hears its text as the value.
#include "kit/AttributedString.hpp"
#include "kit/Label.hpp"
#include "kit/ScrollView.hpp"

namespace kit {

class TextView : public ScrollView {
public:
    const std::string& text() const { return plain; }
    void setText(std::string text);
    const std::optional<AttributedString>& attributedText() const { return rich; }
    void setAttributedText(std::optional<AttributedString> text);

    // Also picks the default trait: text entry when true, static text when false.
    bool isEditable = true;
    bool isSelectable = true;
    Font font;
    Color textColor = Color::black();
    TextAlignment textAlignment = TextAlignment::natural;

protected:
    bool defaultIsAccessibilityElement() const override { return true; }
    std::string defaultAccessibilityValue() const override { return plain; }
    AccessibilityTraits defaultAccessibilityTraits() const override;

private:
    std::string plain;
    // None after setText; when set, plain holds its string.
    std::optional<AttributedString> rich;
};

}
