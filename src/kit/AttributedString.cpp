/*
 * Stores a styled text as a list of runs, each either UTF-8 text with one look or a single image.
 * Positions and ranges count code points, not bytes, and an image counts as one. Edits inside the
 * text cut runs at the wanted positions with splitAt, work on whole runs, and let mergeNeighbours
 * restore the rule that no text run is empty and no two neighbouring text runs look alike.
 * Appending keeps that rule by looking only at the seam.
 */
#include "kit/AttributedString.hpp"

#include <algorithm>

namespace kit {
namespace {

bool isContinuationByte(char byte)
{
    // Continuation bytes have the form 10xxxxxx, so the top two bits decide: 0xA9 is one, the lead
    // byte 0xC3 is not.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

std::size_t characterCount(const std::string& text)
{
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char byte) { return !isContinuationByte(byte); }));
}

// The byte offset of the character at the position (the end when past it).
std::size_t byteOffset(const std::string& text, std::size_t position)
{
    std::size_t characters = 0;
    for (std::size_t byte = 0; byte < text.size(); ++byte) {
        // Offsets thus land on the start of a character. For position 1 in "éa", byte 0 is
        // character 0, byte 1 is skipped and byte 2 is returned.
        if (isContinuationByte(text[byte])) continue;
        if (characters == position) return byte;
        ++characters;
    }
    return text.size();
}

std::size_t runLength(const AttributedRun& run)
{
    return run.attachment ? 1 : characterCount(run.text);
}

}

AttributedString::AttributedString(std::string text, TextAttributes attributes)
{
    // An empty text makes no run, and its attributes are dropped with it.
    if (!text.empty()) parts.push_back(AttributedRun{std::move(text), std::move(attributes), std::nullopt});
}

AttributedString AttributedString::image(std::string imageName, Rect bounds, TextAttributes attributes)
{
    AttributedString result;
    result.parts.push_back(AttributedRun{{}, std::move(attributes), TextAttachment{std::move(imageName), bounds}});
    return result;
}

void AttributedString::append(const AttributedString& other)
{
    // A vector must not be given its own elements to insert, and joining at the seam would change
    // the text being read.
    if (&other == this) {
        const AttributedString copy = other;
        append(copy);
        return;
    }
    // Both are merged already: only the runs where they meet may become one. Merging the
    // whole string again made a text built piece by piece cost its pieces squared.
    auto from = other.parts.begin();
    if (from != other.parts.end() && !parts.empty() && !parts.back().attachment && !from->attachment &&
        parts.back().attributes == from->attributes) {
        parts.back().text += from->text;
        ++from;
    }
    parts.insert(parts.end(), from, other.parts.end());
}

AttributedString& AttributedString::operator+=(const AttributedString& other)
{
    append(other);
    return *this;
}

AttributedString AttributedString::operator+(const AttributedString& other) const
{
    AttributedString result = *this;
    result.append(other);
    return result;
}

void AttributedString::insert(const AttributedString& other, std::size_t position)
{
    // A position past the end gives the end, so the text is then appended.
    const auto at = static_cast<std::ptrdiff_t>(splitAt(position));
    parts.insert(parts.begin() + at, other.parts.begin(), other.parts.end());
    mergeNeighbours();
}

void AttributedString::setAttributes(const TextAttributes& attributes, TextRange range)
{
    changeAttributes(range, [&attributes](TextAttributes& run) { run = attributes; });
}

void AttributedString::addAttributes(const TextAttributes& attributes, TextRange range)
{
    changeAttributes(range, [&attributes](TextAttributes& run) {
        // Attributes left unset keep the run's own value, so a colour can be added without losing
        // the font; setAttributes replaces the whole look.
        if (attributes.font) run.font = attributes.font;
        if (attributes.color) run.color = attributes.color;
        if (attributes.alpha) run.alpha = attributes.alpha;
    });
}

template <class Change>
void AttributedString::changeAttributes(TextRange range, Change change)
{
    const std::size_t total = length();
    const std::size_t start = std::min(range.location, total);
    // Limiting the length to what is left avoids overflow in location + length. In a text of 5,
    // location 3 with a huge length ends at 5.
    const std::size_t end = start + std::min(range.length, total - start);
    if (start == end) return;
    // The start is cut first, as the later cut only adds runs behind it and first stays right. For
    // location 2 and length 2 in "abcdef", the cuts give "ab", "cdef" and then "ab", "cd", "ef";
    // first is 1, last is 2, and only "cd" changes.
    const std::size_t first = splitAt(start);
    const std::size_t last = splitAt(end);
    for (std::size_t index = first; index < last; ++index) change(parts[index].attributes);
    mergeNeighbours();
}

// Makes a run begin at the position and returns its index. An existing boundary is used without a
// cut, and a position at or past the end gives parts.size(). A cut leaves two neighbours with the
// same look, so callers merge afterwards.
std::size_t AttributedString::splitAt(std::size_t position)
{
    std::size_t start = 0;
    for (std::size_t index = 0; index < parts.size(); ++index) {
        const std::size_t length = runLength(parts[index]);
        if (position == start) return index;
        if (position < start + length) {
            // Only text runs are longer than one character, so only they are ever split.
            auto& run = parts[index];
            const std::size_t cut = byteOffset(run.text, position - start);
            // The tail copies what it needs and the head is trimmed before the insert, which may
            // move the runs and leave the reference dangling.
            AttributedRun tail{run.text.substr(cut), run.attributes, std::nullopt};
            run.text.erase(cut);
            parts.insert(parts.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(tail));
            return index + 1;
        }
        start += length;
    }
    return parts.size();
}

void AttributedString::mergeNeighbours()
{
    // Neighbouring text runs with the same look become one, so equal texts compare equal
    // however they were put together.
    std::vector<AttributedRun> merged;
    for (auto& run : parts) {
        // Skipping an empty text run lets the runs on either side of it merge with each other.
        if (!run.attachment && run.text.empty()) continue;
        if (!run.attachment && !merged.empty() && !merged.back().attachment && merged.back().attributes == run.attributes) {
            merged.back().text += run.text;
        } else {
            merged.push_back(std::move(run));
        }
    }
    parts = std::move(merged);
}

std::string AttributedString::string() const
{
    std::string text;
    // An image adds one character here, as it does in length(), so positions counted in this text
    // match those the editing methods take.
    for (const auto& run : parts) text += run.attachment ? std::string(objectReplacementCharacter) : run.text;
    return text;
}

std::size_t AttributedString::length() const
{
    std::size_t total = 0;
    for (const auto& run : parts) total += runLength(run);
    return total;
}

std::vector<TextAttachment> AttributedString::attachments() const
{
    std::vector<TextAttachment> found;
    for (const auto& run : parts) {
        if (run.attachment) found.push_back(*run.attachment);
    }
    return found;
}

}
