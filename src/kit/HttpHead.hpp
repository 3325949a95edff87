#pragma once
// One HEAD request, as the trusted clock needs: sent on a worker thread, HTTPS with the
// certificate and host checked, no redirects, a time-out. The answer (status and headers,
// or an error) reaches the completion on the main run loop, never inside send().
// The web library is loaded by the first request's worker, never on the caller's thread,
// and requests still running at exit are stopped, not waited for.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kit {

struct HttpHeadResponse {
    long statusCode = 0;
    std::vector<std::pair<std::string, std::string>> headers;   // in the order received
    // The first header of that name, whatever its case.
    std::optional<std::string> header(const std::string& name) const;
};

struct HttpHeadResult {
    std::optional<HttpHeadResponse> response;
    std::optional<std::string> error;             // set exactly when there is no response
};

class HttpHead {
public:
    static constexpr double defaultTimeoutSeconds = 5.0;

    // The address must be https://, or http:// to this machine itself (127.0.0.1,
    // localhost, ::1), which only ever reaches a local server. Returns at once.
    static void send(const std::string& address, std::function<void(const HttpHeadResult&)> completion,
                     double timeoutSeconds = defaultTimeoutSeconds);

    // Blocks until every request has its answer posted to the run loop (tests, exit).
    static void waitForRequests();
    static std::size_t requestsInFlight();
    // Stops every running request at once; each answers with an error (exit).
    static void stopRequests();

    // Waits for running requests and drops their answers (test reset).
    static void reset();
};

}
