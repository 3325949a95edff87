#include "kit/TlsConnection.hpp"

#include "kit/LoadedLibrary.hpp"

// Only the types and constants come from the headers: the library itself is loaded by the
// first connection, on the request's worker thread.
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <arpa/inet.h>

#include <cstdlib>

namespace kit {
namespace {

// The few calls of the library, looked up once it is loaded.
struct Ssl {
    decltype(&TLS_client_method) clientMethod = nullptr;
    decltype(&SSL_CTX_new) contextNew = nullptr;
    decltype(&SSL_CTX_free) contextFree = nullptr;
    decltype(&SSL_CTX_set_verify) setVerify = nullptr;
    decltype(&SSL_CTX_load_verify_locations) loadVerifyLocations = nullptr;
    decltype(&SSL_CTX_ctrl) contextControl = nullptr;
    decltype(&SSL_CTX_set_options) setOptions = nullptr;
    decltype(&SSL_new) sslNew = nullptr;
    decltype(&SSL_free) sslFree = nullptr;
    decltype(&SSL_set_fd) setFd = nullptr;
    decltype(&SSL_ctrl) control = nullptr;
    decltype(&SSL_set1_host) setHost = nullptr;
    decltype(&SSL_get0_param) parameters = nullptr;
    decltype(&X509_VERIFY_PARAM_set1_ip_asc) setIp = nullptr;
    decltype(&SSL_connect) connect = nullptr;
    decltype(&SSL_read) read = nullptr;
    decltype(&SSL_write) write = nullptr;
    decltype(&SSL_get_error) error = nullptr;
    decltype(&SSL_get_verify_result) verifyResult = nullptr;
    decltype(&X509_verify_cert_error_string) verifyErrorText = nullptr;
    decltype(&ERR_get_error) nextError = nullptr;
    decltype(&ERR_error_string_n) errorText = nullptr;
    decltype(&ERR_clear_error) clearErrors = nullptr;
    decltype(&X509_get_default_cert_dir) defaultCertificateFolder = nullptr;
};

// The loaded library, or none when this computer has no usable one. Never unloaded: a
// worker may still be inside it while the program ends.
const Ssl* loadedSsl()
{
    static const Ssl* loaded = []() -> const Ssl* {
        void* library = loadLibrary({"libssl.so.3"});
        if (!library) return nullptr;
        static Ssl ssl;
        // The library's own calls and those of libcrypto, which it loads.
        const bool found = lookUp(library, "TLS_client_method", ssl.clientMethod) &&
                           lookUp(library, "SSL_CTX_new", ssl.contextNew) && lookUp(library, "SSL_CTX_free", ssl.contextFree) &&
                           lookUp(library, "SSL_CTX_set_verify", ssl.setVerify) &&
                           lookUp(library, "SSL_CTX_load_verify_locations", ssl.loadVerifyLocations) &&
                           lookUp(library, "SSL_CTX_ctrl", ssl.contextControl) &&
                           lookUp(library, "SSL_CTX_set_options", ssl.setOptions) && lookUp(library, "SSL_new", ssl.sslNew) &&
                           lookUp(library, "SSL_free", ssl.sslFree) && lookUp(library, "SSL_set_fd", ssl.setFd) &&
                           lookUp(library, "SSL_ctrl", ssl.control) && lookUp(library, "SSL_set1_host", ssl.setHost) &&
                           lookUp(library, "SSL_get0_param", ssl.parameters) &&
                           lookUp(library, "X509_VERIFY_PARAM_set1_ip_asc", ssl.setIp) &&
                           lookUp(library, "SSL_connect", ssl.connect) && lookUp(library, "SSL_read", ssl.read) &&
                           lookUp(library, "SSL_write", ssl.write) && lookUp(library, "SSL_get_error", ssl.error) &&
                           lookUp(library, "SSL_get_verify_result", ssl.verifyResult) &&
                           lookUp(library, "X509_verify_cert_error_string", ssl.verifyErrorText) &&
                           lookUp(library, "ERR_get_error", ssl.nextError) &&
                           lookUp(library, "ERR_error_string_n", ssl.errorText) &&
                           lookUp(library, "ERR_clear_error", ssl.clearErrors) &&
                           lookUp(library, "X509_get_default_cert_dir", ssl.defaultCertificateFolder);
        return found ? &ssl : nullptr;
    }();
    return loaded;
}

// The library's words for its last error on this thread, and the queue emptied.
std::string lastErrorText(const Ssl& ssl)
{
    std::string text;
    while (const unsigned long code = ssl.nextError()) {
        char buffer[256];
        ssl.errorText(code, buffer, sizeof buffer);
        text = buffer;
    }
    return text;
}

TlsConnection::Step moved(int bytes)
{
    TlsConnection::Step step;
    step.bytes = bytes;
    return step;
}

bool isAddress(const std::string& host)
{
    unsigned char bytes[16];
    return ::inet_pton(AF_INET, host.c_str(), bytes) == 1 || ::inet_pton(AF_INET6, host.c_str(), bytes) == 1;
}

}

struct TlsConnection::Session {
    const Ssl& library;
    SSL_CTX* context = nullptr;
    SSL* ssl = nullptr;

    ~Session()
    {
        if (ssl) library.sslFree(ssl);
        if (context) library.contextFree(context);
    }
};

std::variant<std::unique_ptr<TlsConnection>, std::string> TlsConnection::make(int fd, const std::string& host)
{
    const Ssl* loaded = loadedSsl();
    if (!loaded) return std::string("No secure connection can be made on this computer (its TLS library is missing).");
    const Ssl& ssl = *loaded;
    auto session = std::make_unique<Session>(Session{ssl});
    ssl.clearErrors();
    session->context = ssl.contextNew(ssl.clientMethod());
    if (!session->context) return "The secure connection could not be set up: " + lastErrorText(ssl);
    ssl.setVerify(session->context, SSL_VERIFY_PEER, nullptr);
    ssl.contextControl(session->context, SSL_CTRL_SET_MIN_PROTO_VERSION, TLS1_2_VERSION, nullptr);
    // Many servers end a connection without TLS's closing message; the answer is whole by then.
    ssl.setOptions(session->context, SSL_OP_IGNORE_UNEXPECTED_EOF);
    // The authorities are looked up one by one in the system's folder of them, by the hash of
    // the issuer's name, rather than all read from one bundle: the few kilobytes one request
    // needs, not the whole list. SSL_CERT_FILE and SSL_CERT_DIR choose others, as elsewhere.
    const char* file = std::getenv("SSL_CERT_FILE");
    const char* folder = std::getenv("SSL_CERT_DIR");
    if (!folder && !file) folder = ssl.defaultCertificateFolder();
    if (ssl.loadVerifyLocations(session->context, file && *file ? file : nullptr, folder && *folder ? folder : nullptr) != 1)
        return "The certificate authorities could not be read: " + lastErrorText(ssl);
    session->ssl = ssl.sslNew(session->context);
    if (!session->ssl || ssl.setFd(session->ssl, fd) != 1) return "The secure connection could not be set up: " + lastErrorText(ssl);
    // The certificate must name the host asked for: a name, or an address written as one.
    if (isAddress(host)) {
        if (ssl.setIp(ssl.parameters(session->ssl), host.c_str()) != 1) return std::string("The address cannot be checked: ") + host;
    } else {
        if (ssl.setHost(session->ssl, host.c_str()) != 1) return std::string("The host name cannot be checked: ") + host;
        ssl.control(session->ssl, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name, const_cast<char*>(host.c_str()));
    }
    return std::unique_ptr<TlsConnection>(new TlsConnection(std::move(session)));
}

TlsConnection::TlsConnection(std::unique_ptr<Session> session) : session(std::move(session)) {}

TlsConnection::~TlsConnection() = default;

TlsConnection::Step TlsConnection::stepFor(int result, const char* what)
{
    const Ssl& ssl = session->library;
    Step step;
    switch (ssl.error(session->ssl, result)) {
    case SSL_ERROR_WANT_READ: step.wantsRead = true; break;
    case SSL_ERROR_WANT_WRITE: step.wantsWrite = true; break;
    case SSL_ERROR_ZERO_RETURN: step.closed = true; break;
    default: {
        const long verified = ssl.verifyResult(session->ssl);
        if (verified != X509_V_OK) {
            step.failure = std::string("The server's certificate was refused: ") + ssl.verifyErrorText(verified);
            ssl.clearErrors();
        } else {
            const auto text = lastErrorText(ssl);
            step.failure = std::string(what) + (text.empty() ? "" : ": " + text);
        }
    }
    }
    return step;
}

TlsConnection::Step TlsConnection::handshake()
{
    const int result = session->library.connect(session->ssl);
    if (result == 1) {
        Step done;
        done.done = true;
        return done;
    }
    auto step = stepFor(result, "The secure connection failed");
    if (step.closed) step.failure = "The server closed the connection during the handshake.";
    return step;
}

TlsConnection::Step TlsConnection::read(char* into, std::size_t size)
{
    const int result = session->library.read(session->ssl, into, static_cast<int>(size));
    if (result > 0) return moved(result);
    return stepFor(result, "Receiving failed");
}

TlsConnection::Step TlsConnection::write(std::string_view bytes)
{
    const int result = session->library.write(session->ssl, bytes.data(), static_cast<int>(bytes.size()));
    if (result > 0) return moved(result);
    auto step = stepFor(result, "Sending failed");
    if (step.closed) step.failure = "The server closed the connection.";
    return step;
}

}
