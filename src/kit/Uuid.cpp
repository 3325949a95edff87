#include "kit/Uuid.hpp"

#include "kit/Random.hpp"

#include <cstddef>

namespace kit {

std::string makeUuid()
{
    std::uint64_t high = Random::word();
    std::uint64_t low = Random::word();
    high = (high & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;   // version 4
    low = (low & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;     // variant 10
    // Written by hand: each item loaded from a save makes one, and a formatted print costs
    // many times more.
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text(36, '-');
    auto put = [&text](std::size_t at, std::uint64_t bits, int count) {
        for (int i = count - 1; i >= 0; --i, bits >>= 4) text[at + static_cast<std::size_t>(i)] = digits[bits & 0xF];
    };
    put(0, high >> 32, 8);
    put(9, high >> 16, 4);
    put(14, high, 4);
    put(19, low >> 48, 4);
    put(24, low, 12);
    return text;
}

}
