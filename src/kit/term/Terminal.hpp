#pragma once
// What the player's terminal can do. The front end prints plain text unless its output is
// a terminal that shows colour and the player has not asked for none (NO_COLOR). Colour
// only underlines what the words already say.
#include <string>
#include <string_view>

namespace kit::term {

enum class Style { plain, heading, dimmed, announcement };

class Terminal {
public:
    // The rule itself: a terminal, TERM set and not "dumb", and NO_COLOR unset or empty.
    static bool supportsColour(bool isTerminal, const char* term, const char* noColor);
    // The rule applied to this process's standard output and environment.
    static bool standardOutputSupportsColour();

    // The text wrapped in the style's colour codes, or the text itself without colour.
    static std::string styled(std::string_view text, Style style, bool colour);
};

}
