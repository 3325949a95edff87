#include "kit/term/Terminal.hpp"

#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace kit::term {

bool Terminal::supportsColour(bool isTerminal, const char* term, const char* noColor)
{
    if (!isTerminal) return false;
    if (noColor && *noColor) return false;
    return term && *term && std::strcmp(term, "dumb") != 0;
}

bool Terminal::standardOutputSupportsColour()
{
    return supportsColour(isatty(STDOUT_FILENO) == 1, std::getenv("TERM"), std::getenv("NO_COLOR"));
}

std::string Terminal::styled(std::string_view text, Style style, bool colour)
{
    const char* code = nullptr;
    switch (style) {
    case Style::plain: break;
    case Style::heading: code = "\x1b[1m"; break;
    case Style::dimmed: code = "\x1b[2m"; break;
    case Style::announcement: code = "\x1b[36m"; break;
    }
    if (!colour || !code || text.empty()) return std::string(text);
    return code + std::string(text) + "\x1b[0m";
}

}
