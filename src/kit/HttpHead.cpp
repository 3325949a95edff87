/*
 * Sends a HEAD request on a worker thread of its own: the address is parsed, its host looked up, a
 * socket connected, TLS set up for https, and the answer read up to its blank line. One Waits
 * object carries a single deadline and the stop flag through the waits, and a step that reports a
 * failure ends the request with that text. The result is posted to the main run loop, where a
 * generation number decides whether the completion still runs. The worker list has no lock, so
 * starting, counting, stopping and resetting requests must happen on one thread.
 */
#include "kit/HttpHead.hpp"

#include "kit/Reset.hpp"
#include "kit/RunLoop.hpp"
#include "kit/TlsConnection.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <list>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <thread>
#include <variant>

namespace kit {
namespace {

using Clock = std::chrono::steady_clock;

// What a request's worker shares with the thread that may stop it: a stop wakes its waits.
struct Stop {
    Stop() : wakeFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~Stop()
    {
        if (wakeFd >= 0) ::close(wakeFd);
    }
    Stop(const Stop&) = delete;
    Stop& operator=(const Stop&) = delete;

    // The flag is set before the write, so a wait woken by the descriptor finds it set. Nothing
    // reads the descriptor back, so it stays readable and cuts later waits short too. A failed
    // write is ignored, because Waits::until looks at the flag at least once a second.
    void ask()
    {
        asked = true;
        const std::uint64_t one = 1;
        if (wakeFd >= 0 && ::write(wakeFd, &one, sizeof one) < 0) {}
    }

    std::atomic<bool> asked{false};
    const int wakeFd;
};

struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
    std::shared_ptr<Stop> stop = std::make_shared<Stop>();
};

// The workers of the requests still running. At exit they are stopped, not waited for, so
// that quitting never waits for a slow server; they are joined, so no thread outlives the
// statics it uses.
struct Workers {
    Workers() { ResetHooks::add("kit.HttpHead", [] { HttpHead::reset(); }); }
    ~Workers() { stopAll(); }

    // Setting done is a worker's last act, so these joins hardly wait. The join must come before
    // the erase: destroying a std::thread that is still joinable ends the program.
    void joinFinished()
    {
        for (auto it = list.begin(); it != list.end();) {
            if (!it->done->load()) {
                ++it;
                continue;
            }
            it->thread.join();
            it = list.erase(it);
        }
    }
    void joinAll()
    {
        for (auto& worker : list) worker.thread.join();
        list.clear();
    }
    // Every worker is asked before the first join, so they wind down side by side; asking and
    // joining one at a time would add up their delays.
    void stopAll()
    {
        for (auto& worker : list) worker.stop->ask();
        joinAll();
    }

    std::list<Worker> list;
    // Bumped by reset: answers of an older generation are dropped.
    std::shared_ptr<std::atomic<std::uint64_t>> generation = std::make_shared<std::atomic<std::uint64_t>>(0);
};

Workers& workers()
{
    static Workers all;
    return all;
}

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return text;
}

std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return "";
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// Where a request goes: the address taken apart. Only what a plain address holds is
// accepted (no user name, no spaces or control characters), so that nothing in it can add
// a line to the request.
struct Target {
    bool secure = false;
    std::string host;            // without the brackets of an IPv6 address
    std::string port;
    std::string path;            // with the query, never empty
    std::string hostHeader;      // as the address wrote it, port included
};

bool isLoopbackName(const std::string& host)
{
    return host == "127.0.0.1" || host == "localhost" || host == "::1";
}

// After the scheme, "[::1]:8443/a?b#c" gives host "::1", port "8443", path "/a?b" and hostHeader
// "[::1]:8443". The fragment is cut off, as it is not part of an HTTP request.
std::optional<Target> parseAddress(const std::string& address)
{
    for (unsigned char c : address)
        if (c <= ' ' || c >= 0x7f) return std::nullopt;
    const auto schemeEnd = address.find("://");
    if (schemeEnd == std::string::npos) return std::nullopt;
    Target target;
    const auto scheme = lowered(address.substr(0, schemeEnd));
    if (scheme != "https" && scheme != "http") return std::nullopt;
    target.secure = scheme == "https";
    auto rest = std::string_view(address).substr(schemeEnd + 3);
    const auto authorityEnd = rest.find_first_of("/?#");
    const auto authority = rest.substr(0, authorityEnd);
    auto path = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    path = path.substr(0, path.find('#'));
    if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;
    std::string_view host = authority;
    std::string_view port;
    if (authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) return std::nullopt;
        host = authority.substr(1, close - 1);
        const auto after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':') return std::nullopt;
            port = after.substr(1);
        }
    } else if (const auto colon = authority.rfind(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    }
    // At most five digits pass, so std::stoi below cannot overflow: 99999 still fits and is then
    // refused as above 65535. An empty port, as in "host:", is let through and gets the scheme's
    // default.
    if (host.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    if (!port.empty() && (std::stoi(std::string(port)) == 0 || std::stoi(std::string(port)) > 65535)) return std::nullopt;
    target.host = lowered(std::string(host));
    target.port = port.empty() ? (target.secure ? "443" : "80") : std::string(port);
    // A query straight after the host needs a slash in front: "host?x=1" asks for "/?x=1", and
    // "host" alone for "/".
    target.path = path.empty() || path.front() != '/' ? "/" + std::string(path) : std::string(path);
    target.hostHeader = std::string(authority);
    // Plain http only ever reaches a server on this machine.
    if (!target.secure && !isLoopbackName(target.host)) return std::nullopt;
    return target;
}

bool isLoopback(const sockaddr* address)
{
    if (address->sa_family == AF_INET)
        return (ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr) >> 24) == 127;
    if (address->sa_family == AF_INET6)
        return IN6_IS_ADDR_LOOPBACK(&reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr);
    return false;
}

// Why a request ended without an answer, as the player's log says it.
struct Failure {
    std::string text;
};

// A request's time limit and its stop, for every wait on the way.
class Waits {
public:
    // The limit starts here and is shared by lookup, connection, handshake, sending and receiving,
    // not granted anew to each. Fractions of a millisecond are dropped, with a floor of 1 ms:
    // 0.0004 s becomes 0, then 1. The Stop is held by reference and must outlive this object.
    Waits(double seconds, Stop& stop)
        : deadline(Clock::now() + std::chrono::milliseconds(std::max(1L, static_cast<long>(seconds * 1000)))), stop(stop)
    {
    }

    // Waits until the descriptor is ready for `events`; a failure when time runs out or the
    // request is stopped first.
    std::optional<Failure> until(int fd, short events) const
    {
        for (;;) {
            if (stop.asked) return Failure{"The request was stopped."};
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) return Failure{"The request timed out."};
            pollfd fds[2] = {{fd, events, 0}, {stop.wakeFd, POLLIN, 0}};
            // Each poll lasts at most a second before the flag and the clock are looked at again,
            // so 2500 ms are waited as 1000, 1000 and about 500. That way a stop is noticed even
            // when wakeFd is -1, an entry poll ignores.
            const int ready = ::poll(fds, 2, static_cast<int>(std::min<long long>(left, 1000)));
            if (ready < 0 && errno != EINTR) return Failure{std::string("Waiting failed: ") + std::strerror(errno)};
            // Error and hang-up bits count as ready too, since poll sets them unasked; the next
            // call on the socket then shows the cause.
            if (ready > 0 && fds[0].revents != 0) return std::nullopt;
        }
    }

private:
    Clock::time_point deadline;
    Stop& stop;
};

// A name looked up on a thread of its own, which the request leaves behind when it is stopped
// or runs out of time: a lookup cannot be interrupted. The thread touches only this.
struct Lookup {
    Lookup() : doneFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~Lookup()
    {
        // Still set when the request gave up before taking the list; whichever side lets go of the
        // Lookup last frees it here.
        if (found) ::freeaddrinfo(found);
        if (doneFd >= 0) ::close(doneFd);
    }
    Lookup(const Lookup&) = delete;
    Lookup& operator=(const Lookup&) = delete;

    std::mutex mutex;
    int code = EAI_AGAIN;
    addrinfo* found = nullptr;
    const int doneFd;
};

using Addresses = std::unique_ptr<addrinfo, void (*)(addrinfo*)>;

std::variant<Addresses, Failure> lookUpHost(const Target& target, const Waits& waits)
{
    auto lookup = std::make_shared<Lookup>();
    if (lookup->doneFd < 0) return Failure{"The host could not be looked up."};
    // The thread holds the Lookup through its own shared pointer and has copies of host and port,
    // so it can finish after the request has returned and its Target is gone.
    std::thread([lookup, host = target.host, port = target.port] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        hints.ai_flags = AI_ADDRCONFIG;
        addrinfo* found = nullptr;
        const int code = ::getaddrinfo(host.c_str(), port.c_str(), &hints, &found);
        std::lock_guard lock(lookup->mutex);
        lookup->code = code;
        lookup->found = found;
        const std::uint64_t one = 1;
        if (::write(lookup->doneFd, &one, sizeof one) < 0) {}
    }).detach();
    if (auto failure = waits.until(lookup->doneFd, POLLIN)) return *failure;
    std::lock_guard lock(lookup->mutex);
    if (lookup->code != 0 || !lookup->found)
        return Failure{"The host " + target.host + " could not be found: " + ::gai_strerror(lookup->code)};
    // Taking the list out leaves null behind, so the Lookup's destructor does not free it a second
    // time.
    return Addresses(std::exchange(lookup->found, nullptr), &::freeaddrinfo);
}

// A connected socket, closed when it goes.
class Socket {
public:
    Socket() = default;
    explicit Socket(int fd) : fd(fd) {}
    ~Socket()
    {
        if (fd >= 0) ::close(fd);
    }
    Socket(Socket&& other) noexcept : fd(std::exchange(other.fd, -1)) {}
    Socket& operator=(Socket&& other) noexcept
    {
        std::swap(fd, other.fd);
        return *this;
    }
    int fd = -1;
};

// Tries the addresses in the order the lookup gave them and returns the first that connects. The
// variable last keeps the latest recorded reason for when the list runs out.
std::variant<Socket, Failure> connectTo(const Target& target, const addrinfo* addresses, const Waits& waits)
{
    Failure last{"The host " + target.host + " has no address."};
    for (const addrinfo* at = addresses; at; at = at->ai_next) {
        // The name alone does not prove where it leads: "localhost" could resolve to another
        // machine, so for plain http each resolved address is tested before a socket is opened.
        if (!target.secure && !isLoopback(at->ai_addr)) {
            last = Failure{"Plain http reaches only this computer: " + target.host + " is elsewhere."};
            continue;
        }
        Socket socket(::socket(at->ai_family, at->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, at->ai_protocol));
        if (socket.fd < 0) continue;
        if (::connect(socket.fd, at->ai_addr, at->ai_addrlen) != 0) {
            if (errno != EINPROGRESS) {
                last = Failure{std::string("The connection failed: ") + std::strerror(errno)};
                continue;
            }
            // A non-blocking connect ends with the socket writable, whether it worked or not, and
            // SO_ERROR tells which. A failed wait returns at once instead of trying the next
            // address, as the same deadline or stop would end that attempt too.
            if (auto failure = waits.until(socket.fd, POLLOUT)) return *failure;
            int error = 0;
            socklen_t length = sizeof error;
            ::getsockopt(socket.fd, SOL_SOCKET, SO_ERROR, &error, &length);
            if (error != 0) {
                last = Failure{std::string("The connection failed: ") + std::strerror(error)};
                continue;
            }
        }
        return socket;
    }
    return last;
}

// The request's bytes over plain TCP or TLS, each call waiting as it must.
class Channel {
public:
    Channel(int fd, TlsConnection* tls, const Waits& waits) : fd(fd), tls(tls), waits(waits) {}

    std::optional<Failure> sendAll(std::string_view bytes)
    {
        while (!bytes.empty()) {
            long sent = 0;
            short waitFor = POLLOUT;
            if (tls) {
                const auto step = tls->write(bytes);
                if (step.failure) return Failure{*step.failure};
                sent = step.bytes;
                // TLS may have to read before it can go on writing, and the other way round in
                // receive, so the step names the direction to wait for. Waiting for the wrong one
                // could last until the deadline.
                waitFor = step.wantsRead ? POLLIN : POLLOUT;
            } else {
                // MSG_NOSIGNAL turns a closed peer into an EPIPE error; otherwise SIGPIPE would by
                // default end the program.
                sent = ::send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
                if (sent < 0 && errno != EAGAIN && errno != EINTR)
                    return Failure{std::string("Sending failed: ") + std::strerror(errno)};
            }
            if (sent > 0) {
                // A send may take just a part: of 100 bytes with 60 sent, the last 40 go round
                // again.
                bytes.remove_prefix(static_cast<std::size_t>(sent));
                continue;
            }
            if (auto failure = waits.until(fd, waitFor)) return failure;
        }
        return std::nullopt;
    }

    // Appends what comes next; false at the end of the answer.
    std::variant<bool, Failure> receive(std::string& into)
    {
        char buffer[4096];
        for (;;) {
            long got = 0;
            short waitFor = POLLIN;
            if (tls) {
                const auto step = tls->read(buffer, sizeof buffer);
                if (step.failure) return Failure{*step.failure};
                if (step.closed) return false;
                got = step.bytes;
                waitFor = step.wantsWrite ? POLLOUT : POLLIN;
            } else {
                got = ::recv(fd, buffer, sizeof buffer, 0);
                if (got == 0) return false;
                if (got < 0 && errno != EAGAIN && errno != EINTR)
                    return Failure{std::string("Receiving failed: ") + std::strerror(errno)};
            }
            if (got > 0) {
                into.append(buffer, static_cast<std::size_t>(got));
                return true;
            }
            if (auto failure = waits.until(fd, waitFor)) return *failure;
        }
    }

private:
    int fd;
    TlsConnection* tls;
    const Waits& waits;
};

// The head of an answer is never larger than this; a server sending more is not one to trust.
constexpr std::size_t maximumHeadBytes = 64 * 1024;

// One block of the answer's head: the status and its headers, none when it is malformed.
std::optional<HttpHeadResponse> parseHead(std::string_view head)
{
    HttpHeadResponse response;
    const auto statusEnd = head.find("\r\n");
    const auto status = head.substr(0, statusEnd);
    // "HTTP/1.1 200 OK"
    if (status.size() < 12 || status.substr(0, 5) != "HTTP/" || status.find(' ') == std::string_view::npos) return std::nullopt;
    const auto code = status.substr(status.find(' ') + 1, 3);
    if (!std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    response.statusCode = std::stol(std::string(code));
    auto rest = statusEnd == std::string_view::npos ? std::string_view() : head.substr(statusEnd + 2);
    while (!rest.empty()) {
        const auto lineEnd = rest.find("\r\n");
        const auto line = rest.substr(0, lineEnd);
        rest = lineEnd == std::string_view::npos ? std::string_view() : rest.substr(lineEnd + 2);
        const auto colon = line.find(':');
        // Only the first colon divides, so "Date: 10:20:30" keeps "10:20:30" as its value. A line
        // without a colon is skipped.
        if (colon != std::string_view::npos) response.headers.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
    }
    return response;
}

std::variant<HttpHeadResponse, Failure> exchange(Channel& channel, const Target& target)
{
    const std::string request = "HEAD " + target.path + " HTTP/1.1\r\nHost: " + target.hostHeader +
                                "\r\nUser-Agent: vandry-quest\r\nConnection: close\r\n\r\n";
    if (auto failure = channel.sendAll(request)) return *failure;
    std::string received;
    for (;;) {
        // Informational answers (1xx) come before the real one.
        const auto end = received.find("\r\n\r\n");
        if (end != std::string::npos) {
            auto response = parseHead(std::string_view(received).substr(0, end));
            if (!response) return Failure{"The server's answer could not be read."};
            // Every status outside 100 to 199 is handed back as the answer, redirects such as 301
            // included. A 1xx head is erased with its blank line and the search starts again in
            // what is left: "HTTP/1.1 100 Continue" ends at 21, so 25 bytes go.
            if (response->statusCode >= 200 || response->statusCode < 100) return *response;
            received.erase(0, end + 4);
            continue;
        }
        // Reached while the buffer holds no blank line; without this limit a server that never
        // ends its head could make the buffer grow until the deadline.
        if (received.size() > maximumHeadBytes) return Failure{"The server's answer was too long."};
        auto more = channel.receive(received);
        if (auto* failure = std::get_if<Failure>(&more)) return *failure;
        if (!std::get<bool>(more)) return Failure{"The server closed the connection before it answered."};
    }
}

HttpHeadResult perform(const std::string& address, double timeoutSeconds, Stop& stop)
{
    const auto target = parseAddress(address);
    if (!target) return {std::nullopt, "Only https addresses are allowed: " + address};
    const Waits waits(timeoutSeconds, stop);
    auto found = lookUpHost(*target, waits);
    if (auto* failure = std::get_if<Failure>(&found)) return {std::nullopt, failure->text};
    auto connected = connectTo(*target, std::get<Addresses>(found).get(), waits);
    if (auto* failure = std::get_if<Failure>(&connected)) return {std::nullopt, failure->text};
    // The Socket stays inside connected, which is declared before tls, so the TLS session is
    // destroyed first, while its descriptor is still open.
    const int fd = std::get<Socket>(connected).fd;

    std::unique_ptr<TlsConnection> tls;
    if (target->secure) {
        auto made = TlsConnection::make(fd, target->host);
        if (auto* failure = std::get_if<std::string>(&made)) return {std::nullopt, *failure};
        tls = std::move(std::get<std::unique_ptr<TlsConnection>>(made));
        for (;;) {
            const auto step = tls->handshake();
            if (step.failure) return {std::nullopt, *step.failure};
            if (step.done) break;
            if (auto failure = waits.until(fd, step.wantsWrite ? POLLOUT : POLLIN)) return {std::nullopt, failure->text};
        }
    }
    Channel channel(fd, tls.get(), waits);
    auto answered = exchange(channel, *target);
    if (auto* failure = std::get_if<Failure>(&answered)) return {std::nullopt, failure->text};
    return {std::move(std::get<HttpHeadResponse>(answered)), std::nullopt};
}

}

std::optional<std::string> HttpHeadResponse::header(const std::string& name) const
{
    const auto wanted = lowered(name);
    for (const auto& [key, value] : headers)
        if (lowered(key) == wanted) return value;
    return std::nullopt;
}

// Even a refused address is reported through the run loop, since parsing happens on the worker.
// Finished workers are joined first, which keeps the list from growing with every request.
void HttpHead::send(const std::string& address, std::function<void(const HttpHeadResult&)> completion,
                    double timeoutSeconds)
{
    // The run loop must outlive the workers that post to it: made first, it is destroyed last.
    auto& loop = RunLoop::main();
    auto& all = workers();
    all.joinFinished();
    // Captured as a shared pointer, because a posted answer can outlast the Workers object that
    // owns the counter.
    const auto generation = all.generation;
    const auto started = generation->load();
    auto deliver = [&loop, generation, started, completion = std::move(completion)](HttpHeadResult result) {
        loop.postFromAnyThread([generation, started, completion, result = std::move(result)] {
            // Compared when the loop runs the answer, not when it is posted, so a reset in between
            // still drops it: started is 0, the generation 1.
            if (generation->load() == started && completion) completion(result);
        });
        loop.wake();
    };

    Worker worker;
    worker.thread = std::thread([address, timeoutSeconds, deliver, done = worker.done, stop = worker.stop] {
        deliver(perform(address, timeoutSeconds, *stop));
        // Set after the answer is posted, so a worker counted as finished has nothing left to
        // deliver.
        done->store(true);
    });
    all.list.push_back(std::move(worker));
}

void HttpHead::waitForRequests()
{
    workers().joinAll();
}

std::size_t HttpHead::requestsInFlight()
{
    auto& all = workers();
    all.joinFinished();
    return all.list.size();
}

// The generation stays as it is, so the completions still run, unlike after reset.
void HttpHead::stopRequests()
{
    workers().stopAll();
}

// Running requests are stopped, not given time to finish. Answers already queued in the loop are
// dropped as well, as their started number no longer matches.
void HttpHead::reset()
{
    auto& all = workers();
    all.generation->fetch_add(1);
    all.stopAll();
}

}
