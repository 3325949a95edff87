#include "kit/Date.hpp"

#include "kit/RunLoop.hpp"

#include <cmath>
#include <ctime>

namespace kit {

Date Date::now()
{
    return Date{RunLoop::main().now()};
}

int localHour(Date date)
{
    const double seconds = std::floor(date.secondsSince1970);
    if (!(std::fabs(seconds) < 1e15)) return 0;   // NaN or beyond any calendar
    const auto time = static_cast<std::time_t>(seconds);
    // Read TZ again each time, so that a change of time zone takes effect.
    ::tzset();
    std::tm local{};
    if (!::localtime_r(&time, &local)) return 0;
    return local.tm_hour;
}

}
