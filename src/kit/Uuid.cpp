#include "kit/Uuid.hpp"

#include "kit/Random.hpp"

#include <cstdio>

namespace kit {

std::string makeUuid()
{
    std::uint64_t high = Random::word();
    std::uint64_t low = Random::word();
    high = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;   // version 4
    low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;     // variant 10
    char text[37];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%04X-%012llX",
                  unsigned(high >> 32), unsigned((high >> 16) & 0xFFFF), unsigned(high & 0xFFFF),
                  unsigned(low >> 48), static_cast<unsigned long long>(low & 0xFFFFFFFFFFFFull));
    return text;
}

}
