// Feeds arbitrary bytes to the game's sound server client as the server's side of the
// connection, as a broken or hostile server would send them: opening the stream, playing
// and asking the latency must end cleanly, never crash, never wait.
#include "Check.hpp"
#include "kit/NativeSoundServerStream.hpp"
#include "kit/SoundServerConnection.hpp"

#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

using fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    // More than a socket's buffer would block the write below; the replies are far shorter.
    if (size > 64 * 1024) return 0;
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) std::abort();
    if (size > 0 && ::send(ends[1], bytes, size, 0) != static_cast<ssize_t>(size)) std::abort();
    // The server says no more, but still takes what the game sends.
    ::shutdown(ends[1], SHUT_WR);
    std::string failure;
    auto stream = kit::NativeSoundServerStream::openOn(kit::SoundServerConnection(ends[0]), failure,
                                                       std::chrono::milliseconds(0));
    check(stream || !failure.empty(), "a failed opening says why");
    if (stream) {
        const std::vector<float> block(240, 0.25f);
        for (int i = 0; i < 4; ++i) {
            const bool written = stream->write(block.data(), block.size());
            check(written == stream->error().empty(), "a write fails exactly when the stream says why");
        }
        const double latency = stream->latencySeconds();
        check(latency >= 0 && latency < 100, "a latency of this world");
    }
    stream.reset();
    ::close(ends[1]);
    return 0;
}
