#include "kit/NumberFormat.hpp"

namespace kit {

std::string groupedNumber(std::int64_t value)
{
    // Work on the magnitude as unsigned so that the smallest value has a magnitude too.
    std::uint64_t magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    std::string out;
    int leading = static_cast<int>(digits.size() % 3);
    if (leading == 0) leading = 3;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (static_cast<int>(i) - leading) % 3 == 0) out += ',';
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

}
