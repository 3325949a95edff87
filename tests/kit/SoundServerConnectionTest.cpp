/*
 * Tests the game's side of a sound server connection over a local socket pair, with the test
 * acting as the server through plain socket calls. On the way in, raw bytes are sent first and
 * receive() then has to sort them into a packet, nothing yet, or a failure. On the way out,
 * commands and samples are sent and the server end compares the exact bytes. Packets in both
 * directions start with a 20-byte descriptor, which packetDescriptor() builds.
 */
#include "kit/SoundServerConnection.hpp"
#include "kit/SoundServerTagWriter.hpp"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Received = kit::SoundServerConnection::Received;

// The game's end of a socket pair, and the server's end as a plain socket.
struct SocketPair {
    SocketPair()
    {
        int ends[2];
        EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
        // The connection is made from a descriptor that exists only after socketpair() has run,
        // hence the optional.
        game.emplace(ends[0]);
        server = ends[1];
    }
    ~SocketPair() { closeServer(); }
    void send(const Bytes& bytes) const { EXPECT_EQ(::send(server, bytes.data(), bytes.size(), 0), ssize_t(bytes.size())); }
    void closeServer()
    {
        if (server >= 0) ::close(server);
        // Forgetting the descriptor lets a test hang up early: the destructor then does not close
        // the same number again, which could belong to another file by that time.
        server = -1;
    }
    std::optional<kit::SoundServerConnection> game;
    int server = -1;
};

Bytes packetDescriptor(std::uint32_t length, std::uint32_t channel)
{
    // Length and channel fill the first eight bytes, highest byte first, and the other twelve stay
    // zero. A length of 65537 becomes 0, 1, 0, 1.
    Bytes bytes(20, 0);
    for (int i = 0; i < 4; ++i) {
        bytes[i] = static_cast<std::uint8_t>(length >> (24 - 8 * i));
        bytes[4 + i] = static_cast<std::uint8_t>(channel >> (24 - 8 * i));
    }
    return bytes;
}

Bytes concatenated(Bytes left, const Bytes& right)
{
    left.insert(left.end(), right.begin(), right.end());
    return left;
}

}

TEST(SoundServerConnectionTest, readsWholePacketsAndRefusesOnesTooLongOrCutShort)
{
    const Bytes command{'L', 0, 0, 0, 61};
    // The "HTTP" text is longer than 20 bytes, so it fills a whole descriptor; its first four
    // letters read as a length of 1213486160, far past the limit of 65536. An open, silent socket
    // gives nothing, while a closed one gives failed.
    const struct {
        const char* name;
        Bytes sent;
        bool closed;                        // the server hangs up after sending
        Received expected;
    } cases[] = {
        {"a command", concatenated(packetDescriptor(5, 0xFFFFFFFF), command), false, Received::packet},
        {"an empty packet", packetDescriptor(0, 0xFFFFFFFF), false, Received::packet},
        {"nothing yet", {}, false, Received::nothing},
        {"a hang-up", {}, true, Received::failed},
        {"the largest packet's length, then nothing", packetDescriptor(64 * 1024, 0xFFFFFFFF), true, Received::failed},
        {"a length past the largest", concatenated(packetDescriptor(64 * 1024 + 1, 0xFFFFFFFF), command), false, Received::failed},
        {"text instead of a packet", {'H', 'T', 'T', 'P', '/', '1', '.', '1', ' ', '2', '0', '0', ' ', 'O', 'K', '\r',
                                      '\n', '\r', '\n', '!', '?'}, false, Received::failed},
        {"a descriptor cut short", {0, 0, 0, 5, 0xFF, 0xFF, 0xFF}, true, Received::failed},
        {"a payload cut short", concatenated(packetDescriptor(8, 0xFFFFFFFF), command), true, Received::failed},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        SocketPair pair;
        if (!each.sent.empty()) pair.send(each.sent);
        // Bytes already sent stay readable after the close, so the game meets them first and the
        // end of the stream after them.
        if (each.closed) pair.closeServer();
        kit::SoundServerConnection::Packet packet;
        EXPECT_EQ(pair.game->receive(packet, std::chrono::milliseconds(0)), each.expected);
        if (each.expected == Received::failed) {
            EXPECT_FALSE(pair.game->failure().empty());
            // A failed connection stays failed, whatever comes next.
            EXPECT_EQ(pair.game->receive(packet, std::chrono::milliseconds(0)), Received::failed);
        }
        if (each.expected == Received::packet) {
            EXPECT_EQ(packet.channel, 0xFFFFFFFFu);
            EXPECT_EQ(packet.payload.size() + 20, each.sent.size());
        }
    }
}

TEST(SoundServerConnectionTest, aCommandCarriesTheProcesssCredentialsAndSamplesTheirStream)
{
    SocketPair pair;
    const int on = 1;
    // Without this option on the receiving socket, recvmsg() would deliver no credentials.
    ASSERT_EQ(::setsockopt(pair.server, SOL_SOCKET, SO_PASSCRED, &on, sizeof on), 0);
    ASSERT_TRUE(pair.game->sendCommand(kit::SoundServerTagWriter(8, 0).u32(32), true));
    const std::uint8_t samples[] = {1, 2, 3, 4};
    ASSERT_TRUE(pair.game->sendSamples(7, samples));

    std::array<std::uint8_t, 256> got{};
    // The part is limited to the 59 bytes expected: descriptor, three tagged numbers of five bytes
    // each, descriptor, four samples. With MSG_WAITALL, asking for the full 256 would block, since
    // the game's end stays open.
    iovec part{got.data(), 20 + 15 + 20 + 4};
    alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof(ucred))> control{};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control.data();
    message.msg_controllen = control.size();
    const auto length = ::recvmsg(pair.server, &message, MSG_WAITALL);
    ASSERT_EQ(length, 20 + 15 + 20 + 4);
    const cmsghdr* header = CMSG_FIRSTHDR(&message);
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(header->cmsg_type, SCM_CREDENTIALS);
    ucred credentials{};
    // Copied out because CMSG_DATA() does not promise an address aligned for ucred.
    std::memcpy(&credentials, CMSG_DATA(header), sizeof credentials);
    EXPECT_EQ(credentials.pid, ::getpid());
    EXPECT_EQ(credentials.uid, ::getuid());

    const Bytes received(got.begin(), got.begin() + length);
    const Bytes command{'L', 0, 0, 0, 8, 'L', 0, 0, 0, 0, 'L', 0, 0, 0, 32};
    EXPECT_EQ(received, concatenated(concatenated(concatenated(packetDescriptor(15, 0xFFFFFFFF), command), packetDescriptor(4, 7)), {1, 2, 3, 4}));
}

TEST(SoundServerConnectionTest, aServerThatHasGoneFailsTheSendWithoutKillingTheGame)
{
    SocketPair pair;
    pair.closeServer();
    // Without MSG_NOSIGNAL this would raise SIGPIPE and end the game.
    EXPECT_FALSE(pair.game->sendCommand(kit::SoundServerTagWriter(9, 1)));
    EXPECT_NE(pair.game->failure().find("broke"), std::string::npos) << pair.game->failure();
}
