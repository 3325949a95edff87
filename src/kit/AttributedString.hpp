#pragma once
// Rich text: runs of text, each with an optional font, colour and alpha, and images set
// in the text by resource name. The plain text puts U+FFFC (the object replacement
// character) where an image stands, as the platform does; whoever prints it for a
// player drops that character.
#include "kit/Color.hpp"
#include "kit/Geometry.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kit {

struct Font {
    std::string name;
    double size = 17;
    bool operator==(const Font&) const = default;
};

struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> color;
    std::optional<double> alpha;
    bool operator==(const TextAttributes&) const = default;
};

struct TextAttachment {
    std::string imageName;
    Rect bounds;
    bool operator==(const TextAttachment&) const = default;
};

// One run: either text or an image attachment, never both.
struct AttributedRun {
    std::string text;
    TextAttributes attributes;
    std::optional<TextAttachment> attachment;
    bool operator==(const AttributedRun&) const = default;
};

class AttributedString {
public:
    static constexpr const char* objectReplacementCharacter = "\xEF\xBF\xBC";   // U+FFFC in UTF-8

    AttributedString() = default;
    explicit AttributedString(std::string text, TextAttributes attributes = {});
    static AttributedString image(std::string imageName, Rect bounds = {}, TextAttributes attributes = {});

    void append(const AttributedString& other);
    AttributedString& operator+=(const AttributedString& other);
    AttributedString operator+(const AttributedString& other) const;

    const std::vector<AttributedRun>& runs() const { return parts; }
    // The characters, with U+FFFC for each image.
    std::string string() const;
    bool isEmpty() const { return parts.empty(); }
    bool operator==(const AttributedString&) const = default;

private:
    std::vector<AttributedRun> parts;
};

}
