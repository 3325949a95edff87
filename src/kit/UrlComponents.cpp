/*
 * Splits an address into its parts without decoding percent escapes. The characters of the whole
 * text are checked first; then the fragment and query are cut from the end, the scheme and
 * authority from the front, and what is left is the path. An absent part stays unset, while one
 * whose mark is there with nothing after it is set but empty.
 */
#include "kit/UrlComponents.hpp"

#include <cctype>

namespace kit {
namespace {

bool isHex(char c)
{
    // The cast matters: isxdigit is undefined for a negative char.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

bool isAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The characters an address may carry as they are; the rest must be percent escaped.
bool isAllowed(char c)
{
    if (isAlpha(c) || isDigit(c)) return true;
    return std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
}

bool hasOnlyAllowedCharacters(std::string_view text)
{
    for (std::size_t index = 0; index < text.size(); ++index) {
        const char c = text[index];
        if (!isAllowed(c)) return false;
        // An escape needs two more characters: "%4" has size 2, so 0 + 2 >= 2 refuses it, while
        // "%41" passes.
        if (c == '%' && (index + 2 >= text.size() || !isHex(text[index + 1]) || !isHex(text[index + 2]))) return false;
    }
    return true;
}

std::optional<std::string> schemeOf(std::string_view text)
{
    const auto colon = text.find(':');
    // A colon at the front or after a first character that is no letter makes no scheme, but not
    // an error either: "/a:b" is all path.
    if (colon == std::string_view::npos || colon == 0 || !isAlpha(text[0])) return std::nullopt;
    for (const char c : text.substr(0, colon)) {
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    return std::string(text.substr(0, colon));
}

}

std::optional<UrlComponents> UrlComponents::parse(std::string_view text)
{
    if (!hasOnlyAllowedCharacters(text)) return std::nullopt;
    UrlComponents parts;
    // The fragment goes before the query because it may hold a question mark: "a?b#c?d" gives the
    // query "b" and the fragment "c?d".
    if (const auto hash = text.find('#'); hash != std::string_view::npos) {
        parts.fragment = std::string(text.substr(hash + 1));
        text = text.substr(0, hash);
    }
    if (const auto question = text.find('?'); question != std::string_view::npos) {
        parts.query = std::string(text.substr(question + 1));
        text = text.substr(0, question);
    }
    parts.scheme = schemeOf(text);
    if (parts.scheme) text.remove_prefix(parts.scheme->size() + 1);
    if (text.substr(0, 2) == "//") {
        text.remove_prefix(2);
        const auto slash = text.find('/');
        std::string_view authority = text.substr(0, slash);
        // The slash stays with the path; without one, the path is empty.
        text = slash == std::string_view::npos ? std::string_view() : text.substr(slash);
        // The last @ divides, so "a@b@c" gives the user "a@b" and the host "c".
        if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
            parts.user = std::string(authority.substr(0, at));
            authority.remove_prefix(at + 1);
        }
        std::string_view host = authority;
        std::string_view port;
        bool hasPort = false;
        // Colons inside brackets belong to the host: "[::1]:80" gives the host "[::1]", brackets
        // kept, and the port "80".
        if (!authority.empty() && authority.front() == '[') {
            const auto close = authority.find(']');
            if (close == std::string_view::npos) return std::nullopt;
            host = authority.substr(0, close + 1);
            const auto after = authority.substr(close + 1);
            if (!after.empty()) {
                if (after.front() != ':') return std::nullopt;
                port = after.substr(1);
                hasPort = true;
            }
        } else if (const auto colon = authority.find(':'); colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
            hasPort = true;
        }
        if (host.find_first_of("[]") != std::string_view::npos && host.front() != '[') return std::nullopt;
        // Digits only, with no limit on the value; an empty port, as in "h:", passes.
        for (const char c : port) {
            if (!isDigit(c)) return std::nullopt;
        }
        parts.host = std::string(host);
        if (hasPort) parts.port = std::string(port);
    } else if (text.find_first_of("[]") != std::string_view::npos) {
        return std::nullopt;
    }
    parts.path = std::string(text);
    return parts;
}

std::string UrlComponents::description() const
{
    std::string text = "{";
    const auto add = [&text](std::string_view name, const std::string& value) {
        // A size above 1 means that a part already follows the brace.
        if (text.size() > 1) text += ", ";
        text.append(name).append(" = ").append(value);
    };
    if (scheme) add("scheme", *scheme);
    if (user) add("user", *user);
    if (host) add("host", *host);
    if (port) add("port", *port);
    add("path", path);
    if (query) add("query", *query);
    if (fragment) add("fragment", *fragment);
    return text + "}";
}

}
