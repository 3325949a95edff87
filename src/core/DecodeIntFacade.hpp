#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kit { class KeyedUnarchiver; }

namespace tarnix {

// The tolerant integer read used when decoding archived stats: saved games have held a
// number, a numeric text or a plain integer under the same key over the years.
class DecodeIntFacade {
public:
    static std::int64_t decodeInt(const kit::KeyedUnarchiver& coder, const std::string& key, std::int64_t defaultValue);
    // An optional sign and one or more digits, nothing else, within 64 bits.
    static std::optional<std::int64_t> parseInteger(std::string_view text);
};

}
