#pragma once
// Rich text: runs of text, each with an optional font, colour and alpha, and images set
// in the text by resource name. The plain text puts U+FFFC (the object replacement
// character) where an image stands, as the platform does; whoever prints it for a
// player drops that character.
//
// Positions and ranges count characters (Unicode code points), an image counting as one,
// so they match the plain text character for character. A range reaching past the end
// is cut at the end.
#include "kit/Color.hpp"
#include "kit/Geometry.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kit {

// A font is a name and a size; nothing is drawn with it.
struct Font {
    std::string name;
    double size = 17;
    bool bold = false;
    bool operator==(const Font&) const = default;
};

struct TextAttributes {
    std::optional<Font> font;
    std::optional<Color> color;
    std::optional<double> alpha;
    bool operator==(const TextAttributes&) const = default;
};

struct TextAttachment {
    std::string imageName;                  // empty: the image was missing, a blank gap of the bounds
    Rect bounds;
    bool operator==(const TextAttachment&) const = default;
};

struct TextRange {
    std::size_t location = 0;
    std::size_t length = 0;
    bool operator==(const TextRange&) const = default;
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

    // Puts the other text before the character at the position.
    void insert(const AttributedString& other, std::size_t position);
    // Replaces the attributes over the range.
    void setAttributes(const TextAttributes& attributes, TextRange range);
    // Sets only the attributes given (font, colour, alpha) over the range, keeping the others.
    void addAttributes(const TextAttributes& attributes, TextRange range);

    const std::vector<AttributedRun>& runs() const { return parts; }
    // The characters, with U+FFFC for each image.
    std::string string() const;
    std::size_t length() const;
    bool isEmpty() const { return parts.empty(); }
    // The images, in reading order.
    std::vector<TextAttachment> attachments() const;
    bool operator==(const AttributedString&) const = default;

private:
    // Splits runs so that one starts at the position; returns its index.
    std::size_t splitAt(std::size_t position);
    void mergeNeighbours();
    template <class Change>
    void changeAttributes(TextRange range, Change change);

    std::vector<AttributedRun> parts;
};

}
