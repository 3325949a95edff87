#include "kit/HttpHead.hpp"

#include "kit/Reset.hpp"
#include "kit/RunLoop.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace kit {
namespace {

struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> done = std::make_shared<std::atomic<bool>>(false);
};

// The workers of the requests still running. Joined at exit, so no thread outlives the
// statics it uses.
struct Workers {
    Workers() { ResetHooks::add("kit.HttpHead", [] { HttpHead::reset(); }); }
    ~Workers() { joinAll(); }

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

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The scheme the address may use: https, or http to this machine; empty when neither.
std::string allowedScheme(const std::string& address)
{
    CURLU* url = curl_url();
    if (!url) return "";
    std::string scheme;
    if (curl_url_set(url, CURLUPART_URL, address.c_str(), 0) == CURLUE_OK) {
        char* schemePart = nullptr;
        char* hostPart = nullptr;
        if (curl_url_get(url, CURLUPART_SCHEME, &schemePart, 0) == CURLUE_OK &&
            curl_url_get(url, CURLUPART_HOST, &hostPart, 0) == CURLUE_OK) {
            const std::string found = lowered(schemePart);
            const std::string host = lowered(hostPart);
            const bool loopback = host == "127.0.0.1" || host == "localhost" || host == "[::1]";
            if (found == "https" || (found == "http" && loopback)) scheme = found;
        }
        curl_free(schemePart);
        curl_free(hostPart);
    }
    curl_url_cleanup(url);
    return scheme;
}

std::size_t collectHeader(char* data, std::size_t size, std::size_t count, void* userData)
{
    auto& response = *static_cast<HttpHeadResponse*>(userData);
    const std::string line(data, size * count);
    // A new status line starts a new block of headers (after a proxy's answer, say).
    if (line.rfind("HTTP/", 0) == 0) {
        response.headers.clear();
        return size * count;
    }
    const auto colon = line.find(':');
    if (colon != std::string::npos)
        response.headers.emplace_back(trimmed(line.substr(0, colon)), trimmed(line.substr(colon + 1)));
    return size * count;
}

HttpHeadResult perform(const std::string& address, const std::string& scheme, double timeoutSeconds)
{
    CURL* curl = curl_easy_init();
    if (!curl) return {std::nullopt, "The request could not be made."};
    HttpHeadResponse response;
    char errorText[CURL_ERROR_SIZE] = {};
    const long timeoutMs = std::max(1L, static_cast<long>(timeoutSeconds * 1000));
    curl_easy_setopt(curl, CURLOPT_URL, address.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, scheme.c_str());
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);              // threads may not use signals
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, collectHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &response);

    const CURLcode code = curl_easy_perform(curl);
    HttpHeadResult result;
    if (code == CURLE_OK) {
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response.statusCode);
        result.response = std::move(response);
    } else {
        result.error = errorText[0] ? std::string(errorText) : std::string(curl_easy_strerror(code));
    }
    curl_easy_cleanup(curl);
    return result;
}

}

std::optional<std::string> HttpHeadResponse::header(const std::string& name) const
{
    const auto wanted = lowered(name);
    for (const auto& [key, value] : headers)
        if (lowered(key) == wanted) return value;
    return std::nullopt;
}

void HttpHead::send(const std::string& address, std::function<void(const HttpHeadResult&)> completion,
                    double timeoutSeconds)
{
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    // The run loop must outlive the workers that post to it: made first, it is destroyed last.
    auto& loop = RunLoop::main();
    auto& all = workers();
    all.joinFinished();
    const auto generation = all.generation;
    const auto started = generation->load();
    auto deliver = [&loop, generation, started, completion = std::move(completion)](HttpHeadResult result) {
        loop.postFromAnyThread([generation, started, completion, result = std::move(result)] {
            if (generation->load() == started && completion) completion(result);
        });
        loop.wake();
    };

    const auto scheme = allowedScheme(address);
    if (scheme.empty()) {
        deliver({std::nullopt, "Only https addresses are allowed: " + address});
        return;
    }
    Worker worker;
    worker.thread = std::thread([address, scheme, timeoutSeconds, deliver, done = worker.done] {
        deliver(perform(address, scheme, timeoutSeconds));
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

void HttpHead::reset()
{
    auto& all = workers();
    all.generation->fetch_add(1);
    all.joinAll();
}

}
