#include "kit/HttpHead.hpp"

#include "kit/LoadedLibrary.hpp"
#include "kit/Reset.hpp"
#include "kit/RunLoop.hpp"

// Only the types and constants come from the header: the library itself, with its TLS and
// name-service libraries behind it, is loaded by the first request's worker, so that a start
// that never asks (or asks later) does not pay for loading and relocating them.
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

// The few calls of the library, looked up once it is loaded.
struct Curl {
    decltype(&curl_global_init) globalInit = nullptr;
    decltype(&curl_url) url = nullptr;
    decltype(&curl_url_set) urlSet = nullptr;
    decltype(&curl_url_get) urlGet = nullptr;
    decltype(&curl_url_cleanup) urlCleanup = nullptr;
    decltype(&curl_free) free = nullptr;
    decltype(&curl_easy_init) easyInit = nullptr;
    decltype(&curl_easy_setopt) setopt = nullptr;
    decltype(&curl_easy_getinfo) getinfo = nullptr;
    decltype(&curl_easy_strerror) easyStrerror = nullptr;
    decltype(&curl_easy_cleanup) easyCleanup = nullptr;
    decltype(&curl_multi_init) multiInit = nullptr;
    decltype(&curl_multi_add_handle) multiAdd = nullptr;
    decltype(&curl_multi_remove_handle) multiRemove = nullptr;
    decltype(&curl_multi_perform) multiPerform = nullptr;
    decltype(&curl_multi_poll) multiPoll = nullptr;
    decltype(&curl_multi_wakeup) multiWakeup = nullptr;
    decltype(&curl_multi_info_read) multiInfoRead = nullptr;
    decltype(&curl_multi_cleanup) multiCleanup = nullptr;
};

// The loaded library, or none when this computer has no usable one. Never unloaded: a
// worker may still be inside it while the program ends.
const Curl* loadedCurl()
{
    static const Curl* loaded = [] () -> const Curl* {
        void* library = loadLibrary({"libcurl.so.4", "libcurl-gnutls.so.4", "libcurl.so"});
        if (!library) return nullptr;
        static Curl curl;
        const bool found = lookUp(library, "curl_global_init", curl.globalInit) && lookUp(library, "curl_url", curl.url) &&
                           lookUp(library, "curl_url_set", curl.urlSet) && lookUp(library, "curl_url_get", curl.urlGet) &&
                           lookUp(library, "curl_url_cleanup", curl.urlCleanup) && lookUp(library, "curl_free", curl.free) &&
                           lookUp(library, "curl_easy_init", curl.easyInit) && lookUp(library, "curl_easy_setopt", curl.setopt) &&
                           lookUp(library, "curl_easy_getinfo", curl.getinfo) &&
                           lookUp(library, "curl_easy_strerror", curl.easyStrerror) &&
                           lookUp(library, "curl_easy_cleanup", curl.easyCleanup) &&
                           lookUp(library, "curl_multi_init", curl.multiInit) &&
                           lookUp(library, "curl_multi_add_handle", curl.multiAdd) &&
                           lookUp(library, "curl_multi_remove_handle", curl.multiRemove) &&
                           lookUp(library, "curl_multi_perform", curl.multiPerform) &&
                           lookUp(library, "curl_multi_poll", curl.multiPoll) &&
                           lookUp(library, "curl_multi_wakeup", curl.multiWakeup) &&
                           lookUp(library, "curl_multi_info_read", curl.multiInfoRead) &&
                           lookUp(library, "curl_multi_cleanup", curl.multiCleanup);
        if (!found || curl.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) return nullptr;
        return &curl;
    }();
    return loaded;
}

// What a request's worker shares with the thread that may stop it.
struct Stop {
    std::mutex mutex;
    bool asked = false;
    CURLM* multi = nullptr;          // set while the transfer runs, so that a stop can wake it
    const Curl* curl = nullptr;

    void ask()
    {
        std::lock_guard lock(mutex);
        asked = true;
        if (multi) curl->multiWakeup(multi);
    }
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

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return "";
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// The scheme the address may use: https, or http to this machine; empty when neither.
std::string allowedScheme(const Curl& curl, const std::string& address)
{
    CURLU* url = curl.url();
    if (!url) return "";
    std::string scheme;
    if (curl.urlSet(url, CURLUPART_URL, address.c_str(), 0) == CURLUE_OK) {
        char* schemePart = nullptr;
        char* hostPart = nullptr;
        if (curl.urlGet(url, CURLUPART_SCHEME, &schemePart, 0) == CURLUE_OK &&
            curl.urlGet(url, CURLUPART_HOST, &hostPart, 0) == CURLUE_OK) {
            const std::string found = lowered(schemePart);
            const std::string host = lowered(hostPart);
            const bool loopback = host == "127.0.0.1" || host == "localhost" || host == "[::1]";
            if (found == "https" || (found == "http" && loopback)) scheme = found;
        }
        curl.free(schemePart);
        curl.free(hostPart);
    }
    curl.urlCleanup(url);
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

// Runs the transfer until it ends or a stop is asked for; a stop wakes the wait at once.
CURLcode transfer(const Curl& curl, CURL* easy, Stop& stop)
{
    CURLM* multi = curl.multiInit();
    if (!multi) return CURLE_OUT_OF_MEMORY;
    curl.multiAdd(multi, easy);
    {
        std::lock_guard lock(stop.mutex);
        stop.multi = multi;
        stop.curl = &curl;
    }
    CURLcode code = CURLE_ABORTED_BY_CALLBACK;
    for (int running = 1;;) {
        {
            std::lock_guard lock(stop.mutex);
            if (stop.asked) break;
        }
        if (curl.multiPerform(multi, &running) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        if (!running) {
            int left = 0;
            const CURLMsg* message = curl.multiInfoRead(multi, &left);
            code = message && message->msg == CURLMSG_DONE ? message->data.result : CURLE_FAILED_INIT;
            break;
        }
        curl.multiPoll(multi, nullptr, 0, 1000, nullptr);
    }
    {
        std::lock_guard lock(stop.mutex);
        stop.multi = nullptr;
    }
    curl.multiRemove(multi, easy);
    curl.multiCleanup(multi);
    return code;
}

HttpHeadResult perform(const std::string& address, double timeoutSeconds, Stop& stop)
{
    const Curl* loaded = loadedCurl();
    if (!loaded) return {std::nullopt, "No web requests can be made on this computer."};
    const Curl& curl = *loaded;
    const auto scheme = allowedScheme(curl, address);
    if (scheme.empty()) return {std::nullopt, "Only https addresses are allowed: " + address};

    CURL* easy = curl.easyInit();
    if (!easy) return {std::nullopt, "The request could not be made."};
    HttpHeadResponse response;
    char errorText[CURL_ERROR_SIZE] = {};
    const long timeoutMs = std::max(1L, static_cast<long>(timeoutSeconds * 1000));
    curl.setopt(easy, CURLOPT_URL, address.c_str());
    curl.setopt(easy, CURLOPT_PROTOCOLS_STR, scheme.c_str());
    curl.setopt(easy, CURLOPT_NOBODY, 1L);
    curl.setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl.setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl.setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl.setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl.setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl.setopt(easy, CURLOPT_NOSIGNAL, 1L);              // threads may not use signals
    curl.setopt(easy, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
    curl.setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl.setopt(easy, CURLOPT_HEADERFUNCTION, collectHeader);
    curl.setopt(easy, CURLOPT_HEADERDATA, &response);

    const CURLcode code = transfer(curl, easy, stop);
    HttpHeadResult result;
    if (code == CURLE_OK) {
        curl.getinfo(easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
        result.response = std::move(response);
    } else if (code == CURLE_ABORTED_BY_CALLBACK) {
        result.error = "The request was stopped.";
    } else {
        result.error = errorText[0] ? std::string(errorText) : std::string(curl.easyStrerror(code));
    }
    curl.easyCleanup(easy);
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

    Worker worker;
    worker.thread = std::thread([address, timeoutSeconds, deliver, done = worker.done, stop = worker.stop] {
        deliver(perform(address, timeoutSeconds, *stop));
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

void HttpHead::stopRequests()
{
    workers().stopAll();
}

void HttpHead::reset()
{
    auto& all = workers();
    all.generation->fetch_add(1);
    all.stopAll();
}

}
