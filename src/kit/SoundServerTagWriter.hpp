#pragma once
// A command to the sound server as it goes on the wire: each value behind the tag that says
// what it is, numbers big-endian.
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace kit {

class SoundServerTagWriter {
public:
    // Starts a command: its number and the tag its reply will carry.
    SoundServerTagWriter(std::uint32_t command, std::uint32_t tag);

    SoundServerTagWriter& u32(std::uint32_t value);
    SoundServerTagWriter& u8(std::uint8_t value);
    SoundServerTagWriter& boolean(bool value);
    SoundServerTagWriter& string(std::string_view value);
    SoundServerTagWriter& nullString();
    SoundServerTagWriter& arbitrary(std::span<const std::uint8_t> bytes);
    SoundServerTagWriter& sampleSpec(std::uint8_t format, std::uint8_t channels, std::uint32_t rate);
    SoundServerTagWriter& channelMap(std::span<const std::uint8_t> positions);
    SoundServerTagWriter& cvolume(std::span<const std::uint32_t> volumes);
    SoundServerTagWriter& timeval(std::uint32_t seconds, std::uint32_t microseconds);
    // Texts by name, as the server describes a client or a stream.
    SoundServerTagWriter& proplist(std::span<const std::pair<std::string_view, std::string_view>> properties);

    const std::vector<std::uint8_t>& bytes() const { return data; }
    std::uint32_t tag() const { return replyTag; }

private:
    void put32(std::uint32_t value);
    std::vector<std::uint8_t> data;
    std::uint32_t replyTag;
};

}
