#pragma once
#include <cstdint>
#include <string>

namespace kit {

// An integer with thousands grouped by commas: 1234 gives "1,234", -1234567 "-1,234,567".
std::string groupedNumber(std::int64_t value);

}
