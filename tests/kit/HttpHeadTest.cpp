/*
 * Tests the HEAD request client against servers run inside the test process. send() returns at
 * once, the request goes on elsewhere, and its outcome is posted to the main run loop, so a test
 * must wait for the requests and then run the loop before it looks at its results. The fixture's
 * plain server holds back its answer on "/" until a shared gate opens, which lets a test look at a
 * request while it is in flight. The secure server makes its own authority and certificate, and an
 * environment variable decides whether the client trusts that authority.
 */
#include "kit/HttpHead.hpp"
#include "kit/RunLoop.hpp"
#include "support/GameTest.hpp"

#include <dlfcn.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>
#include <utility>
#include <vector>

using testsupport::GameTest;

namespace {

// A server on this machine that the test starts itself; a handler can be held back
// until the test lets it answer.
class HttpHeadTest : public GameTest {
protected:
    // The port is bound before the thread starts, so address() is already right when the test body
    // runs, and the kernel can queue connections from then on.
    void SetUp() override
    {
        GameTest::SetUp();
        // httplib answers HEAD requests through the handlers registered with Get, so no separate
        // HEAD route is needed.
        server.Get("/", [this](const httplib::Request&, httplib::Response& response) {
            // The wait has a limit, so a test that never opens the gate delays the server thread
            // by five seconds at most and cannot hang it.
            gate.wait_for(std::chrono::seconds(5));
            response.set_header("Date", "Wed, 21 Oct 2015 07:28:00 GMT");
            response.set_header("X-Other", "1");
        });
        server.Get("/moved", [](const httplib::Request&, httplib::Response& response) {
            // Following this redirect would give some result other than the 302 the test expects,
            // so a client that follows it is noticed.
            response.set_redirect("http://127.0.0.1:1/elsewhere");
        });
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        serverThread = std::thread([this] { server.listen_after_bind(); });
        // stop() only stops a server that has begun listening.
        while (!server.is_running()) std::this_thread::yield();
    }
    // The order matters: opening the gate lets a held handler finish, then the client's requests
    // end, and only then is the server stopped. The thread must be joined before the fixture is
    // destroyed, because destroying a joinable std::thread ends the program.
    void TearDown() override
    {
        open();
        kit::HttpHead::waitForRequests();
        server.stop();
        serverThread.join();
        GameTest::TearDown();
    }
    // A promise can be fulfilled once, and a second set_value() throws. The flag lets a test open
    // the gate itself although TearDown() opens it again.
    void open()
    {
        if (!opened) released.set_value();
        opened = true;
    }
    std::string address(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    // Sends and waits for the answer to reach the run loop, then lets the loop deliver it.
    std::vector<kit::HttpHeadResult> sendAndDeliver(const std::string& to, double timeout = 5.0)
    {
        // The callback holds a reference to this local, so the answer has to be delivered before
        // the function returns; waiting and then running the loop sees to that.
        std::vector<kit::HttpHeadResult> results;
        kit::HttpHead::send(to, [&](const kit::HttpHeadResult& result) { results.push_back(result); }, timeout);
        // Holds for refused addresses too: an error is not reported from inside send() but comes
        // through the run loop like an answer.
        EXPECT_TRUE(results.empty());
        kit::HttpHead::waitForRequests();
        kit::RunLoop::main().runPending();
        return results;
    }

    httplib::Server server;
    std::thread serverThread;
    int port = 0;
    // Must stay declared above the gate, whose initialiser takes the future from it. The future is
    // shared so that several handler calls can wait on the same gate.
    std::promise<void> released;
    std::shared_future<void> gate = released.get_future().share();
    bool opened = false;
};

// A secure server on this machine, with certificates the test makes: the server's names
// only "localhost", and is signed by an authority of the test's own, which the game trusts
// through SSL_CERT_FILE (the names it gives can be others). Each connection gets one answer
// with a Date header.
class TlsServer {
public:
    // Builds the chain from the top: the authority signs itself, then signs the server's
    // certificate. Only the authority's certificate is written to the file, since that is what a
    // client has to trust. The thread starts last because serve() uses the context and the
    // listener from its first pass.
    explicit TlsServer(const std::filesystem::path& folder, const char* names = "DNS:localhost")
        : authorityFile(folder / "authority.pem")
    {
        authorityKey = EVP_EC_gen("P-256");
        serverKey = EVP_EC_gen("P-256");
        authority = certificate(authorityKey, authorityKey, nullptr, "Test Authority", "critical,CA:TRUE", nullptr);
        server = certificate(serverKey, authorityKey, authority, "localhost", "critical,CA:FALSE", names);
        FILE* out = std::fopen(authorityFile.c_str(), "w");
        PEM_write_X509(out, authority);
        std::fclose(out);

        context = SSL_CTX_new(TLS_server_method());
        SSL_CTX_use_certificate(context, server);
        SSL_CTX_use_PrivateKey(context, serverKey);
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The zeroed port asks the kernel for a free one; getsockname() then tells which it chose,
        // and tests build their addresses from that.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener, 8);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        thread = std::thread([this] { serve(); });
    }
    // The thread is joined before anything is freed, as serve() may still be using the listener
    // and the context. An idle loop notices the flag within one 50 ms poll; a connection being
    // answered is finished first.
    ~TlsServer()
    {
        stopping = true;
        thread.join();
        ::close(listener);
        SSL_CTX_free(context);
        X509_free(server);
        X509_free(authority);
        EVP_PKEY_free(serverKey);
        EVP_PKEY_free(authorityKey);
    }

    const std::filesystem::path authorityFile;
    int port = 0;

private:
    // Makes one signed certificate, which the caller must free. A null issuer makes it
    // self-signed: it then names itself as issuer and gets the key usage for signing other
    // certificates instead of the one for handshakes.
    static X509* certificate(EVP_PKEY* key, EVP_PKEY* signer, X509* issuer, const char* name, const char* constraints,
                             const char* alternativeNames)
    {
        X509* made = X509_new();
        // The field counts from zero, so 2 means version 3, the version that allows extensions.
        X509_set_version(made, 2);
        // Both certificates carry the same issuer name, so their serial numbers must differ.
        ASN1_INTEGER_set(X509_get_serialNumber(made), issuer ? 2 : 1);
        // Valid from an hour ago to an hour ahead, so the dates hold whenever the test runs.
        X509_gmtime_adj(X509_getm_notBefore(made), -3600);
        X509_gmtime_adj(X509_getm_notAfter(made), 3600);
        X509_set_pubkey(made, key);
        X509_NAME_add_entry_by_txt(X509_get_subject_name(made), "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(name), -1, -1, 0);
        X509_set_issuer_name(made, X509_get_subject_name(issuer ? issuer : made));
        X509V3_CTX extensions;
        X509V3_set_ctx_nodb(&extensions);
        // The "hash" identifier below is worked out from the subject's public key, so the key must
        // already be set on the certificate when the extensions are made.
        X509V3_set_ctx(&extensions, issuer ? issuer : made, made, nullptr, nullptr, 0);
        const std::vector<std::pair<int, const char*>> wanted = {
            {NID_basic_constraints, constraints},
            {NID_key_usage, issuer ? "critical,digitalSignature" : "critical,keyCertSign,cRLSign"},
            {NID_subject_key_identifier, "hash"},
            {NID_subject_alt_name, alternativeNames},
        };
        for (const auto& [nid, value] : wanted) {
            // The authority is made without alternative names; a null value leaves that extension
            // out.
            if (!value) continue;
            X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &extensions, nid, value);
            // X509_add_ext() stores a copy, so the extension made here is still ours to free.
            X509_add_ext(made, extension, -1);
            X509_EXTENSION_free(extension);
        }
        // The signature covers the names, dates, key and extensions, so signing comes last; a
        // later change would make it invalid.
        X509_sign(made, signer, EVP_sha256());
        return made;
    }

    // Handles one connection at a time until told to stop. A client that turns the certificate
    // down makes the handshake fail; that connection is then closed and the loop goes on to the
    // next.
    void serve()
    {
        while (!stopping) {
            pollfd ready{listener, POLLIN, 0};
            if (::poll(&ready, 1, 50) != 1) continue;
            const int connection = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection < 0) continue;
            // A client that connects and then stays silent holds a read for two seconds at most,
            // so the destructor's join cannot wait on it forever.
            timeval wait{2, 0};
            ::setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
            SSL* ssl = SSL_new(context);
            SSL_set_fd(ssl, connection);
            if (SSL_accept(ssl) == 1) {
                std::string request;
                char buffer[1024];
                int got = 0;
                // A read may bring just part of the request, so reading goes on until the blank
                // line that ends the headers, or until the client closes or a read fails.
                while (request.find("\r\n\r\n") == std::string::npos && (got = SSL_read(ssl, buffer, sizeof buffer)) > 0)
                    request.append(buffer, static_cast<std::size_t>(got));
                const std::string answer = "HTTP/1.1 200 OK\r\nDate: Wed, 21 Oct 2015 07:28:00 GMT\r\nConnection: close\r\n\r\n";
                // Any other request line gets no answer at all, so a success in a test also shows
                // that exactly this line was sent.
                if (request.starts_with("HEAD / HTTP/1.1\r\n")) SSL_write(ssl, answer.data(), static_cast<int>(answer.size()));
                SSL_shutdown(ssl);
            }
            // OpenSSL keeps its errors in a queue for each thread; what a failed handshake left
            // there must not be taken for an error of the next connection.
            ERR_clear_error();
            SSL_free(ssl);
            ::close(connection);
        }
    }

    EVP_PKEY* authorityKey = nullptr;
    EVP_PKEY* serverKey = nullptr;
    X509* authority = nullptr;
    X509* server = nullptr;
    SSL_CTX* context = nullptr;
    int listener = -1;
    // Written by the thread that destroys the server and read by the serving one, hence atomic.
    std::atomic<bool> stopping{false};
    std::thread thread;
};

// Points the TLS library at the test's own authorities while it lives.
class TrustedAuthorities {
public:
    // Overwrites a value already set, and the destructor removes the variable without putting the
    // earlier value back. Two of these must therefore not overlap, or the end of one takes away
    // the setting of the other.
    explicit TrustedAuthorities(const std::filesystem::path& file) { ::setenv("SSL_CERT_FILE", file.c_str(), 1); }
    ~TrustedAuthorities() { ::unsetenv("SSL_CERT_FILE"); }
};

int refusedPort()
{
    // Bound and closed again, so nothing listens there.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

}

TEST_F(HttpHeadTest, answerArrivesOnTheRunLoopWithTheDateHeader)
{
    std::vector<kit::HttpHeadResult> results;
    kit::HttpHead::send(address(), [&](const kit::HttpHeadResult& result) { results.push_back(result); });

    // The server is still holding its answer: send() came back and nothing was delivered.
    kit::RunLoop::main().runPending();
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(kit::HttpHead::requestsInFlight(), 1u);

    open();
    kit::HttpHead::waitForRequests();
    EXPECT_TRUE(results.empty());          // posted, but only the run loop delivers it
    kit::RunLoop::main().runPending();
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].response);
    EXPECT_FALSE(results[0].error);
    EXPECT_EQ(results[0].response->statusCode, 200);
    // The server sent "Date"; finding it as "date" and as "DATE" shows that header names are
    // matched without regard to case.
    EXPECT_EQ(results[0].response->header("date"), "Wed, 21 Oct 2015 07:28:00 GMT");
    EXPECT_EQ(results[0].response->header("DATE"), "Wed, 21 Oct 2015 07:28:00 GMT");
    EXPECT_FALSE(results[0].response->header("Location"));
}

TEST_F(HttpHeadTest, redirectIsReportedNotFollowed)
{
    const auto results = sendAndDeliver(address("/moved"));
    ASSERT_EQ(results.size(), 1u);
    ASSERT_TRUE(results[0].response);
    EXPECT_EQ(results[0].response->statusCode, 302);
    EXPECT_EQ(results[0].response->header("location"), "http://127.0.0.1:1/elsewhere");
}

TEST_F(HttpHeadTest, refusedConnectionAndTimeOutGiveErrors)
{
    auto results = sendAndDeliver("http://127.0.0.1:" + std::to_string(refusedPort()) + "/");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].response);
    EXPECT_TRUE(results[0].error);

    // The server holds its answer past the request's time-out.
    results = sendAndDeliver(address(), 0.3);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].response);
    ASSERT_TRUE(results[0].error);
    // The first letter is left out so that "Timed out" and "timed out" both match.
    EXPECT_NE(results[0].error->find("imed out"), std::string::npos) << *results[0].error;
}

TEST_F(HttpHeadTest, onlySecureOrLocalAddressesAreAsked)
{
    // Plain http to a host elsewhere, two other schemes, and text that is no address. Each must
    // still give one result with an error, not silence.
    for (const std::string to : {"http://example.com/", "ftp://127.0.0.1/", "file:///etc/passwd", "not an address"}) {
        SCOPED_TRACE(to);
        const auto results = sendAndDeliver(to);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_FALSE(results[0].response);
        EXPECT_TRUE(results[0].error);
    }
}

// With the gate open, the answer may be on its way or already posted when reset() comes. In
// neither case may the callback run.
TEST_F(HttpHeadTest, resetDropsAnswersNotYetDelivered)
{
    open();
    int calls = 0;
    kit::HttpHead::send(address(), [&](const kit::HttpHeadResult&) { ++calls; });
    kit::HttpHead::reset();
    kit::RunLoop::main().runPending();
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpHeadTest, stopEndsAWaitingRequestAtOnceWithAnError)
{
    std::vector<kit::HttpHeadResult> results;
    kit::HttpHead::send(address(), [&](const kit::HttpHeadResult& result) { results.push_back(result); });
    // The server holds its answer for five seconds; the stop must not wait for it.
    while (!server.is_running()) std::this_thread::yield();
    const auto started = std::chrono::steady_clock::now();
    kit::HttpHead::stopRequests();
    // The limit lies well below the five seconds for which the server holds its answer, so a stop
    // that waited for the server would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_EQ(kit::HttpHead::requestsInFlight(), 0u);
    // A stopped request still reports once, and through the run loop like the others.
    kit::RunLoop::main().runPending();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].response);
    EXPECT_TRUE(results[0].error);
}

// The certificate is checked against the authorities this computer trusts, and the name it
// gives against the host asked for: either failing, no answer is taken.
TEST_F(HttpHeadTest, secureRequestsCheckTheServersCertificateAndName)
{
    TlsServer tls(dataDir);
    const auto at = [&](const std::string& host) { return "https://" + host + ":" + std::to_string(tls.port) + "/"; };
    {
        TrustedAuthorities trusted(tls.authorityFile);
        auto results = sendAndDeliver(at("localhost"));
        ASSERT_EQ(results.size(), 1u);
        ASSERT_TRUE(results[0].response) << results[0].error.value_or("");
        EXPECT_EQ(results[0].response->statusCode, 200);
        EXPECT_EQ(results[0].response->header("Date"), "Wed, 21 Oct 2015 07:28:00 GMT");
        // The answer in, the library is let go (a start's one request would keep 0.7 MB).
        EXPECT_EQ(::dlopen("libmbedtls.so.14", RTLD_NOW | RTLD_NOLOAD), nullptr);

        // The certificate names localhost, not the address.
        results = sendAndDeliver(at("127.0.0.1"));
        ASSERT_EQ(results.size(), 1u);
        EXPECT_FALSE(results[0].response);
        ASSERT_TRUE(results[0].error);
        EXPECT_NE(results[0].error->find("certificate"), std::string::npos) << *results[0].error;
    }
    // An authority this computer does not trust.
    const auto other = dataDir / "other.pem";
    std::ofstream(other) << "";
    TrustedAuthorities untrusted(other);
    // The same server and host name as in the request that succeeded above; only the authority
    // file differs, so the refusal comes from the missing trust.
    const auto results = sendAndDeliver(at("localhost"));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_FALSE(results[0].response);
    EXPECT_TRUE(results[0].error);
}

// A certificate names an address among its alternative names: the address asked for must be
// one of them, byte for byte.
TEST_F(HttpHeadTest, secureRequestsToAnAddressCheckTheAddressesTheCertificateGives)
{
    for (const auto& [names, accepted] : {std::pair{"DNS:localhost,IP:127.0.0.2,IP:127.0.0.1", true},
                                          std::pair{"IP:::1,IP:127.0.0.2,DNS:127.0.0.1", false}}) {
        TlsServer tls(dataDir, names);
        TrustedAuthorities trusted(tls.authorityFile);
        const auto results = sendAndDeliver("https://127.0.0.1:" + std::to_string(tls.port) + "/");
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].response.has_value(), accepted) << names << ": " << results[0].error.value_or("");
    }
}

// Nothing in an address reaches the request but the host, its port and a plain path.
TEST_F(HttpHeadTest, addressesThatCouldChangeTheRequestAreRefused)
{
    open();
    // In turn: a line break that would add a header, a space that would split the request line, a
    // user name before the host, a port above 65535, and a host that merely begins with
    // "localhost". The gate is open, so one that got through to the test's server would be
    // answered and fail the test.
    const std::vector<std::string> refused{address("/\r\nX-Injected: 1"), address("/ two"),
                                           "http://user@127.0.0.1:" + std::to_string(port) + "/", "http://127.0.0.1:99999/",
                                           "http://localhost.example.com/"};
    for (const auto& to : refused) {
        SCOPED_TRACE(to);
        const auto results = sendAndDeliver(to);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_FALSE(results[0].response);
        EXPECT_TRUE(results[0].error);
    }
}
