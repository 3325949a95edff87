/*
 * Turns identifiers, item names and outside text into text fit for display. Letter case, blanks
 * and vowels are judged byte by byte in ASCII, independent of the locale, so the bytes of other
 * UTF-8 characters pass through unchanged. The capping function strips control characters first
 * and counts afterwards, so removed characters do not use up the limit.
 */
#include "core/TextUtilities.hpp"

namespace tarnix {
namespace {

bool isCapital(char character)
{
    return character >= 'A' && character <= 'Z';
}

bool isBlank(char character)
{
    return character == ' ' || character == '\t' || character == '\n' || character == '\r' || character == '\f' ||
           character == '\v';
}

char upper(char character)
{
    return character >= 'a' && character <= 'z' ? static_cast<char>(character - 'a' + 'A') : character;
}

char lower(char character)
{
    return isCapital(character) ? static_cast<char>(character - 'A' + 'a') : character;
}

}

std::string camelCaseToWords(std::string_view identifier)
{
    std::string spaced;
    // Enough even if every character is a capital and gains a blank.
    spaced.reserve(identifier.size() * 2);
    for (char character : identifier) {
        if (isCapital(character)) spaced += ' ';
        spaced += character;
    }
    // Capitalise each word: its first letter upper case, the rest lower case.
    bool atWordStart = true;
    // "attackMelee" has become "attack Melee" and now turns into "Attack Melee"; in a run of
    // capitals each letter is a word, so "doubleXP" ends as "Double X P".
    for (char& character : spaced) {
        if (isBlank(character)) {
            atWordStart = true;
            continue;
        }
        character = atWordStart ? upper(character) : lower(character);
        atWordStart = false;
    }
    return spaced;
}

std::string withIndefiniteArticle(std::string_view name)
{
    if (name.empty() || name.starts_with("The ")) return std::string(name);
    // A last word ending in a single "s" is a plural: "Boots", "Pies"; "Cross" is not.
    const bool isPlural = name.size() >= 2 && name.back() == 's' && name[name.size() - 2] != 's';
    // "Boots" stays as it is, while "Cross" goes on to become "a Cross" and "Axe" becomes "an
    // Axe".
    if (isPlural) return std::string(name);
    const bool isVowel = std::string_view("AEIOUaeiou").find(name.front()) != std::string_view::npos;
    return (isVowel ? "an " : "a ") + std::string(name);
}

std::string withFullStop(std::string_view text)
{
    // When there is nothing but blanks the search returns npos, and npos + 1 wraps to 0, leaving
    // an empty text that ends up as a lone full stop.
    text = text.substr(0, text.find_last_not_of(' ') + 1);
    if (!text.empty() && std::string_view(".!?").find(text.back()) != std::string_view::npos) return std::string(text);
    return std::string(text) + ".";
}

std::string printableText(std::string_view text)
{
    std::string printable;
    printable.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        const auto byte = static_cast<unsigned char>(text[index]);
        // Tabs and line breaks go too, so the result is a single line.
        if (byte < 0x20 || byte == 0x7f) continue;
        // U+0080 to U+009F are written 0xC2 0x80 to 0xC2 0x9F.
        if (byte == 0xc2 && index + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[index + 1]);
            if (next >= 0x80 && next <= 0x9f) {
                // Skips the second byte of the pair as well; left behind, it would be a stray
                // continuation byte.
                ++index;
                continue;
            }
        }
        printable.push_back(text[index]);
    }
    return printable;
}

std::string cappedPrintableText(std::string_view text, std::size_t maxCharacters)
{
    const auto printable = printableText(text);
    std::size_t characters = 0;
    for (std::size_t index = 0; index < printable.size(); ++index) {
        // A character starts at every byte that is not a continuation byte (10xxxxxx).
        if ((static_cast<unsigned char>(printable[index]) & 0xc0) == 0x80) continue;
        // Cuts only when a further character begins, and always on a character boundary. With a
        // limit of 3, "abc" is returned whole and "abcd" becomes "abc" plus the ellipsis, which is
        // not counted in the limit.
        if (characters == maxCharacters) return printable.substr(0, index) + "\u2026";
        ++characters;
    }
    return printable;
}

}
