#include "kit/Analytics.hpp"

#include "kit/DataDirectory.hpp"
#include "kit/OwnFile.hpp"
#include "kit/Reset.hpp"
#include "kit/RunLoop.hpp"

#include <nlohmann/json.hpp>

namespace kit {
namespace {

struct AnalyticsState {
    AnalyticsState() { ResetHooks::add("kit.Analytics", [] { Analytics::reset(); }); }
    bool configured = false;
    std::vector<AnalyticsEvent> events;
    std::string waitingLines;           // logged while the screen was being made
};

AnalyticsState& analyticsState()
{
    static AnalyticsState analytics;
    return analytics;
}

}

void Analytics::configure()
{
    analyticsState().configured = true;
}

bool Analytics::isConfigured()
{
    return analyticsState().configured;
}

void Analytics::logEvent(const std::string& name, const std::map<std::string, std::string>& parameters)
{
    if (!analyticsState().configured) return;
    AnalyticsEvent event{name, parameters, Date::now()};
    analyticsState().events.push_back(event);

    nlohmann::json line = {{"date", event.date.secondsSince1970}, {"name", name}, {"parameters", parameters}};
    auto& waiting = analyticsState().waitingLines;
    const bool firstWaiting = waiting.empty();
    // Texts from the game might not be valid UTF-8; replace what is not rather than fail.
    waiting += line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    // The file is not made or written before the first screen, nor while an answer is made.
    auto& loop = RunLoop::main();
    if (!loop.holdsLowPriorityWork()) {
        writeWaitingEvents();
    } else if (firstWaiting) {
        loop.asyncLowPriority(writeWaitingEvents);
    }
}

void Analytics::writeWaitingEvents()
{
    auto& waiting = analyticsState().waitingLines;
    if (waiting.empty()) return;
    OwnFile(logFile(), OwnFile::Mode::append).write(waiting);
    waiting.clear();
}

std::vector<AnalyticsEvent> Analytics::events()
{
    return analyticsState().events;
}

std::filesystem::path Analytics::logFile()
{
    return dataDirectory() / "analytics.jsonl";
}

void Analytics::reset()
{
    analyticsState().configured = false;
    analyticsState().events.clear();
    analyticsState().waitingLines.clear();
}

}
