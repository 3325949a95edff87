#include "kit/term/Terminal.hpp"

#include "kit/TextScan.hpp"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace kit::term {
namespace {

constexpr std::string_view continuation = "  ";

std::size_t characters(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    }
    return count;
}

// The byte length of the first `count` characters.
std::size_t bytesOf(std::string_view text, std::size_t count)
{
    std::size_t at = 0;
    for (std::size_t seen = 0; at < text.size(); ++at) {
        if ((static_cast<unsigned char>(text[at]) & 0xC0) != 0x80 && seen++ == count) break;
    }
    return at;
}

// Most texts have one blank between words, none at either end and only characters of a
// byte: their lines are cut at the last blank that fits, whole spans at a time. False for
// any other text, and for a word longer than a line, which `wrapped` cuts its own way.
bool wrapPlain(std::string_view text, std::size_t width, std::vector<std::string>& lines)
{
    if (text.empty() || text.front() == ' ' || text.back() == ' ' || hasDoubleSpace(text) || !isAscii(text)) return false;
    std::size_t start = 0;
    std::size_t room = width;
    while (text.size() - start > room) {
        const std::size_t limit = start + room;   // the first character that does not fit
        const std::size_t end = text[limit] == ' ' ? limit : text.rfind(' ', limit);
        if (end == std::string_view::npos || end <= start) return false;
        std::string line = lines.empty() ? std::string() : std::string(continuation);
        line.append(text.substr(start, end - start));
        lines.push_back(std::move(line));
        start = end + 1;
        room = width - continuation.size();
    }
    std::string line = lines.empty() ? std::string() : std::string(continuation);
    line.append(text.substr(start));
    lines.push_back(std::move(line));
    return true;
}

}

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

namespace kit::term {

std::vector<std::string> Terminal::wrapped(std::string_view text, std::size_t width)
{
    width = std::max(width, continuation.size() + 1);
    std::vector<std::string> lines;
    if (wrapPlain(text, width, lines)) return lines;
    lines.clear();
    std::string line;
    // Counts kept as the line grows, so that a word of megabytes is not counted again for
    // every line it is cut into.
    std::size_t lineCharacters = 0;
    bool lineHasWord = false;
    const auto finishLine = [&] {
        lines.push_back(std::move(line));
        line = std::string(continuation);
        lineCharacters = continuation.size();
        lineHasWord = false;
    };
    std::size_t start = 0;
    while (start <= text.size()) {
        auto end = text.find(' ', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty()) {
            if (end == text.size()) break;
            continue;
        }
        std::size_t wordCharacters = characters(word);
        if (lineHasWord && lineCharacters + 1 + wordCharacters > width) finishLine();
        if (lineHasWord) {
            line += ' ';
            ++lineCharacters;
        }
        // A word longer than a whole line is cut where the line ends.
        while (lineCharacters + wordCharacters > width) {
            const auto room = width - lineCharacters;
            const auto fits = bytesOf(word, room);
            line.append(word.substr(0, fits));
            word.remove_prefix(fits);
            wordCharacters -= room;
            finishLine();
        }
        line.append(word);
        lineCharacters += wordCharacters;
        lineHasWord = true;
    }
    if (lineHasWord || lines.empty()) lines.push_back(lineHasWord ? std::move(line) : std::string());
    return lines;
}

std::vector<std::string> Terminal::styledLines(std::string_view text, Style style, bool colour)
{
    auto lines = wrapped(text);
    if (!colour || style == Style::plain) return lines;
    for (auto& line : lines) line = styled(line, style, colour);
    return lines;
}

}
