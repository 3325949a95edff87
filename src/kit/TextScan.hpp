#pragma once
// Quick looks over a text eight bytes at a time. Every text the front end reads is checked
// for blanks to drop, characters to make safe and characters wider than a byte; most need
// nothing done, and finding that out byte by byte was a good part of reading a page.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace kit {
namespace textScan {

constexpr std::uint64_t ones = 0x0101010101010101ULL;
constexpr std::uint64_t highs = 0x8080808080808080ULL;

inline std::uint64_t wordAt(const char* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// The high bit of each byte of `word` that equals `byte`, and no other (no carry crosses a byte).
inline std::uint64_t bytesEqual(std::uint64_t word, unsigned char byte)
{
    const std::uint64_t x = word ^ (ones * byte);
    return ~(((x & ~highs) + ~highs) | x) & highs;
}

}

// Where the first two blanks in a row from `from` on begin, or npos.
inline std::size_t findDoubleSpace(std::string_view text, std::size_t from = 0)
{
    std::size_t at = from;
    for (; at + 8 <= text.size(); at += 8) {
        if (at > from && text[at - 1] == ' ' && text[at] == ' ') return at - 1;
        const auto blanks = textScan::bytesEqual(textScan::wordAt(text.data() + at), ' ');
        if (blanks & (blanks >> 8)) {
            for (std::size_t index = at;; ++index) {
                if (text[index] == ' ' && text[index + 1] == ' ') return index;
            }
        }
    }
    for (; at < text.size(); ++at) {
        if (at > from && text[at - 1] == ' ' && text[at] == ' ') return at - 1;
    }
    return std::string_view::npos;
}

// Whether the text holds two blanks in a row.
inline bool hasDoubleSpace(std::string_view text)
{
    return findDoubleSpace(text) != std::string_view::npos;
}

// Whether every byte is printable ASCII, a blank to a tilde.
inline bool isPrintableAscii(std::string_view text)
{
    using namespace textScan;
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        const auto word = wordAt(text.data() + at);
        // A byte below a blank borrows; one above a tilde carries into its high bit or has it set.
        if ((((word - ones * 0x20) & ~word) | (word + ones) | word) & highs) return false;
    }
    for (; at < text.size(); ++at) {
        if (text[at] < 0x20 || text[at] >= 0x7F) return false;
    }
    return true;
}

// Whether every byte is ASCII, so that bytes count characters.
inline bool isAscii(std::string_view text)
{
    std::size_t at = 0;
    for (; at + 8 <= text.size(); at += 8) {
        if (textScan::wordAt(text.data() + at) & textScan::highs) return false;
    }
    for (; at < text.size(); ++at) {
        if (static_cast<unsigned char>(text[at]) >= 0x80) return false;
    }
    return true;
}

}
