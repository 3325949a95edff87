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
    spaced.reserve(identifier.size() * 2);
    for (char character : identifier) {
        if (isCapital(character)) spaced += ' ';
        spaced += character;
    }
    // Capitalise each word: its first letter upper case, the rest lower case.
    bool atWordStart = true;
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

}
