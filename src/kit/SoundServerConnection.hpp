#pragma once
// The game's connection to the sound server's local socket: whole packets out (a command, or
// samples for a stream) and whole packets in. Whatever comes in is bounded in length and
// time: a packet longer than the protocol's replies ever are, or one that stops halfway,
// fails the connection rather than holding memory or the mixing thread.
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kit {

class SoundServerTagWriter;

class SoundServerConnection {
public:
    struct Packet {
        std::uint32_t channel = 0;          // soundServer::controlChannel for a command
        std::vector<std::uint8_t> payload;
    };
    enum class Received { packet, nothing, failed };

    // Takes the socket, which it closes.
    explicit SoundServerConnection(int socket);
    ~SoundServerConnection();
    SoundServerConnection(SoundServerConnection&& other) noexcept;
    SoundServerConnection& operator=(SoundServerConnection&& other) noexcept;
    SoundServerConnection(const SoundServerConnection&) = delete;
    SoundServerConnection& operator=(const SoundServerConnection&) = delete;

    // Connects to the server's socket at that path; nothing, with the reason, when it cannot.
    static std::optional<SoundServerConnection> connect(const std::string& path, std::string& failure);

    // Sends a command; with credentials, the process's own ids go with it, which the server
    // checks to let in a client of its own user.
    bool sendCommand(const SoundServerTagWriter& message, bool withCredentials = false);
    bool sendSamples(std::uint32_t channel, std::span<const std::uint8_t> bytes);
    // Waits up to `wait` for the next packet (a negative wait: as long as it takes).
    Received receive(Packet& packet, std::chrono::milliseconds wait);
    // Why the connection failed; empty while it works.
    const std::string& failure() const { return why; }

    // How long the rest of a packet, once begun, may take to come or to go.
    static constexpr std::chrono::milliseconds partWait{2000};

private:
    bool send(std::span<const std::uint8_t> descriptor, std::span<const std::uint8_t> payload, bool withCredentials);
    bool readExactly(std::uint8_t* into, std::size_t length, std::chrono::steady_clock::time_point deadline);
    bool waitFor(short events, std::chrono::milliseconds wait);
    bool fail(std::string reason);
    int socket = -1;
    std::string why;
};

}
