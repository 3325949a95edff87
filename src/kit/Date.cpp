/*
 * Reads the present from the main run loop and turns a date into a local hour, with the time zone
 * refreshed first.
 */
#include "kit/Date.hpp"

#include "kit/RunLoop.hpp"

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <optional>
#include <string>

namespace kit {

Date Date::now()
{
    return Date{RunLoop::main().now()};
}

int localHour(Date date)
{
    // Rounds down, not towards zero, so -0.5 falls in second -1.
    const double seconds = std::floor(date.secondsSince1970);
    // Written as a negation because each comparison with NaN is false; the cast below needs a
    // value in range.
    if (!(std::fabs(seconds) < 1e15)) return 0;   // NaN or beyond any calendar
    const auto time = static_cast<std::time_t>(seconds);
    followTimeZone();
    std::tm local{};
    if (!::localtime_r(&time, &local)) return 0;
    return local.tm_hour;
}

void followTimeZone()
{
    static std::mutex mutex;
    static bool read = false;
    static std::optional<std::string> lastZone;   // TZ's value when last read; none when unset
    const std::lock_guard lock(mutex);
    const char* zone = std::getenv("TZ");
    if (read && (zone ? lastZone == zone : !lastZone)) return;
    ::tzset();
    read = true;
    lastZone = zone ? std::optional<std::string>(zone) : std::nullopt;
}

}
