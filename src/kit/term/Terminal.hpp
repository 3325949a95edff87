#pragma once
// What the player's terminal can do. The front end prints plain text unless its output is
// a terminal that shows colour and the player has not asked for none (NO_COLOR). Colour
// only underlines what the words already say.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kit::term {

enum class Style { plain, heading, dimmed, announcement };

class Terminal {
public:
    // The rule itself: a terminal, TERM set and not "dumb", and NO_COLOR unset or empty.
    static bool supportsColour(bool isTerminal, const char* term, const char* noColor);
    // The rule applied to this process's standard output and environment.
    static bool standardOutputSupportsColour();

    // The text wrapped in the style's colour codes, or the text itself without colour.
    // The codes open the line, so that a screen reader speaking new output does not break
    // a line where its style starts.
    static std::string styled(std::string_view text, Style style, bool colour);

    // Lines stay under 80 characters, so that a screen reader reviewing the screen line by
    // line reads whole words rather than the terminal's own breaks.
    static constexpr std::size_t lineWidth = 79;
    // The text broken at spaces into lines of at most `width` characters (not bytes); the
    // lines after the first are indented by two spaces, and a word too long for a line is
    // cut. An empty text gives one empty line.
    static std::vector<std::string> wrapped(std::string_view text, std::size_t width = lineWidth);
    // Each wrapped line styled on its own.
    static std::vector<std::string> styledLines(std::string_view text, Style style, bool colour);
};

}
