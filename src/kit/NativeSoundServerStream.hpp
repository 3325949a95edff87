#pragma once
// The game's sound as one playback stream on the computer's sound server, spoken in the
// server's own protocol over its local socket: PulseAudio, or PipeWire's PulseAudio service.
// It does what the game needs and no more (mono floats, a 15 ms queue topped up as the
// server asks, its latency), so that sound costs no client library and the dozens of
// libraries behind one. Used on the mixing thread only.
#include "kit/AudioStream.hpp"
#include "kit/SoundServerConnection.hpp"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace kit {

class NativeSoundServerStream final : public AudioStream {
public:
    // Opens the stream on the server at that address ($PULSE_SERVER's when empty, else the
    // session's own socket); null, with the reason in `failure`, when none answers, it
    // refuses, or the address is not a local socket.
    static std::unique_ptr<NativeSoundServerStream> open(const std::string& server, std::string& failure);
    // Opens the stream over a connection already made; each answer the server owes may take
    // up to `replyWait`.
    static std::unique_ptr<NativeSoundServerStream> openOn(SoundServerConnection connection, std::string& failure,
                                                           std::chrono::milliseconds replyWait = defaultReplyWait);
    // The socket an address names ("unix:/path" or "/path"), or with no address the one in
    // the session's runtime folder; nothing for an address of another kind, such as a list
    // or a network server, which only the client library reaches.
    static std::optional<std::string> socketPath(const std::string& server, const char* runtimeFolder);

    bool write(const float* samples, std::size_t frames) override;
    std::string error() const override { return failure; }
    // Asks the server: the time the queued samples take to play, and the sink's own delay.
    double latencySeconds() override;

    static constexpr std::chrono::milliseconds defaultReplyWait{5000};

private:
    NativeSoundServerStream(SoundServerConnection connection, std::chrono::milliseconds replyWait);
    bool start();
    std::optional<SoundServerConnection::Packet> request(const class SoundServerTagWriter& command,
                                                          bool withCredentials = false);
    bool takeRequests(std::chrono::milliseconds wait);
    bool handle(const SoundServerConnection::Packet& packet);
    bool fail(std::string reason);

    SoundServerConnection connection;
    std::chrono::milliseconds replyWait;
    std::uint32_t version = 0;              // the protocol version both ends speak
    std::uint32_t nextTag = 0;
    std::uint32_t channel;                  // the stream's, once the server has made it
    std::uint64_t requested = 0;            // bytes the server has asked for and not yet had
    std::string failure;
};

}
