#include "kit/TextMetrics.hpp"

namespace kit {
namespace {

// The average advance of a proportional font, as a share of its size.
constexpr double averageAdvance = 0.5;

}

double textWidth(const std::string& text, const Font& font)
{
    std::size_t characters = 0;
    for (const unsigned char byte : text) {
        if ((byte & 0xC0) != 0x80) ++characters;     // continuation bytes belong to the character before
    }
    return static_cast<double>(characters) * font.size * averageAdvance;
}

}
