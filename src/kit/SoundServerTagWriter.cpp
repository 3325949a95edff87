/*
 * Builds a message in data by appending, so the order of the calls is the order on the wire. The
 * constructor puts the command and reply tag first, and the other calls return the writer so that
 * they can be chained. The message's total length is not written here: SoundServerConnection puts
 * it in the packet's descriptor.
 */
#include "kit/SoundServerTagWriter.hpp"

#include "kit/SoundServerProtocol.hpp"

#include <cassert>

namespace kit {

SoundServerTagWriter::SoundServerTagWriter(std::uint32_t command, std::uint32_t tag) : replyTag(tag)
{
    u32(command).u32(tag);
}

SoundServerTagWriter& SoundServerTagWriter::u32(std::uint32_t value)
{
    data.push_back(soundServer::tagU32);
    put32(value);
    return *this;
}

SoundServerTagWriter& SoundServerTagWriter::u8(std::uint8_t value)
{
    data.push_back(soundServer::tagU8);
    data.push_back(value);
    return *this;
}

// The tag is the whole value; no byte follows it.
SoundServerTagWriter& SoundServerTagWriter::boolean(bool value)
{
    data.push_back(value ? soundServer::tagTrue : soundServer::tagFalse);
    return *this;
}

SoundServerTagWriter& SoundServerTagWriter::string(std::string_view value)
{
    // The server reads a text up to its first zero byte.
    assert(value.find('\0') == std::string_view::npos);
    data.push_back(soundServer::tagString);
    data.insert(data.end(), value.begin(), value.end());
    data.push_back(0);
    return *this;
}

// A single byte, unlike an empty text, which takes a tag and a closing zero.
SoundServerTagWriter& SoundServerTagWriter::nullString()
{
    data.push_back(soundServer::tagNullString);
    return *this;
}

SoundServerTagWriter& SoundServerTagWriter::arbitrary(std::span<const std::uint8_t> bytes)
{
    data.push_back(soundServer::tagArbitrary);
    // The length goes without a tag of its own, as tagArbitrary already implies it.
    put32(static_cast<std::uint32_t>(bytes.size()));
    data.insert(data.end(), bytes.begin(), bytes.end());
    return *this;
}

SoundServerTagWriter& SoundServerTagWriter::sampleSpec(std::uint8_t format, std::uint8_t channels, std::uint32_t rate)
{
    data.push_back(soundServer::tagSampleSpec);
    data.push_back(format);
    data.push_back(channels);
    put32(rate);
    return *this;
}

SoundServerTagWriter& SoundServerTagWriter::channelMap(std::span<const std::uint8_t> positions)
{
    data.push_back(soundServer::tagChannelMap);
    // The count is a single byte, so at most 255 positions fit.
    data.push_back(static_cast<std::uint8_t>(positions.size()));
    data.insert(data.end(), positions.begin(), positions.end());
    return *this;
}

// One count byte, then four bytes for each channel: two channels take 10 bytes with the tag.
SoundServerTagWriter& SoundServerTagWriter::cvolume(std::span<const std::uint32_t> volumes)
{
    data.push_back(soundServer::tagCvolume);
    data.push_back(static_cast<std::uint8_t>(volumes.size()));
    for (const auto volume : volumes) put32(volume);
    return *this;
}

SoundServerTagWriter& SoundServerTagWriter::timeval(std::uint32_t seconds, std::uint32_t microseconds)
{
    data.push_back(soundServer::tagTimeval);
    put32(seconds);
    put32(microseconds);
    return *this;
}

SoundServerTagWriter&
SoundServerTagWriter::proplist(std::span<const std::pair<std::string_view, std::string_view>> properties)
{
    data.push_back(soundServer::tagProplist);
    for (const auto& [name, value] : properties) {
        // Each value is stored as bytes, a text with its closing zero.
        string(name);
        // The size goes out twice, as a tagged number and again inside the raw value, and both
        // count the closing zero: "game" gives 5 and 5.
        u32(static_cast<std::uint32_t>(value.size() + 1));
        data.push_back(soundServer::tagArbitrary);
        put32(static_cast<std::uint32_t>(value.size() + 1));
        data.insert(data.end(), value.begin(), value.end());
        data.push_back(0);
    }
    // A null text where the next name would stand ends the list, so an empty list is just the tag
    // and this byte.
    return nullString();
}

void SoundServerTagWriter::put32(std::uint32_t value)
{
    // Shifting makes the order the same on any machine: 258 becomes 0, 0, 1, 2. The shift must be
    // signed for the loop to end below zero.
    for (int shift = 24; shift >= 0; shift -= 8) data.push_back(static_cast<std::uint8_t>(value >> shift));
}

}
