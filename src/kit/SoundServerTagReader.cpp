/*
 * Walks a message with one position, at, that moves forward past each value read. Most reads go
 * through expect, which checks the tag and the room behind it, and then number, which takes the
 * bytes without a check of its own. The reader holds a view, so the message's bytes must outlive
 * it.
 */
#include "kit/SoundServerTagReader.hpp"

#include "kit/SoundServerProtocol.hpp"

#include <algorithm>

namespace kit {

std::uint32_t SoundServerTagReader::u32()
{
    return expect(soundServer::tagU32, 4) ? static_cast<std::uint32_t>(number(4)) : 0;
}

std::uint8_t SoundServerTagReader::u8()
{
    return expect(soundServer::tagU8, 1) ? static_cast<std::uint8_t>(number(1)) : 0;
}

std::uint64_t SoundServerTagReader::u64()
{
    return expect(soundServer::tagU64, 8) ? number(8) : 0;
}

std::int64_t SoundServerTagReader::s64()
{
    return expect(soundServer::tagS64, 8) ? static_cast<std::int64_t>(number(8)) : 0;
}

std::uint64_t SoundServerTagReader::usec()
{
    return expect(soundServer::tagUsec, 8) ? number(8) : 0;
}

bool SoundServerTagReader::boolean()
{
    if (failed || at >= bytes.size() || (bytes[at] != soundServer::tagTrue && bytes[at] != soundServer::tagFalse)) {
        failed = true;
        return false;
    }
    return bytes[at++] == soundServer::tagTrue;
}

// Null text and failure both give nothing; only ok() tells them apart.
std::optional<std::string> SoundServerTagReader::string()
{
    if (failed || at >= bytes.size()) {
        failed = true;
        return std::nullopt;
    }
    if (bytes[at] == soundServer::tagNullString) {
        ++at;
        return std::nullopt;
    }
    if (bytes[at] != soundServer::tagString) {
        failed = true;
        return std::nullopt;
    }
    const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(at + 1);
    const auto end = std::find(begin, bytes.end(), std::uint8_t{0});
    if (end == bytes.end()) {       // no closing zero: cut short
        failed = true;
        return std::nullopt;
    }
    std::string text(begin, end);
    // The 2 covers the tag and the closing zero: "abc" moves at by 5.
    at += text.size() + 2;
    return text;
}

std::uint64_t SoundServerTagReader::timeval()
{
    // One tag covers both numbers, so 8 bytes are checked at once.
    if (!expect(soundServer::tagTimeval, 8)) return 0;
    const auto seconds = number(4);
    const auto microseconds = number(4);
    return seconds * 1'000'000 + microseconds;
}

void SoundServerTagReader::arbitrary()
{
    if (!expect(soundServer::tagArbitrary, 4)) return;
    const auto length = number(4);
    // Compared with what is left, so a huge length cannot overflow a sum: with 10 bytes and at 5,
    // a length of 6 fails.
    if (length > bytes.size() - at) {
        failed = true;
        return;
    }
    at += length;
}

bool SoundServerTagReader::expect(std::uint8_t tag, std::size_t length)
{
    // The test for at comes first, or the subtraction could wrap below zero. A u32 needs 5 bytes:
    // 5 - 0 - 1 leaves just the 4 asked for.
    if (failed || at >= bytes.size() || bytes[at] != tag || bytes.size() - at - 1 < length) {
        failed = true;
        return false;
    }
    ++at;
    return true;
}

std::uint64_t SoundServerTagReader::number(std::size_t length)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < length; ++i) value = value << 8 | bytes[at++];
    return value;
}

}
