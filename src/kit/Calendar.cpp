#include "kit/Calendar.hpp"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <initializer_list>

namespace kit {
namespace {

constexpr std::int64_t secondsPerDay = 86400;
// Beyond this the C library's broken-down years no longer fit; far past any game date.
constexpr double largestSeconds = 1e13;
// A day of the month and month together recur within eight years (29 February skips
// 2100), so a search never needs to look further.
constexpr std::int64_t longestSearchDays = 8 * 366 + 8;

std::int64_t floorDiv(std::int64_t value, std::int64_t divisor)
{
    std::int64_t quotient = value / divisor;
    if ((value % divisor != 0) && ((value < 0) != (divisor < 0))) --quotient;
    return quotient;
}

// Days since 1970-01-01 of a Gregorian date, and back.
std::int64_t daysFromCivil(std::int64_t year, int month, int day)
{
    year -= month <= 2;
    const std::int64_t era = floorDiv(year, 400);
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

struct CivilDay {
    std::int64_t year;
    int month;
    int day;
};

CivilDay civilFromDays(std::int64_t days)
{
    days += 719468;
    const std::int64_t era = floorDiv(days, 146097);
    const std::int64_t dayOfEra = days - era * 146097;
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    const int month = static_cast<int>(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
    return {yearOfEra + era * 400 + (month <= 2), month, day};
}

// How many days on from a day whose month or day of the month does not match lies the next
// one that could: a month that does not match is passed whole, and so is the rest of a month
// past the day sought.
std::int64_t daysToNextCandidate(std::int64_t days, const CivilDay& civil, const DateMatch& match)
{
    const int nextMonth = civil.month == 12 ? 1 : civil.month + 1;
    const std::int64_t monthEnd = daysFromCivil(civil.year + (civil.month == 12), nextMonth, 1) - days;
    if (match.month && *match.month != civil.month) return monthEnd;
    if (match.day && *match.day > civil.day) return std::min<std::int64_t>(*match.day - civil.day, monthEnd);
    return monthEnd;
}

// 1 is Sunday; day 0 (1970-01-01) was a Thursday.
int weekdayOfDays(std::int64_t days)
{
    return static_cast<int>(days + 4 - floorDiv(days + 4, 7) * 7) + 1;
}

// A date split into whole seconds and the fraction left over.
struct SplitDate {
    std::int64_t seconds;
    double fraction;
};

std::optional<SplitDate> split(Date date)
{
    const double whole = std::floor(date.secondsSince1970);
    if (!(std::fabs(whole) < largestSeconds)) return std::nullopt;   // NaN too
    return SplitDate{static_cast<std::int64_t>(whole), date.secondsSince1970 - whole};
}

// The wall clock of an instant, counted as seconds since 1970-01-01 00:00 on that clock.
std::optional<std::int64_t> wallSeconds(std::int64_t instant)
{
    const auto time = static_cast<std::time_t>(instant);
    std::tm local{};
    if (!::localtime_r(&time, &local)) return std::nullopt;
    return daysFromCivil(std::int64_t{local.tm_year} + 1900, local.tm_mon + 1, local.tm_mday) * secondsPerDay +
           local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
}

// The instant at which the wall clock shows `wall`: the first of two when the clocks went
// back, the end of the gap when they jumped over it.
std::optional<std::int64_t> instantForWall(std::int64_t wall)
{
    // The offsets in force within a day either side cover every change of clocks that
    // could touch this wall time.
    std::optional<std::int64_t> best;
    std::optional<std::int64_t> before;   // a candidate whose wall clock is short of `wall`
    std::optional<std::int64_t> after;    // one whose wall clock is past it
    for (const std::int64_t probe : {wall - secondsPerDay, wall, wall + secondsPerDay}) {
        const auto probeWall = wallSeconds(probe);
        if (!probeWall) return std::nullopt;
        const std::int64_t candidate = wall - (*probeWall - probe);
        const auto candidateWall = wallSeconds(candidate);
        if (!candidateWall) return std::nullopt;
        if (*candidateWall == wall) {
            if (!best || candidate < *best) best = candidate;
        } else if (*candidateWall < wall) {
            if (!before || candidate > *before) before = candidate;
        } else if (!after || candidate < *after) {
            after = candidate;
        }
    }
    if (best) return best;
    if (!before || !after || *before >= *after) return std::nullopt;
    // Skipped time: the first instant whose wall clock reaches past the gap.
    std::int64_t low = *before;
    std::int64_t high = *after;
    while (high - low > 1) {
        const std::int64_t middle = low + (high - low) / 2;
        const auto middleWall = wallSeconds(middle);
        if (!middleWall) return std::nullopt;
        (*middleWall < wall ? low : high) = middle;
    }
    return high;
}

bool isValidTime(int hour, int minute, int second)
{
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

std::int64_t wallTimeOfDay(int hour, int minute, int second)
{
    return std::int64_t{hour} * 3600 + minute * 60 + second;
}

}

DateMatch DateMatch::weekly(int weekday, int hour, int minute, int second)
{
    DateMatch match = daily(hour, minute, second);
    match.weekday = weekday;
    return match;
}

DateMatch DateMatch::yearly(int month, int day, int hour, int minute, int second)
{
    DateMatch match = daily(hour, minute, second);
    match.month = month;
    match.day = day;
    return match;
}

DateMatch DateMatch::daily(int hour, int minute, int second)
{
    DateMatch match;
    match.hour = hour;
    match.minute = minute;
    match.second = second;
    return match;
}

std::optional<DateComponents> Calendar::components(Date date)
{
    followTimeZone();
    const auto parts = split(date);
    if (!parts) return std::nullopt;
    const auto wall = wallSeconds(parts->seconds);
    if (!wall) return std::nullopt;
    const std::int64_t days = floorDiv(*wall, secondsPerDay);
    const std::int64_t timeOfDay = *wall - days * secondsPerDay;
    const CivilDay civil = civilFromDays(days);
    return DateComponents{static_cast<int>(civil.year), civil.month, civil.day,
                          static_cast<int>(timeOfDay / 3600), static_cast<int>(timeOfDay / 60 % 60),
                          static_cast<int>(timeOfDay % 60), weekdayOfDays(days)};
}

std::optional<Date> Calendar::dateByAddingDays(std::int64_t days, Date date)
{
    followTimeZone();
    const auto parts = split(date);
    if (!parts || days > 100000000 || days < -100000000) return std::nullopt;
    const auto wall = wallSeconds(parts->seconds);
    if (!wall) return std::nullopt;
    const auto instant = instantForWall(*wall + days * secondsPerDay);
    if (!instant) return std::nullopt;
    return Date{static_cast<double>(*instant) + parts->fraction};
}

std::optional<Date> Calendar::nextDate(Date after, const DateMatch& match)
{
    followTimeZone();
    const auto parts = split(after);
    if (!parts || !isValidTime(match.hour, match.minute, match.second)) return std::nullopt;
    const auto wall = wallSeconds(parts->seconds);
    if (!wall) return std::nullopt;
    // Start a day early: where the clocks went back, the next moment can show an earlier day.
    const std::int64_t firstDay = floorDiv(*wall, secondsPerDay) - 1;
    for (std::int64_t days = firstDay; days <= firstDay + longestSearchDays; ++days) {
        const CivilDay civil = civilFromDays(days);
        if ((match.month && *match.month != civil.month) || (match.day && *match.day != civil.day)) {
            days += daysToNextCandidate(days, civil, match) - 1;
            continue;
        }
        if (match.weekday && *match.weekday != weekdayOfDays(days)) continue;
        const auto instant = instantForWall(days * secondsPerDay + wallTimeOfDay(match.hour, match.minute, match.second));
        if (!instant) return std::nullopt;
        if (Date{static_cast<double>(*instant)} > after) return Date{static_cast<double>(*instant)};
    }
    return std::nullopt;
}

std::optional<Date> Calendar::dateBySettingTime(int hour, int minute, int second, Date date)
{
    followTimeZone();
    const auto parts = split(date);
    if (!parts || !isValidTime(hour, minute, second)) return std::nullopt;
    const auto wall = wallSeconds(parts->seconds);
    if (!wall) return std::nullopt;
    const auto instant =
        instantForWall(floorDiv(*wall, secondsPerDay) * secondsPerDay + wallTimeOfDay(hour, minute, second));
    if (!instant) return std::nullopt;
    return Date{static_cast<double>(*instant)};
}

std::optional<std::int64_t> Calendar::wholeDaysBetween(Date from, Date to)
{
    followTimeZone();
    const auto fromParts = split(from);
    const auto toParts = split(to);
    if (!fromParts || !toParts) return std::nullopt;
    const auto fromWall = wallSeconds(fromParts->seconds);
    const auto toWall = wallSeconds(toParts->seconds);
    if (!fromWall || !toWall) return std::nullopt;
    const std::int64_t fromDay = floorDiv(*fromWall, secondsPerDay);
    const std::int64_t toDay = floorDiv(*toWall, secondsPerDay);
    const double fromTime = static_cast<double>(*fromWall - fromDay * secondsPerDay) + fromParts->fraction;
    const double toTime = static_cast<double>(*toWall - toDay * secondsPerDay) + toParts->fraction;
    std::int64_t days = toDay - fromDay;
    if (days > 0 && toTime < fromTime) --days;
    if (days < 0 && toTime > fromTime) ++days;
    return days;
}

}
