/*
 * Exchanges packets over a non-blocking Unix stream socket, each a descriptor followed by its
 * payload. Commands and samples both leave through send, and receive reads a descriptor, then as
 * many payload bytes as it announces; both use waitFor when the socket is not ready. The first
 * failure's text stays in why, which doubles as the failed state: once it is set, sending and
 * receiving refuse at once, since a stream broken off inside a packet no longer shows where the
 * next one starts.
 */
#include "kit/SoundServerConnection.hpp"

#include "kit/SoundServerProtocol.hpp"
#include "kit/SoundServerTagWriter.hpp"

#include <fmt/format.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace kit {
namespace {

std::array<std::uint8_t, soundServer::descriptorBytes> descriptorFor(std::uint32_t channel, std::size_t length)
{
    // The offset and the flags stay zero: samples go right after the ones before.
    std::array<std::uint8_t, soundServer::descriptorBytes> descriptor{};
    // Highest byte first: a length of 1920 (0x780) becomes 0, 0, 7, 128 in bytes 0 to 3, and the
    // channel fills bytes 4 to 7 the same way.
    for (const auto& [at, value] : {std::pair<int, std::uint32_t>{0, static_cast<std::uint32_t>(length)}, {4, channel}})
        for (int i = 0; i < 4; ++i) descriptor[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    return descriptor;
}

std::uint32_t bigEndian32(const std::uint8_t* at)
{
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
}

// A deadline already past gives 0 and not a negative number, which poll would take as no limit.
// The cap of a day, 86,400,000 ms, keeps the cast within an int.
int millisecondsUntil(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return static_cast<int>(std::clamp<std::int64_t>(left.count(), 0, 24 * 3600 * 1000));
}

}

SoundServerConnection::SoundServerConnection(int socket) : socket(socket)
{
    // Every wait on the server is ours to bound, with poll, never a blocking call's.
    if (const int flags = ::fcntl(socket, F_GETFL); flags >= 0) ::fcntl(socket, F_SETFL, flags | O_NONBLOCK);
}

SoundServerConnection::~SoundServerConnection()
{
    if (socket >= 0) ::close(socket);
}

SoundServerConnection::SoundServerConnection(SoundServerConnection&& other) noexcept
    : socket(std::exchange(other.socket, -1)), why(std::move(other.why))
{
}

SoundServerConnection& SoundServerConnection::operator=(SoundServerConnection&& other) noexcept
{
    if (this != &other) {
        if (socket >= 0) ::close(socket);
        socket = std::exchange(other.socket, -1);
        why = std::move(other.why);
    }
    return *this;
}

std::optional<SoundServerConnection> SoundServerConnection::connect(const std::string& path, std::string& failure)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // One byte of the zeroed sun_path must stay free to end the path, so a path that exactly fills
    // it is refused too.
    if (path.size() >= sizeof(address.sun_path)) {
        failure = fmt::format("the sound server's socket path is too long ({})", path);
        return std::nullopt;
    }
    std::memcpy(address.sun_path, path.data(), path.size());
    // Non-blocking, so that every wait on the server has a limit of ours.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        failure = fmt::format("no socket for the sound server ({})", std::strerror(errno));
        return std::nullopt;
    }
    // Owns the descriptor from here on, so a failed connect closes it on return.
    SoundServerConnection connection(fd);
    int result;
    do {
        result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        failure = fmt::format("no sound server at {} ({})", path, std::strerror(errno));
        return std::nullopt;
    }
    return connection;
}

bool SoundServerConnection::sendCommand(const SoundServerTagWriter& message, bool withCredentials)
{
    const auto& bytes = message.bytes();
    return send(descriptorFor(soundServer::controlChannel, bytes.size()), bytes, withCredentials);
}

bool SoundServerConnection::sendSamples(std::uint32_t channel, std::span<const std::uint8_t> bytes)
{
    return send(descriptorFor(channel, bytes.size()), bytes, false);
}

// Nothing is read before poll reports the socket ready, so a result of nothing leaves the stream
// between packets and the caller may ask again. On failed, packet may already hold the new channel
// and part of a payload.
SoundServerConnection::Received SoundServerConnection::receive(Packet& packet, std::chrono::milliseconds wait)
{
    if (!why.empty()) return Received::failed;
    if (!waitFor(POLLIN, wait)) return why.empty() ? Received::nothing : Received::failed;
    // One limit for descriptor and payload together, counted from the moment the socket is ready
    // and not from the start of the caller's wait.
    const auto deadline = std::chrono::steady_clock::now() + partWait;
    std::array<std::uint8_t, soundServer::descriptorBytes> descriptor{};
    if (!readExactly(descriptor.data(), descriptor.size(), deadline)) return Received::failed;
    const auto length = bigEndian32(descriptor.data());
    if (length > soundServer::largestPacket) {
        fail(fmt::format("the sound server sent a packet of {} bytes", length));
        return Received::failed;
    }
    packet.channel = bigEndian32(descriptor.data() + 4);
    packet.payload.resize(length);
    if (!readExactly(packet.payload.data(), length, deadline)) return Received::failed;
    return Received::packet;
}

bool SoundServerConnection::send(std::span<const std::uint8_t> descriptor, std::span<const std::uint8_t> payload,
                                 bool withCredentials)
{
    if (!why.empty()) return false;
    std::array<iovec, 2> parts{iovec{const_cast<std::uint8_t*>(descriptor.data()), descriptor.size()},
                               iovec{const_cast<std::uint8_t*>(payload.data()), payload.size()}};
    std::size_t first = 0;
    alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof(ucred))> control{};
    const auto deadline = std::chrono::steady_clock::now() + partWait;
    while (first < parts.size()) {
        msghdr message{};
        message.msg_iov = parts.data() + first;
        message.msg_iovlen = parts.size() - first;
        if (withCredentials) {
            // Only with the packet's first bytes, which the server reads them with.
            const ucred credentials{::getpid(), ::getuid(), ::getgid()};
            message.msg_control = control.data();
            message.msg_controllen = control.size();
            cmsghdr* header = CMSG_FIRSTHDR(&message);
            header->cmsg_level = SOL_SOCKET;
            header->cmsg_type = SCM_CREDENTIALS;
            header->cmsg_len = CMSG_LEN(sizeof(credentials));
            std::memcpy(CMSG_DATA(header), &credentials, sizeof(credentials));
        }
        // Without MSG_NOSIGNAL, writing to a closed connection would raise SIGPIPE, which by
        // default ends the process; this way the call returns EPIPE.
        const auto sent = ::sendmsg(socket, &message, MSG_NOSIGNAL);
        if (sent < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK) {
                // Partial sends do not renew the deadline: a wait that begins 1500 ms into the
                // packet gets at most 500.
                const auto left = std::chrono::milliseconds(millisecondsUntil(deadline));
                if (left.count() > 0 && waitFor(POLLOUT, left)) continue;
                return why.empty() ? fail("the sound server stopped taking what the game sends") : false;
            }
            return fail(fmt::format("the connection to the sound server broke ({})", std::strerror(errno)));
        }
        // Cleared only once bytes have gone: a try that ended in EINTR or EAGAIN sent nothing, so
        // the next one must carry the ids again.
        withCredentials = false;
        // A send may stop anywhere. With 20 descriptor bytes and 100 of payload, 50 sent use up
        // the descriptor and leave done at 30, so the payload part moves 30 bytes on with 70 to
        // go. An empty payload passes the same >= test, which ends the loop.
        auto done = static_cast<std::size_t>(sent);
        while (first < parts.size() && done >= parts[first].iov_len) done -= parts[first++].iov_len;
        if (first < parts.size()) {
            parts[first].iov_base = static_cast<std::uint8_t*>(parts[first].iov_base) + done;
            parts[first].iov_len -= done;
        }
    }
    return true;
}

// Gathers length bytes however the stream splits them; a length of 0 succeeds without touching the
// socket. The deadline is looked at only when no data is ready.
bool SoundServerConnection::readExactly(std::uint8_t* into, std::size_t length,
                                        std::chrono::steady_clock::time_point deadline)
{
    while (length > 0) {
        const auto got = ::recv(socket, into, length, 0);
        if (got > 0) {
            into += got;
            length -= static_cast<std::size_t>(got);
            continue;
        }
        if (got == 0) return fail("the sound server closed the connection");
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK)
            return fail(fmt::format("the connection to the sound server broke ({})", std::strerror(errno)));
        const auto left = std::chrono::milliseconds(millisecondsUntil(deadline));
        if (left.count() == 0 || !waitFor(POLLIN, left))
            return why.empty() ? fail("the sound server stopped halfway through a packet") : false;
    }
    return true;
}

// False means either that the time ran out, with why untouched, or that poll failed, with why set;
// callers look at why to tell the two apart.
bool SoundServerConnection::waitFor(short events, std::chrono::milliseconds wait)
{
    const bool forever = wait.count() < 0;
    const auto deadline = std::chrono::steady_clock::now() + (forever ? std::chrono::milliseconds(0) : wait);
    pollfd watched{socket, events, 0};
    for (;;) {
        // The time left is worked out anew each round, so a signal does not restart the full wait.
        const int result = ::poll(&watched, 1, forever ? -1 : millisecondsUntil(deadline));
        if (result > 0) return true;        // ready, or hung up: the read or write says which
        if (result == 0) return false;
        if (errno != EINTR) return fail(fmt::format("cannot wait for the sound server ({})", std::strerror(errno)));
    }
}

// Keeps the first reason over later ones, and returns false so that callers can record a failure
// and leave in one statement.
bool SoundServerConnection::fail(std::string reason)
{
    if (why.empty()) why = std::move(reason);
    return false;
}

}
