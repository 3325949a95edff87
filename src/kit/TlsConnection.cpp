#include "kit/TlsConnection.hpp"

#include "kit/LoadedLibrary.hpp"

// Only the types and constants come from the headers: the library itself is loaded by the
// first connection, on the request's worker thread.
#include <mbedtls/asn1.h>
#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/error.h>
#include <mbedtls/net_sockets.h>
#include <mbedtls/oid.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509_crt.h>

#include <arpa/inet.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <vector>

namespace kit {
namespace {

// The few calls of the library (and of the two it loads), looked up once it is loaded.
struct Tls {
    void* handle = nullptr;
    decltype(&mbedtls_entropy_init) entropyInit = nullptr;
    decltype(&mbedtls_entropy_free) entropyFree = nullptr;
    decltype(&mbedtls_entropy_func) entropy = nullptr;
    decltype(&mbedtls_ctr_drbg_init) randomInit = nullptr;
    decltype(&mbedtls_ctr_drbg_seed) randomSeed = nullptr;
    decltype(&mbedtls_ctr_drbg_random) random = nullptr;
    decltype(&mbedtls_ctr_drbg_free) randomFree = nullptr;
    decltype(&mbedtls_strerror) errorText = nullptr;
    decltype(&mbedtls_asn1_get_tag) asn1Tag = nullptr;
    decltype(&mbedtls_x509_crt_init) certificateInit = nullptr;
    decltype(&mbedtls_x509_crt_free) certificateFree = nullptr;
    decltype(&mbedtls_x509_crt_parse) certificateParse = nullptr;
    decltype(&mbedtls_x509_crt_parse_der) certificateParseDer = nullptr;
    decltype(&mbedtls_x509_crt_verify) verify = nullptr;
    decltype(&mbedtls_x509_crt_verify_info) verifyText = nullptr;
    decltype(&mbedtls_ssl_config_init) configInit = nullptr;
    decltype(&mbedtls_ssl_config_defaults) configDefaults = nullptr;
    decltype(&mbedtls_ssl_config_free) configFree = nullptr;
    decltype(&mbedtls_ssl_conf_authmode) setAuthMode = nullptr;
    decltype(&mbedtls_ssl_conf_rng) setRandom = nullptr;
    decltype(&mbedtls_ssl_conf_min_version) setMinimumVersion = nullptr;
    decltype(&mbedtls_ssl_init) sslInit = nullptr;
    decltype(&mbedtls_ssl_setup) setup = nullptr;
    decltype(&mbedtls_ssl_free) sslFree = nullptr;
    decltype(&mbedtls_ssl_set_hostname) setHost = nullptr;
    decltype(&mbedtls_ssl_set_bio) setInputOutput = nullptr;
    decltype(&mbedtls_ssl_handshake) handshake = nullptr;
    decltype(&mbedtls_ssl_read) read = nullptr;
    decltype(&mbedtls_ssl_write) write = nullptr;
    decltype(&mbedtls_ssl_get_peer_cert) peerCertificate = nullptr;
};

// The loaded library, or none when this computer has no usable one. It stays loaded while a
// connection holds it, and no longer: a start's one request for the time would otherwise
// keep its 0.7 MB for the whole game.
std::shared_ptr<const Tls> loadedTls()
{
    static std::mutex mutex;
    static std::weak_ptr<const Tls> current;
    const std::lock_guard lock(mutex);
    if (auto held = current.lock()) return held;
    void* library = loadLibrary({"libmbedtls.so.14"});
    if (!library) return nullptr;
    const auto unload = [](Tls* tls) {
        ::dlclose(tls->handle);
        delete tls;
    };
    std::shared_ptr<Tls> loaded(new Tls{.handle = library}, unload);
    Tls& tls = *loaded;
    const bool found =
        lookUp(library, "mbedtls_entropy_init", tls.entropyInit) && lookUp(library, "mbedtls_entropy_free", tls.entropyFree) &&
        lookUp(library, "mbedtls_entropy_func", tls.entropy) && lookUp(library, "mbedtls_ctr_drbg_init", tls.randomInit) &&
        lookUp(library, "mbedtls_ctr_drbg_seed", tls.randomSeed) && lookUp(library, "mbedtls_ctr_drbg_random", tls.random) &&
        lookUp(library, "mbedtls_ctr_drbg_free", tls.randomFree) && lookUp(library, "mbedtls_strerror", tls.errorText) &&
        lookUp(library, "mbedtls_asn1_get_tag", tls.asn1Tag) &&
        lookUp(library, "mbedtls_x509_crt_init", tls.certificateInit) &&
        lookUp(library, "mbedtls_x509_crt_free", tls.certificateFree) &&
        lookUp(library, "mbedtls_x509_crt_parse", tls.certificateParse) &&
        lookUp(library, "mbedtls_x509_crt_parse_der", tls.certificateParseDer) &&
        lookUp(library, "mbedtls_x509_crt_verify", tls.verify) &&
        lookUp(library, "mbedtls_x509_crt_verify_info", tls.verifyText) &&
        lookUp(library, "mbedtls_ssl_config_init", tls.configInit) &&
        lookUp(library, "mbedtls_ssl_config_defaults", tls.configDefaults) &&
        lookUp(library, "mbedtls_ssl_config_free", tls.configFree) &&
        lookUp(library, "mbedtls_ssl_conf_authmode", tls.setAuthMode) && lookUp(library, "mbedtls_ssl_conf_rng", tls.setRandom) &&
        lookUp(library, "mbedtls_ssl_conf_min_version", tls.setMinimumVersion) &&
        lookUp(library, "mbedtls_ssl_init", tls.sslInit) && lookUp(library, "mbedtls_ssl_setup", tls.setup) &&
        lookUp(library, "mbedtls_ssl_free", tls.sslFree) && lookUp(library, "mbedtls_ssl_set_hostname", tls.setHost) &&
        lookUp(library, "mbedtls_ssl_set_bio", tls.setInputOutput) && lookUp(library, "mbedtls_ssl_handshake", tls.handshake) &&
        lookUp(library, "mbedtls_ssl_read", tls.read) && lookUp(library, "mbedtls_ssl_write", tls.write) &&
        lookUp(library, "mbedtls_ssl_get_peer_cert", tls.peerCertificate);
    if (!found) return nullptr;
    current = loaded;
    return loaded;
}

std::string describedError(const Tls& tls, int code)
{
    char buffer[200];
    tls.errorText(code, buffer, sizeof buffer);
    return buffer;
}

TlsConnection::Step moved(int bytes)
{
    TlsConnection::Step step;
    step.bytes = bytes;
    return step;
}

// The socket's own calls: no SIGPIPE when the server has gone, and a full buffer or an empty
// one is the library's cue to wait.
int sendTo(void* fd, const unsigned char* bytes, std::size_t size)
{
    const auto sent = ::send(*static_cast<int*>(fd), bytes, size, MSG_NOSIGNAL);
    if (sent >= 0) return static_cast<int>(sent);
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return MBEDTLS_ERR_SSL_WANT_WRITE;
    return MBEDTLS_ERR_NET_SEND_FAILED;
}

int receiveFrom(void* fd, unsigned char* into, std::size_t size)
{
    const auto got = ::recv(*static_cast<int*>(fd), into, size, 0);
    if (got >= 0) return static_cast<int>(got);
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return MBEDTLS_ERR_SSL_WANT_READ;
    return MBEDTLS_ERR_NET_RECV_FAILED;
}

// Each certificate of the file in PEM, one at a time, to `each`.
template <typename Each>
void forEachCertificate(const std::filesystem::path& file, Each each)
{
    std::ifstream in(file);
    std::string line;
    std::string block;
    bool inside = false;
    while (std::getline(in, line)) {
        if (line.starts_with("-----BEGIN CERTIFICATE-----")) {
            inside = true;
            block.clear();
        }
        if (!inside) continue;
        block += line;
        block += '\n';
        if (line.starts_with("-----END CERTIFICATE-----")) {
            inside = false;
            each(block);
        }
    }
}

// The files that hold the authorities this computer trusts: SSL_CERT_FILE or the files of
// SSL_CERT_DIR, as elsewhere, else the system's bundle.
std::vector<std::filesystem::path> authorityFiles()
{
    if (const char* file = std::getenv("SSL_CERT_FILE"); file && *file) return {file};
    std::vector<std::filesystem::path> files;
    if (const char* folder = std::getenv("SSL_CERT_DIR"); folder && *folder) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder, error))
            if (entry.is_regular_file(error)) files.push_back(entry.path());
        return files;
    }
    for (const char* bundle : {"/etc/ssl/certs/ca-certificates.crt", "/etc/pki/tls/certs/ca-bundle.crt", "/etc/ssl/cert.pem"})
        if (std::filesystem::exists(bundle)) return {bundle};
    return files;
}

bool sameDer(const mbedtls_x509_buf& one, const mbedtls_x509_buf& other)
{
    return one.len == other.len && std::memcmp(one.p, other.p, one.len) == 0;
}

// Whether the certificate names the address (4 or 16 bytes) among its alternative names,
// which this version of the library does not keep: read from the extensions themselves.
bool namesAddress(const Tls& tls, const mbedtls_x509_crt& certificate, const std::vector<unsigned char>& address)
{
    unsigned char* at = certificate.v3_ext.p;
    if (!at) return false;
    const unsigned char* end = at + certificate.v3_ext.len;
    std::size_t length = 0;
    // Each step reads a tag and its length, within the bounds given, or fails.
    const auto enter = [&](unsigned char*& from, const unsigned char* until, int tag) {
        return tls.asn1Tag(&from, until, &length, tag) == 0;
    };
    if (!enter(at, end, MBEDTLS_ASN1_CONSTRUCTED | MBEDTLS_ASN1_SEQUENCE)) return false;
    while (at < end) {
        if (!enter(at, end, MBEDTLS_ASN1_CONSTRUCTED | MBEDTLS_ASN1_SEQUENCE)) return false;
        unsigned char* extensionEnd = at + length;
        if (!enter(at, extensionEnd, MBEDTLS_ASN1_OID)) return false;
        const bool alternativeNames = MBEDTLS_OID_CMP_RAW(MBEDTLS_OID_SUBJECT_ALT_NAME, at, length) == 0;
        at += length;
        if (!alternativeNames) {
            at = extensionEnd;
            continue;
        }
        if (enter(at, extensionEnd, MBEDTLS_ASN1_BOOLEAN)) at += length;
        if (!enter(at, extensionEnd, MBEDTLS_ASN1_OCTET_STRING)) return false;
        if (!enter(at, extensionEnd, MBEDTLS_ASN1_CONSTRUCTED | MBEDTLS_ASN1_SEQUENCE)) return false;
        const unsigned char* namesEnd = at + length;
        while (at < namesEnd) {
            // Any kind of name: its own tag is the one asked for, to read its length.
            const unsigned char tag = *at;
            if (tls.asn1Tag(&at, namesEnd, &length, tag) != 0) return false;
            if (tag == (MBEDTLS_ASN1_CONTEXT_SPECIFIC | 7) && length == address.size() &&
                std::memcmp(at, address.data(), length) == 0)
                return true;
            at += length;
        }
        return false;
    }
    return false;
}

std::vector<unsigned char> addressBytes(const std::string& host)
{
    unsigned char bytes[16];
    if (::inet_pton(AF_INET, host.c_str(), bytes) == 1) return {bytes, bytes + 4};
    if (::inet_pton(AF_INET6, host.c_str(), bytes) == 1) return {bytes, bytes + 16};
    return {};
}

}

struct TlsConnection::Session {
    const std::shared_ptr<const Tls> held;      // first, so that it is let go last
    const Tls& library;
    std::string host;
    std::vector<unsigned char> address;    // the host's bytes, when it is an address
    int fd = -1;
    mbedtls_entropy_context entropy;
    mbedtls_ctr_drbg_context random;
    mbedtls_ssl_config config;
    mbedtls_ssl_context ssl;

    Session(std::shared_ptr<const Tls> loaded, int fd, const std::string& host)
        : held(std::move(loaded)), library(*held), host(host), address(addressBytes(host)), fd(fd)
    {
        library.entropyInit(&entropy);
        library.randomInit(&random);
        library.configInit(&config);
        library.sslInit(&ssl);
    }
    ~Session()
    {
        library.sslFree(&ssl);
        library.configFree(&config);
        library.randomFree(&random);
        library.entropyFree(&entropy);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Why the server's certificate chain is refused, if it is: it must lead to an authority
    // this computer trusts and name the host. Only the authorities that issued one of its
    // certificates are kept from the files, read one at a time.
    std::optional<std::string> refusal() const
    {
        auto* chain = const_cast<mbedtls_x509_crt*>(library.peerCertificate(&ssl));
        if (!chain) return "The server sent no certificate.";
        mbedtls_x509_crt authorities;
        library.certificateInit(&authorities);
        for (const auto& file : authorityFiles()) {
            forEachCertificate(file, [&](const std::string& block) {
                mbedtls_x509_crt one;
                library.certificateInit(&one);
                if (library.certificateParse(&one, reinterpret_cast<const unsigned char*>(block.c_str()), block.size() + 1) == 0)
                    for (auto* link = chain; link; link = link->next)
                        if (sameDer(link->issuer_raw, one.subject_raw)) {
                            library.certificateParseDer(&authorities, one.raw.p, one.raw.len);
                            break;
                        }
                library.certificateFree(&one);
            });
        }
        std::uint32_t flags = 0;
        // The library checks a name; an address is checked here.
        const char* name = address.empty() ? host.c_str() : nullptr;
        const int verified = library.verify(chain, &authorities, nullptr, name, &flags, nullptr, nullptr);
        if (!address.empty() && !namesAddress(library, *chain, address)) flags |= MBEDTLS_X509_BADCERT_CN_MISMATCH;
        library.certificateFree(&authorities);
        if (verified == 0 && flags == 0) return std::nullopt;
        char text[512] = "";
        library.verifyText(text, sizeof text, "", flags);
        std::string reason = text;
        if (const auto end = reason.find('\n'); end != std::string::npos) reason.resize(end);
        return "The server's certificate was refused: " + (reason.empty() ? describedError(library, verified) : reason);
    }
};

std::variant<std::unique_ptr<TlsConnection>, std::string> TlsConnection::make(int fd, const std::string& host)
{
    auto loaded = loadedTls();
    if (!loaded) return std::string("No secure connection can be made on this computer (its TLS library is missing).");
    auto session = std::make_unique<Session>(std::move(loaded), fd, host);
    const Tls& tls = session->library;
    const auto failed = [&](int code) { return "The secure connection could not be set up: " + describedError(tls, code); };
    static constexpr unsigned char purpose[] = "vandry-quest clock";
    if (const int code = tls.randomSeed(&session->random, tls.entropy, &session->entropy, purpose, sizeof purpose - 1))
        return failed(code);
    if (const int code = tls.configDefaults(&session->config, MBEDTLS_SSL_IS_CLIENT, MBEDTLS_SSL_TRANSPORT_STREAM,
                                            MBEDTLS_SSL_PRESET_DEFAULT))
        return failed(code);
    tls.setMinimumVersion(&session->config, MBEDTLS_SSL_MAJOR_VERSION_3, MBEDTLS_SSL_MINOR_VERSION_3);
    // The chain is checked once the handshake is over (Session::refusal), before a byte is
    // sent: the authorities to check it against are found from the chain itself.
    tls.setAuthMode(&session->config, MBEDTLS_SSL_VERIFY_OPTIONAL);
    tls.setRandom(&session->config, tls.random, &session->random);
    if (const int code = tls.setup(&session->ssl, &session->config)) return failed(code);
    // A name is sent to the server, so that it can choose its certificate; an address is not.
    if (session->address.empty() && tls.setHost(&session->ssl, host.c_str()) != 0)
        return std::string("The host name cannot be checked: ") + host;
    tls.setInputOutput(&session->ssl, &session->fd, sendTo, receiveFrom, nullptr);
    return std::unique_ptr<TlsConnection>(new TlsConnection(std::move(session)));
}

TlsConnection::TlsConnection(std::unique_ptr<Session> session) : session(std::move(session)) {}

TlsConnection::~TlsConnection() = default;

TlsConnection::Step TlsConnection::stepFor(int result, const char* what)
{
    Step step;
    switch (result) {
    case MBEDTLS_ERR_SSL_WANT_READ: step.wantsRead = true; break;
    case MBEDTLS_ERR_SSL_WANT_WRITE: step.wantsWrite = true; break;
    // Many servers end a connection without TLS's closing message; the answer is whole by then.
    case 0:
    case MBEDTLS_ERR_SSL_CONN_EOF:
    case MBEDTLS_ERR_SSL_PEER_CLOSE_NOTIFY: step.closed = true; break;
    default: step.failure = std::string(what) + ": " + describedError(session->library, result);
    }
    return step;
}

TlsConnection::Step TlsConnection::handshake()
{
    const int result = session->library.handshake(&session->ssl);
    if (result == 0) {
        Step done;
        if (auto refused = session->refusal())
            done.failure = std::move(refused);
        else
            done.done = true;
        return done;
    }
    auto step = stepFor(result, "The secure connection failed");
    if (step.closed) step.failure = "The server closed the connection during the handshake.";
    return step;
}

TlsConnection::Step TlsConnection::read(char* into, std::size_t size)
{
    const int result = session->library.read(&session->ssl, reinterpret_cast<unsigned char*>(into), size);
    if (result > 0) return moved(result);
    return stepFor(result, "Receiving failed");
}

TlsConnection::Step TlsConnection::write(std::string_view bytes)
{
    const int result = session->library.write(&session->ssl, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    if (result > 0) return moved(result);
    auto step = stepFor(result, "Sending failed");
    if (step.closed) step.failure = "The server closed the connection.";
    return step;
}

}
