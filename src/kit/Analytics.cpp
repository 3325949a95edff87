#include "kit/Analytics.hpp"

#include "kit/DataDirectory.hpp"
#include "kit/OwnFile.hpp"
#include "kit/Reset.hpp"

#include <nlohmann/json.hpp>

namespace kit {
namespace {

struct AnalyticsState {
    AnalyticsState() { ResetHooks::add("kit.Analytics", [] { Analytics::reset(); }); }
    bool configured = false;
    std::vector<AnalyticsEvent> events;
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
    // Texts from the game might not be valid UTF-8; replace what is not rather than fail.
    OwnFile(logFile(), OwnFile::Mode::append).write(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n');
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
}

}
