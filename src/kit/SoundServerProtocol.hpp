#pragma once
// The numbers of the sound server's own protocol (PulseAudio's native protocol, which
// PipeWire's PulseAudio service speaks too) that the game's client uses: its commands, the
// tags that mark each value in a message, and the limits of a packet.
#include <cstddef>
#include <cstdint>

namespace kit::soundServer {

// Commands, by their number on the wire.
enum Command : std::uint32_t {
    commandError = 0,
    commandReply = 2,
    commandCreatePlaybackStream = 3,
    commandAuth = 8,
    commandSetClientName = 9,
    commandGetPlaybackLatency = 14,
    commandRequest = 61,                  // the server asks for more bytes of a stream
    commandPlaybackStreamKilled = 64,
};

// The byte before each value of a message, saying what follows.
enum Tag : std::uint8_t {
    tagString = 't',
    tagNullString = 'N',
    tagU32 = 'L',
    tagU8 = 'B',
    tagU64 = 'R',
    tagS64 = 'r',
    tagSampleSpec = 'a',
    tagArbitrary = 'x',
    tagTrue = '1',
    tagFalse = '0',
    tagTimeval = 'T',
    tagUsec = 'U',
    tagChannelMap = 'm',
    tagCvolume = 'v',
    tagProplist = 'P',
};

// Every packet starts with five big-endian numbers: its length, its channel (a stream's,
// or controlChannel for a command), a 64-bit offset and flags.
constexpr std::size_t descriptorBytes = 20;
constexpr std::uint32_t controlChannel = 0xFFFFFFFFu;
// The server's replies to the game are a few hundred bytes; anything longer is refused
// rather than read into memory.
constexpr std::uint32_t largestPacket = 64 * 1024;

constexpr std::size_t cookieBytes = 256;
constexpr std::uint32_t invalidIndex = 0xFFFFFFFFu;   // also "the server's default" in buffer sizes
constexpr std::uint32_t volumeNormal = 0x10000u;
// The version of the protocol the game speaks; the two high bytes would offer shared memory,
// which the game does not use.
constexpr std::uint32_t protocolVersion = 32;
constexpr std::uint32_t versionMask = 0xFFFFu;
// The oldest server whose stream request has the fields the game sends (2011's).
constexpr std::uint32_t oldestServerVersion = 22;

}
