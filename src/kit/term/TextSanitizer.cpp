#include "kit/term/TextSanitizer.hpp"

#include "kit/TextScan.hpp"

#include <algorithm>
#include <cctype>
#include <cstdint>

namespace kit::term {
namespace {

constexpr char32_t invalidCharacter = 0xFFFFFFFF;

// Decodes one UTF-8 character at `at`, moving past it; an invalid sequence gives `invalidCharacter`
// and moves past its first byte only, so that the next valid character is kept.
char32_t decode(std::string_view text, std::size_t& at)
{
    const auto byte = [&](std::size_t index) { return static_cast<std::uint8_t>(text[index]); };
    const std::uint8_t lead = byte(at);
    if (lead < 0x80) {
        ++at;
        return lead;
    }
    std::size_t length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, smallest = 0x10000;
    } else {
        ++at;
        return invalidCharacter;
    }
    if (at + length > text.size()) {
        ++at;
        return invalidCharacter;
    }
    for (std::size_t index = 1; index < length; ++index) {
        const std::uint8_t next = byte(at + index);
        if ((next & 0xC0) != 0x80) {
            ++at;
            return invalidCharacter;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not text.
    if (value < smallest || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) {
        ++at;
        return invalidCharacter;
    }
    at += length;
    return value;
}

bool isLineBreakOrTab(char32_t c)
{
    return c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r' || c == 0x85 || c == 0x2028 ||
           c == 0x2029;
}

bool isControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// Invisible characters that change how the rest of a line shows or is read: the bidi
// marks, embeddings, overrides and isolates (a name could reorder what follows it), the
// zero-width characters and byte-order mark, and the invisible annotation marks.
bool isFormatCharacter(char32_t c)
{
    return c == 0x061C || c == 0x180E || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2060 && c <= 0x206F) || c == 0xFEFF || (c >= 0xFFF9 && c <= 0xFFFB);
}

// Code points that are never characters, in any plane.
bool isNonCharacter(char32_t c)
{
    return (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

// The commands that carry a string up to a terminator: OSC, DCS, SOS, PM and APC, in the
// 7-bit form (the letter after ESC) and the 8-bit form.
bool startsStringCommand(char32_t c)
{
    return c == ']' || c == 'P' || c == 'X' || c == '^' || c == '_' || c == 0x9D || c == 0x90 || c == 0x98 ||
           c == 0x9E || c == 0x9F;
}

// Skips a string command's body up to and including BEL, ESC \ or the 8-bit ST.
void skipStringBody(std::string_view text, std::size_t& at)
{
    while (at < text.size()) {
        const char32_t c = decode(text, at);
        if (c == 0x07 || c == 0x9C) return;
        if (c == 0x1B) {
            if (at < text.size() && text[at] == '\\') ++at;
            return;
        }
    }
}

// Skips a control sequence's parameter and intermediate bytes and its final byte. A byte
// that cannot be part of the sequence ends it and is read again as text.
void skipControlSequence(std::string_view text, std::size_t& at)
{
    while (at < text.size()) {
        const auto c = static_cast<std::uint8_t>(text[at]);
        if (c >= 0x20 && c <= 0x3F) {
            ++at;
        } else {
            if (c >= 0x40 && c <= 0x7E) ++at;
            return;
        }
    }
}

// Skips what follows an ESC: a control sequence, a string command, or an escape with
// intermediate bytes and one final byte.
void skipEscape(std::string_view text, std::size_t& at)
{
    if (at >= text.size()) return;
    const auto c = static_cast<std::uint8_t>(text[at]);
    if (c == '[') {
        ++at;
        skipControlSequence(text, at);
    } else if (startsStringCommand(c)) {
        ++at;
        skipStringBody(text, at);
    } else {
        while (at < text.size() && static_cast<std::uint8_t>(text[at]) >= 0x20 &&
               static_cast<std::uint8_t>(text[at]) <= 0x2F) {
            ++at;
        }
        if (at < text.size() && static_cast<std::uint8_t>(text[at]) >= 0x30 &&
            static_cast<std::uint8_t>(text[at]) <= 0x7E) {
            ++at;
        }
    }
}

void appendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Whether the text's last sentence runs on: it ends with a letter, a figure, a bracket or a
// quote rather than a stop, a colon or a dash.
bool endsWithoutStop(std::string_view text)
{
    const auto end = text.find_last_not_of(' ');
    if (end == std::string_view::npos) return false;
    const auto last = static_cast<unsigned char>(text[end]);
    return std::isalnum(last) || last == ')' || last == '"' || last == '\'';
}

}

void sanitize(std::string& text)
{
    if (!isPrintableAscii(text)) text = sanitizedText(text);
}

std::string sanitizedText(std::string_view text)
{
    // Most texts are plain printable ASCII, which is kept as it is.
    if (isPrintableAscii(text)) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    bool spacePending = false;     // a line break or tab, written only between words
    int breaks = 0;                // line breaks since the last character written
    while (at < text.size()) {
        const char32_t c = decode(text, at);
        if (c == invalidCharacter || c == 0xFFFC || isFormatCharacter(c) || isNonCharacter(c)) continue;
        if (c == 0x1B) {
            skipEscape(text, at);
        } else if (c == 0x9B) {
            skipControlSequence(text, at);
        } else if (startsStringCommand(c) && c >= 0x80) {
            skipStringBody(text, at);
        } else if (isLineBreakOrTab(c)) {
            spacePending = !out.empty();
            if (c == '\n' || c == 0x2029) ++breaks;
        } else if (!isControl(c)) {
            if (c == ' ' && spacePending) continue;
            // A paragraph that ends without its stop gets one, so that it is not read as one
            // sentence with the next ("Level 2\n\nYou found": "Level 2. You found"). A single
            // line break may fall inside a sentence (a verse, a wrapped line): a blank.
            if (spacePending && breaks >= 2 && c >= 'A' && c <= 'Z' && endsWithoutStop(out)) {
                while (out.back() == ' ') out.pop_back();
                out += '.';
            }
            if (spacePending && out.back() != ' ' && c != ' ') out += ' ';
            spacePending = false;
            breaks = 0;
            appendUtf8(out, c);
        }
    }
    return out;
}

}
