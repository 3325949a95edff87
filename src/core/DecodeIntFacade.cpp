#include "core/DecodeIntFacade.hpp"

#include "kit/KeyedArchiver.hpp"

#include <charconv>

namespace tarnix {

std::int64_t DecodeIntFacade::decodeInt(const kit::KeyedUnarchiver& coder, const std::string& key, std::int64_t defaultValue)
{
    if (auto number = coder.decodeNumber(key)) return *number;
    if (auto text = coder.decodeString(key)) {
        if (auto parsed = parseInteger(*text)) return *parsed;
    }
    // Only a stored scalar can still be read as an integer; a text that did not parse
    // or an object gives the default.
    switch (coder.storedKind(key)) {
    case kit::StoredKind::boolean:
    case kit::StoredKind::integer:
    case kit::StoredKind::real:
        return coder.decodeInteger(key);
    default:
        return defaultValue;
    }
}

std::optional<std::int64_t> DecodeIntFacade::parseInteger(std::string_view text)
{
    // from_chars takes a minus sign but not a plus sign.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}
