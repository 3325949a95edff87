#include "kit/NativeSoundServerStream.hpp"

#include "kit/Audio.hpp"
#include "kit/SoundServerProtocol.hpp"
#include "kit/SoundServerTagReader.hpp"
#include "kit/SoundServerTagWriter.hpp"

#include <fmt/format.h>

#include <array>
#include <bit>
#include <cstdlib>
#include <fstream>
#include <utility>

namespace kit {
namespace {

constexpr std::size_t sampleBytes = sizeof(float);
// The server's buffer sizes are in bytes: a queue of 15 ms, which it asks to top up in steps
// of at least 5 ms, the mixing thread's block.
constexpr std::uint32_t queueBytes(int milliseconds)
{
    return static_cast<std::uint32_t>(Audio::sampleRate / 1000 * milliseconds * sampleBytes);
}
constexpr std::uint32_t targetLength = queueBytes(15);
constexpr std::uint32_t minimumRequest = queueBytes(5);
// A server asking for more than a second at once is wrong; the count stops there.
constexpr std::uint64_t mostRequested = queueBytes(1000);

// The protocol's 32-bit float samples, in this machine's byte order (little- or big-endian).
constexpr std::uint8_t floatSamples = std::endian::native == std::endian::little ? 5 : 6;
constexpr std::uint8_t monoPosition = 0;

// The cookie the server may ask for: $PULSE_COOKIE's file, else the user's; zeros when there
// is none, as the server also lets in a client of its own user by its credentials.
std::array<std::uint8_t, soundServer::cookieBytes> serverCookie()
{
    std::array<std::uint8_t, soundServer::cookieBytes> bytes{};
    std::string path;
    if (const char* named = std::getenv("PULSE_COOKIE"); named && *named) {
        path = named;
    } else if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
        path = std::string(config) + "/pulse/cookie";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        path = std::string(home) + "/.config/pulse/cookie";
    }
    std::ifstream file(path, std::ios::binary);
    if (!file || !file.read(reinterpret_cast<char*>(bytes.data()), bytes.size())) bytes.fill(0);
    return bytes;
}

std::string refusalReason(std::uint32_t code)
{
    switch (code) {
    case 1: return "access denied";
    case 3: return "invalid argument";
    case 5: return "no such device";
    case 17: return "unsupported protocol version";
    case 19: return "not supported";
    default: return fmt::format("error {}", code);
    }
}

}

std::unique_ptr<NativeSoundServerStream> NativeSoundServerStream::open(const std::string& server, std::string& failure)
{
    std::string address = server;
    if (address.empty())
        if (const char* named = std::getenv("PULSE_SERVER")) address = named;
    const auto path = socketPath(address, std::getenv("XDG_RUNTIME_DIR"));
    if (!path) {
        failure = address.empty() ? "no runtime folder to find the sound server in"
                                  : fmt::format("the sound server's address is not a local socket ({})", address);
        return nullptr;
    }
    auto connection = SoundServerConnection::connect(*path, failure);
    if (!connection) return nullptr;
    return openOn(std::move(*connection), failure);
}

std::unique_ptr<NativeSoundServerStream> NativeSoundServerStream::openOn(SoundServerConnection connection,
                                                                         std::string& failure,
                                                                         std::chrono::milliseconds replyWait)
{
    std::unique_ptr<NativeSoundServerStream> stream(new NativeSoundServerStream(std::move(connection), replyWait));
    if (!stream->start()) {
        failure = stream->failure;
        return nullptr;
    }
    return stream;
}

std::optional<std::string> NativeSoundServerStream::socketPath(const std::string& server, const char* runtimeFolder)
{
    if (server.empty()) {
        if (!runtimeFolder || *runtimeFolder != '/') return std::nullopt;
        return std::string(runtimeFolder) + "/pulse/native";
    }
    const std::string path = server.starts_with("unix:") ? server.substr(5) : server;
    if (!path.starts_with('/') || path.find_first_of(" \t\n") != std::string::npos) return std::nullopt;
    return path;
}

NativeSoundServerStream::NativeSoundServerStream(SoundServerConnection connection, std::chrono::milliseconds replyWait)
    : connection(std::move(connection)), replyWait(replyWait), channel(soundServer::invalidIndex)
{
}

bool NativeSoundServerStream::write(const float* samples, std::size_t frames)
{
    if (!failure.empty()) return false;
    std::span<const std::uint8_t> left(reinterpret_cast<const std::uint8_t*>(samples), frames * sampleBytes);
    while (!left.empty()) {
        // The mixing thread may wait for the server, as long as it takes: that is its pace.
        if (!takeRequests(requested == 0 ? std::chrono::milliseconds(-1) : std::chrono::milliseconds(0))) return false;
        if (requested == 0) continue;
        auto size = std::min<std::uint64_t>(left.size(), requested);
        size -= size % sampleBytes;
        if (size == 0) size = std::min(left.size(), sampleBytes);
        if (!connection.sendSamples(channel, left.first(size))) return fail(connection.failure());
        requested -= std::min<std::uint64_t>(requested, size);
        left = left.subspan(size);
    }
    return true;
}

double NativeSoundServerStream::latencySeconds()
{
    const auto now = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    const auto reply = request(SoundServerTagWriter(soundServer::commandGetPlaybackLatency, nextTag++)
                                   .u32(channel)
                                   .timeval(static_cast<std::uint32_t>(now.count() / 1'000'000),
                                            static_cast<std::uint32_t>(now.count() % 1'000'000)));
    if (!reply) return 0;
    SoundServerTagReader values(reply->payload);
    values.u32();
    values.u32();
    const auto sinkMicroseconds = values.usec();
    values.usec();
    values.boolean();
    values.timeval();
    values.timeval();
    const auto written = values.s64();
    const auto played = values.s64();
    if (!values.ok() || sinkMicroseconds > 60'000'000) return 0;
    const auto queued = written > played ? static_cast<double>(written - played) : 0.0;
    return static_cast<double>(sinkMicroseconds) / 1e6 + queued / (sampleBytes * Audio::sampleRate);
}

bool NativeSoundServerStream::start()
{
    const auto key = serverCookie();
    auto reply = request(SoundServerTagWriter(soundServer::commandAuth, nextTag++)
                             .u32(soundServer::protocolVersion)
                             .arbitrary(key),
                         true);
    if (!reply) return false;
    SoundServerTagReader auth(reply->payload);
    auth.u32();
    auth.u32();
    version = std::min(auth.u32() & soundServer::versionMask, soundServer::protocolVersion);
    if (!auth.ok()) return fail("the sound server's answer made no sense");
    if (version < soundServer::oldestServerVersion)
        return fail(fmt::format("the sound server speaks too old a protocol ({})", version));

    const std::pair<std::string_view, std::string_view> client[] = {{"application.name", "Vandry Quest"}};
    if (!request(SoundServerTagWriter(soundServer::commandSetClientName, nextTag++).proplist(client))) return false;

    // A stream as the client library makes one for a simple client: the server's default
    // device, our queue, and the latency adjusted to it.
    const std::uint32_t volume[] = {soundServer::volumeNormal};
    const std::pair<std::string_view, std::string_view> media[] = {{"media.name", "Game sound"}};
    SoundServerTagWriter create(soundServer::commandCreatePlaybackStream, nextTag++);
    create.sampleSpec(floatSamples, 1, static_cast<std::uint32_t>(Audio::sampleRate))
        .channelMap(std::span(&monoPosition, 1))
        .u32(soundServer::invalidIndex)         // the default sink
        .nullString()
        .u32(soundServer::invalidIndex)         // the longest queue: the server's choice
        .boolean(false)                         // not corked
        .u32(targetLength)
        .u32(soundServer::invalidIndex)         // playback starts once the queue is full
        .u32(minimumRequest)
        .u32(0)                                 // no stream to keep in step with
        .cvolume(volume);
    for (int flag = 0; flag < 7; ++flag) create.boolean(false);   // remapping, fixed format and rate, moves
    create.boolean(false)                       // not muted
        .boolean(true)                          // the queue's length is the latency asked for
        .proplist(media)
        .boolean(false)                         // the volume above is not set
        .boolean(false)                         // no early requests
        .boolean(false)                         // mute not set
        .boolean(false)                         // the sink may suspend when idle
        .boolean(false)                         // a suspended sink does not end the stream
        .boolean(false)                         // volume not relative
        .boolean(false)                         // not passed through
        .u8(0);                                 // no formats beyond the sample format
    reply = request(create);
    if (!reply) return false;
    SoundServerTagReader made(reply->payload);
    made.u32();
    made.u32();
    const auto streamChannel = made.u32();
    made.u32();                                 // the server's index for the stream
    const auto firstRequest = made.u32();
    if (!made.ok() || streamChannel == soundServer::invalidIndex)
        return fail("the sound server's answer made no sense");
    channel = streamChannel;
    requested = std::min<std::uint64_t>(firstRequest, mostRequested);
    return true;
}

// Sends a command and waits for its answer, taking the server's requests meanwhile; nothing
// when the server refuses, does not answer in time or breaks the connection.
std::optional<SoundServerConnection::Packet> NativeSoundServerStream::request(const SoundServerTagWriter& command,
                                                                             bool withCredentials)
{
    if (!failure.empty()) return std::nullopt;
    const auto tag = command.tag();
    if (!connection.sendCommand(command, withCredentials)) {
        fail(connection.failure());
        return std::nullopt;
    }
    const auto deadline = std::chrono::steady_clock::now() + replyWait;
    SoundServerConnection::Packet packet;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        const auto received = connection.receive(packet, std::max(left, std::chrono::milliseconds(0)));
        if (received == SoundServerConnection::Received::failed) {
            fail(connection.failure());
            return std::nullopt;
        }
        if (received == SoundServerConnection::Received::nothing) {
            fail("the sound server did not answer");
            return std::nullopt;
        }
        if (packet.channel != soundServer::controlChannel) continue;
        SoundServerTagReader values(packet.payload);
        const auto kind = values.u32();
        const auto answered = values.u32();
        if (values.ok() && answered == tag && (kind == soundServer::commandReply || kind == soundServer::commandError)) {
            if (kind == soundServer::commandReply) return packet;
            const auto code = values.u32();
            fail(fmt::format("the sound server refused the game ({})", values.ok() ? refusalReason(code) : "no reason"));
            return std::nullopt;
        }
        if (!handle(packet)) return std::nullopt;
    }
}

// Reads what the server has sent, waiting up to `wait` for the first packet.
bool NativeSoundServerStream::takeRequests(std::chrono::milliseconds wait)
{
    SoundServerConnection::Packet packet;
    for (;;) {
        const auto received = connection.receive(packet, wait);
        if (received == SoundServerConnection::Received::nothing) return true;
        if (received == SoundServerConnection::Received::failed) return fail(connection.failure());
        if (packet.channel == soundServer::controlChannel && !handle(packet)) return false;
        wait = std::chrono::milliseconds(0);
    }
}

// Acts on a command from the server; false when it ends the stream or makes no sense.
bool NativeSoundServerStream::handle(const SoundServerConnection::Packet& packet)
{
    SoundServerTagReader values(packet.payload);
    const auto command = values.u32();
    values.u32();
    if (!values.ok()) return fail("the sound server sent a command that made no sense");
    if (command == soundServer::commandRequest) {
        const auto stream = values.u32();
        const auto bytes = values.u32();
        if (!values.ok()) return fail("the sound server sent a request that made no sense");
        if (stream == channel) requested = std::min(requested + bytes, mostRequested);
    } else if (command == soundServer::commandPlaybackStreamKilled) {
        const auto stream = values.u32();
        if (values.ok() && stream == channel) return fail("the sound server ended the game's stream");
    }
    // Anything else (the stream started, ran dry, moved to another device) needs nothing.
    return true;
}

bool NativeSoundServerStream::fail(std::string reason)
{
    if (failure.empty()) failure = std::move(reason);
    return false;
}

}
