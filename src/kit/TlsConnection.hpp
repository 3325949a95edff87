#pragma once
// A TLS client connection over a socket already connected, made with the system's mbed TLS
// library, which is loaded while a connection needs it: a start that never asks for the time
// loads nothing, and one that asked lets it go once the answer is in. The server's
// certificate is checked against the system's certificate authorities (or SSL_CERT_FILE /
// SSL_CERT_DIR), and its name against the host asked for; TLS 1.2 at least. The socket is non-blocking: each step says what it waits for.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace kit {

class TlsConnection {
public:
    // The connection to `host` over the socket (which stays the caller's), or why it cannot be
    // made (no TLS library on this computer, say).
    static std::variant<std::unique_ptr<TlsConnection>, std::string> make(int fd, const std::string& host);
    ~TlsConnection();
    TlsConnection(const TlsConnection&) = delete;
    TlsConnection& operator=(const TlsConnection&) = delete;

    struct Step {
        bool done = false;            // the handshake is over
        long bytes = 0;               // bytes read or written
        bool closed = false;          // the server ended the stream
        bool wantsRead = false;       // nothing moved: call again once the socket can be read
        bool wantsWrite = false;      // ... once it can be written
        std::optional<std::string> failure;
    };
    Step handshake();
    Step read(char* into, std::size_t size);
    Step write(std::string_view bytes);

    struct Session;
private:
    explicit TlsConnection(std::unique_ptr<Session> session);
    Step stepFor(int result, const char* what);
    std::unique_ptr<Session> session;
};

}
