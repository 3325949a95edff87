/*
 * Sends each printed text to one place: the capture buffer while capturing, otherwise the sink,
 * otherwise standard error. One state object, built on first use, is shared by all calls and
 * guarded by its mutex.
 */
#include "kit/Log.hpp"

#include <cstdio>
#include <mutex>

namespace kit {
namespace {

struct ConsoleState {
    std::mutex mutex;
    std::function<void(const std::string&)> sink;
    bool capturing = false;
    std::vector<std::string> captured;
};

ConsoleState& console()
{
    static ConsoleState state;
    return state;
}

}

void Console::print(const std::string& text)
{
    auto& c = console();
    std::lock_guard lock(c.mutex);
    if (c.capturing) {
        c.captured.push_back(text);
        return;
    }
    if (c.sink) {
        // Runs with the mutex held, so a sink must not call Console itself: std::mutex is not
        // recursive.
        c.sink(text);
        return;
    }
    std::fputs(text.c_str(), stderr);
    std::fputc('\n', stderr);
}

void Console::setSink(std::function<void(const std::string&)> sink)
{
    auto& c = console();
    std::lock_guard lock(c.mutex);
    c.sink = std::move(sink);
}

void Console::useStandardError()
{
    // An empty sink makes print() fall through to stderr.
    setSink(nullptr);
}

void Console::startCapture()
{
    auto& c = console();
    std::lock_guard lock(c.mutex);
    c.capturing = true;
    c.captured.clear();
}

std::vector<std::string> Console::captured()
{
    auto& c = console();
    std::lock_guard lock(c.mutex);
    return c.captured;
}

void Console::stopCapture()
{
    auto& c = console();
    std::lock_guard lock(c.mutex);
    c.capturing = false;
    c.captured.clear();
}

}
