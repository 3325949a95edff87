#pragma once
// Sets TZ for the life of one scope and puts back what was there before, so that a test
// can look at the calendar from another time zone; and the helpers such tests share.
#include "kit/Date.hpp"

#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>

namespace testsupport {

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& zone)
    {
        if (const char* old = std::getenv("TZ")) previous = old;
        ::setenv("TZ", zone.c_str(), 1);
        ::tzset();
    }
    ~ScopedTimeZone()
    {
        if (previous) ::setenv("TZ", previous->c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> previous;
};

// The moment the local wall clock shows this time, worked out by the C library itself.
inline kit::Date localDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    ::tzset();
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    parts.tm_isdst = -1;
    return kit::Date{static_cast<double>(std::mktime(&parts))};
}

// The same moment in UTC.
inline kit::Date utcDate(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    std::tm parts{};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    return kit::Date{static_cast<double>(::timegm(&parts))};
}

}

namespace kit {

// Failed comparisons print the moment as seconds rather than as raw bytes.
inline void PrintTo(const Date& date, std::ostream* out)
{
    *out << static_cast<long long>(date.secondsSince1970) << " s";
}

}
